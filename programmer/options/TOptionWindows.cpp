/*
 * Opens and closes the option windows and moves values between them and the host's field list. No
 * window pointers are kept: find asks the desktop by broadcast, and the state of a group's command
 * tells whether a window may be opened (enabled) or is taken as open (disabled). Windows report
 * back through handleEvent, which identifies the sender and then stores, loads or enables the
 * command. store carries values from window to field list to image; load carries them from field
 * list to window.
 */
#include "programmer/options/TOptionWindows.h"

#include "platform/views/Commands.h"
#include "platform/views/TGroup.h"
#include "programmer/codeplug/model/TFieldList.h"
#include "programmer/codeplug/tables/TControlDef.h"
#include "programmer/codeplug/tables/TControlTransfer.h"
#include "programmer/codeplug/tables/TOptionGroups.h"
#include "programmer/codeplug/tables/TableQueries.h"
#include "programmer/options/OptionWindowTable.h"
#include "programmer/options/TOptionDialog.h"
#include "programmer/options/TOptionHost.h"
#include "programmer/shell/data/Commands.h"
#include "programmer/shell/data/MessageTable.h"

#include <new>
#include <vector>

namespace {

// Address, Alert, Standard, then Time and Date, so that Time and Date ends up on top;
// Terminal only on its own command.
constexpr uint16_t openingOrder[] = {gpAddress, gpAlert, gpStandard, gpTimeDate};
// From the top of the desktop down, as they stand after openAll and Terminal.
constexpr uint16_t closingOrder[] = {gpTerminal, gpTimeDate, gpStandard, gpAlert, gpAddress};

uint16_t commandOf(uint16_t group) {
    const TOptionWindowInfo* info = optionWindowInfo(group);
    return info != nullptr ? info->command : 0;
}

} // namespace

TOptionWindows::TOptionWindows(TOptionHost& host) : host_(host) {
    for (const TOptionWindowInfo& w : optionWindowTable()) {
        host_.disableCommand(w.command);
    }
}

void TOptionWindows::handleEvent(TEvent& event) {
    if (event.what == evCommand) {
        const ushort command = event.message.command;
        if (command == cmAllOptions) {
            openAll();
            event.what = evNothing;
        } else if (const TOptionWindowInfo* w = optionWindowOfCommand(command)) {
            // A disabled command means the window is open already.
            if (host_.commandEnabled(command)) {
                open(w->group);
            }
            event.what = evNothing;
        }
        return;
    }
    if (event.what != evBroadcast ||
        answerTableQuery(event, &host_.optionGroups(), host_.fieldList())) {
        return;
    }
    switch (event.message.command) {
    case cmClose:
        if (TOptionDialog* w = windowAt(event.message.infoPtr)) {
            host_.enableCommand(commandOf(w->group()));
        }
        break;
    case cmOK:
        if (TOptionDialog* w = windowAt(event.message.infoPtr)) {
            store(*w);
            event.what = evNothing;
        }
        break;
    case cmSaveOptions:
        if (TOptionDialog* w = windowAt(event.message.infoPtr)) {
            store(*w);
            // Loading back shows the values as the field list holds them after storing, so a
            // corrected one replaces what was typed.
            load(*w);
            event.what = evNothing;
        }
        break;
    default:
        break;
    }
}

TOptionDialog* TOptionWindows::find(uint16_t group) {
    // The group number itself is the broadcast's command. The cast gives nullptr when nobody
    // answers, and also when the answering view is of another class.
    void* answer = message(&host_.desktop(), evBroadcast, group, nullptr);
    return dynamic_cast<TOptionDialog*>(static_cast<TView*>(answer));
}

TOptionDialog* TOptionWindows::windowAt(void* info) {
    if (info == nullptr) {
        return nullptr;
    }
    // The pointer is compared but not dereferenced, since a broadcast may come from some other
    // view. The window is converted to TView* first, so that both sides are addresses of the same
    // base.
    for (const TOptionWindowInfo& open : optionWindowTable()) {
        TOptionDialog* w = find(open.group);
        if (w != nullptr && static_cast<void*>(static_cast<TView*>(w)) == info) {
            return w;
        }
    }
    return nullptr;
}

