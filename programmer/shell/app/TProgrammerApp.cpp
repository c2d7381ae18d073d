#include "programmer/shell/app/TProgrammerApp.h"

#include "platform/views/Commands.h"
#include "platform/views/TDeskTop.h"
#include "programmer/codeplug/model/TFieldList.h"
#include "programmer/codeplug/tables/TOptionGroups.h"
#include "programmer/options/TOptionWindows.h"
#include "programmer/pager/service/TPagerBackup.h"
#include "programmer/pager/window/TRegistryAccess.h"
#include "programmer/setup/config/TPaletteSet.h"
#include "programmer/setup/config/TProgrammerConfig.h"
#include "programmer/shell/app/ProgrammerMenuBar.h"
#include "programmer/shell/app/ProgrammerStatusLine.h"
#include "programmer/shell/app/TProgrammerOptionHost.h"
#include "programmer/shell/data/Commands.h"
#include "programmer/shell/data/ProgramTexts.h"
#include "programmer/shell/views/MessageBox.h"
#include "programmer/shell/views/TClockView.h"
#include "programmer/shell/views/TTitleView.h"

#include <algorithm>
#include <string>

TProgrammerApp::TProgrammerApp(TPlatformContext& context, TProgrammerConfig& config,
                               TPagerService& pager, bool argumentsValid)
    : TApplication(context, TProgInit(&newProgrammerStatusLine, &newProgrammerMenuBar,
                                      &TProgram::initDeskTop)),
      config_(config), pager_(pager), groups_(std::make_unique<TOptionGroups>()),
      optionHost_(std::make_unique<TProgrammerOptionHost>(*this)),
      optionWindows_(std::make_unique<TOptionWindows>(*optionHost_)),
      backupFolder_(TPagerBackup::defaultFolder()), registry_(std::make_unique<TRegistryAccess>()),
      palette_(reinterpret_cast<const char*>(config.palette(appPalette).data()),
               TPaletteSet::entryCount) {
    // Only the colour palette can be edited.
    if (appPalette != apColor) {
        commands_.disable(cmSetupColor);
    }

    // The framework puts the desktop right below a menu bar on row 0; here the title line
    // comes first.
    const TRect extent = getExtent();
    if (deskTop != nullptr) {
        TRect r = deskTop->getBounds();
        r.a.y += 1;
        deskTop->changeBounds(r);
    }
    titleView_ =
        new TTitleView(TRect(extent.a.x, 0, extent.b.x, 1), std::string(titleText).c_str());
    insert(titleView_);
    clockView_ = new TClockView(TRect(extent.b.x - 10, 1, extent.b.x, 2), context.clock);
    insert(clockView_);
    if (deskTop != nullptr) {
        deskTop->hide();
        deskTop->show();
    }

    if (!argumentsValid) {
        showInformation(Msg::invalidArguments);
    }
}

// The title, the clock and the other views go with the framework's teardown; the option
// windows are views of the desktop too, so the definitions they were copied from outlive
// them.
TProgrammerApp::~TProgrammerApp() {
    if (deskTop != nullptr) {
        optionWindows_->closeAll();
    }
}

void TProgrammerApp::setRegistry(std::unique_ptr<TRegistryAccess> registry) {
    registry_ = registry != nullptr ? std::move(registry) : std::make_unique<TRegistryAccess>();
}

void TProgrammerApp::run() {
    if (startUp()) {
        TApplication::run();
    }
}

// F1 is handled here rather than in handleEvent so that it works inside modal dialogs,
// whose events never reach the application's handleEvent.
void TProgrammerApp::getEvent(TEvent& event) {
    TApplication::getEvent(event);
    if (event.what == evCommand && event.message.command == cmHelp) {
        if (helpOpen_) {
            message(this, evBroadcast, cmGeneralHelp,
                    reinterpret_cast<void*>(static_cast<std::uintptr_t>(hcHelpGeneral)));
        } else {
            helpOpen_ = true;
            openHelp(getHelpCtx());
            helpOpen_ = false;
        }
        clearEvent(event);
    }
}

// The option windows take the Options menu commands, their own broadcasts (cmClose, cmOK
// and cmSaveOptions with the window as the info) and the queries for the group table and
// the field list; the application's own commands come after.
void TProgrammerApp::handleEvent(TEvent& event) {
    optionWindows_->handleEvent(event);
    if (event.what == evCommand) {
        dispatchCommand(event);
    }
    TApplication::handleEvent(event);
}

void TProgrammerApp::putCodeplugOnDesktop() {
    optionWindows_->putCodeplugOnDesktop();
}

bool TProgrammerApp::desktopDataSaved() {
    return optionWindows_->desktopDataSaved();
}

// Setup Color edits the configuration's palettes in place, so the framework's copy is brought
// up to date at every call; 106 bytes cost nothing beside the drawing that asks.
TPalette& TProgrammerApp::getPalette() const {
    const TPaletteSet::Entries& entries = config_.palette(appPalette);
    std::copy(entries.begin(), entries.end(), palette_.data() + 1);
    return palette_;
}

void TProgrammerApp::idle() {
    TApplication::idle();
    if (clockView_ != nullptr) {
        clockView_->update();
    }
}

int TProgrammerApp::idleDueMs() {
    return clockView_ != nullptr ? clockView_->msUntilChange() : TApplication::idleDueMs();
}

void TProgrammerApp::outOfMemory() {
    showError(Msg::memoryAllocationError);
}