TOptionDialog* TOptionWindows::open(uint16_t group) {
    const TOptionWindowInfo* info = optionWindowInfo(group);
    if (info == nullptr) {
        return nullptr;
    }
    TOptionDialog* result = nullptr;
    TOptionDialog* window = nullptr;
    try {
        window = new TOptionDialog(TRect(0, 0, info->width, info->height), info->title, group,
                                   &host_.application());
    } catch (const std::bad_alloc&) {
        host_.outOfMemory();
    }
    // A window that validView rejects is already destroyed, so the pointer must not be used again
    // in that case.
    if (window != nullptr && host_.validView(window) != nullptr) {
        const TControlDef* head = host_.optionGroups().group(group);
        if (head == nullptr || !window->buildControls(*head)) {
            TView::destroy(window);
            host_.outOfMemory();
        } else {
            // Values go in first so that the default lines see them; evaluateAllDefaults then also
            // leaves the window counted as unchanged.
            load(*window);
            window->evaluateAllDefaults();
            host_.desktop().insert(window);
            result = window;
        }
    }
    // This runs after a failure too, so openAll passes over the group until closeAll finds no
    // window and enables the command again.
    host_.disableCommand(info->command);
    return result;
}

void TOptionWindows::putCodeplugOnDesktop() {
    for (uint16_t command :
         {cmSaveCodeplug, cmPrintCodeplug, cmProgramSingle, cmProgramSequential}) {
        host_.enableCommand(command);
    }
    // openAll skips groups whose command is disabled, so windows left open would go on showing the
    // previous codeplug's values.
    closeAll();
    openAll();
}

void TOptionWindows::openAll() {
    for (uint16_t g : openingOrder) {
        if (host_.commandEnabled(commandOf(g))) {
            open(g);
        }
    }
}

void TOptionWindows::closeAll() {
    for (uint16_t g : closingOrder) {
        const uint16_t command = commandOf(g);
        if (host_.commandEnabled(command)) {
            continue;
        }
        // The window closes while it handles the message, so w must not be used afterwards.
        if (TOptionDialog* w = find(g)) {
            // It closes without storing and reports cmClose, which enables its command.
            message(w, evBroadcast, cmCancel, nullptr);
        } else {
            // The command is off but no window answers: the state the constructor sets, or an open
            // that failed. Enabling it here lets the first putCodeplugOnDesktop open its windows.
            host_.enableCommand(command);
        }
    }
}

bool TOptionWindows::desktopDataSaved() {
    // Collecting the changed windows first lets one question cover them: three changed windows
    // give one box, then three saves.
    std::vector<TOptionDialog*> changed;
    for (const TOptionWindowInfo& open : optionWindowTable()) {
        if (host_.commandEnabled(open.command)) {
            continue;
        }
        TOptionDialog* w = find(open.group);
        if (w != nullptr && w->modified()) {
            changed.push_back(w);
        }
    }
    if (changed.empty()) {
        return true;
    }
    if (host_.showMessage(Msg::desktopNotSaved, mkWarning) != cmOK) {
        return false;
    }
    for (TOptionDialog* w : changed) {
        message(w, evBroadcast, cmSaveOptions, nullptr);
    }
    return true;
}

void TOptionWindows::load(TOptionDialog& window) {
    TFieldList* fields = host_.fieldList();
    if (fields == nullptr) {
        return;
    }
    // The controls' offsets lay out this record: a control with offset 8 and size 3 owns bytes 8
    // to 10.
    std::vector<char> record(window.dataSize(), '\0');
    for (const TPlacedControl& c : window.controls()) {
        TControlTransfer::load(*c.def, *fields, record.data() + c.offset, c.size);
    }
    window.setData(record.data());
    // The read-only field and the address code displays do not redraw themselves.
    window.drawView();
}

void TOptionWindows::store(TOptionDialog& window) {
    TFieldList* fields = host_.fieldList();
    if (fields == nullptr) {
        return;
    }
    std::vector<char> record(window.dataSize(), '\0');
    window.getData(record.data());
    for (const TPlacedControl& c : window.controls()) {
        // The result is a count, so 2 shows the control's message twice and 0 shows none.
        const int corrected =
            TControlTransfer::store(*c.def, *fields, record.data() + c.offset, c.size);
        for (int i = 0; i < corrected; ++i) {
            host_.showMessage(correctedFieldMessage(c.def->id()), mkError);
        }
    }
    fields->storeAll(host_.image());
}
