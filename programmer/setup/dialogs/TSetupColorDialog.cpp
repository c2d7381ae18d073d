/*
 * Edits a private palette through a group list, an item list and two colour selectors. Loading a
 * record and resetting both replace that palette and start again at the first group. A broadcast
 * then names the palette entry to work on, and the event handler points the sample at it. The
 * caller fetches the result as a record once the dialog has ended.
 */
#include "programmer/setup/dialogs/TSetupColorDialog.h"

#include "platform/views/Commands.h"
#include "platform/views/TColorDisplay.h"
#include "platform/views/TColorGroup.h"
#include "platform/views/TColorGroupList.h"
#include "platform/views/TColorItemList.h"
#include "platform/views/TColorSelector.h"
#include "platform/views/TLabel.h"
#include "platform/views/TScreen.h"
#include "platform/views/TScrollBar.h"
#include "programmer/setup/config/TPaletteSet.h"
#include "programmer/setup/dialogs/SetupColorGroups.h"
#include "programmer/shell/data/Commands.h"
#include "programmer/shell/views/TContextButton.h"

#include <cstdint>
#include <cstring>

// The palette starts as the screen's default, so the dialog holds a complete one even before
// setData().
TSetupColorDialog::TSetupColorDialog()
    : TOkCancelDialog(TRect(0, 0, 61, 18), "Setup Color", true), palette_(defaultForScreen()) {
    options |= ofCentered;
    dragMode = dmLimitAll | dmDragMove;

    // Each scroll bar is made before its list and each label after its control, because the later
    // one takes a pointer to the earlier.
    auto* groupBar = new TScrollBar(TRect(18, 3, 19, 14));
    insert(groupBar);
    TColorGroup* chain = newSetupColorGroups();
    groups_ = new TColorGroupList(TRect(3, 3, 18, 14), groupBar, chain);
    groups_->helpCtx = hcColorGroup;
    insert(groups_);
    insert(new TLabel(TRect(2, 2, 8, 3), "~G~roup", groups_));

    auto* itemBar = new TScrollBar(TRect(41, 3, 42, 14));
    insert(itemBar);
    // The item list opens on the items of the chain's first group, so the chain must hold at least
    // one group.
    items_ = new TColorItemList(TRect(21, 3, 41, 14), itemBar, chain->items);
    items_->helpCtx = hcColorItem;
    insert(items_);
    insert(new TLabel(TRect(20, 2, 25, 3), "~I~tem", items_));

    foreground_ = new TColorSelector(TRect(45, 3, 57, 7), TColorSelector::csForeground);
    foreground_->helpCtx = hcColorForeground;
    insert(foreground_);
    insert(new TLabel(TRect(45, 2, 57, 3), "~F~oreground", foreground_));

    background_ = new TColorSelector(TRect(45, 9, 57, 11), TColorSelector::csBackground);
    background_->helpCtx = hcColorBackground;
    insert(background_);
    insert(new TLabel(TRect(45, 8, 57, 9), "~B~ackground", background_));

    display_ = new TColorDisplay(TRect(44, 12, 54, 14), "Item Color");
    insert(display_);

    insert(new TContextButton(TRect(25, 15, 35, 17), "~R~eset", cmResetPalette, bfNormal,
                              hcColorReset));
}

TPalette TSetupColorDialog::defaultForScreen() {
    const TPaletteSet::Entries& entries =
        TPaletteSet::defaultPalette(TPaletteSet::kindForScreenMode(TScreen::screenMode));
    return TPalette(reinterpret_cast<const char*>(entries.data()), TPaletteSet::entryCount);
}

ushort TSetupColorDialog::dataSize() {
    // One more for the count byte: 106 entries need 107 bytes.
    return static_cast<ushort>(palette_.size() + 1);
}

void TSetupColorDialog::getData(void* rec) {
    // The copy begins with the count byte, and `rec` must have room for dataSize() bytes.
    std::memcpy(rec, palette_.data(), dataSize());
}

void TSetupColorDialog::setData(void* rec) {
    // dataSize() follows the palette held, so the buffer for getData() is best sized after this
    // call.
    palette_ = TPalette::fromRecord(static_cast<const uchar*>(rec));
    showFirstGroup();
}

void TSetupColorDialog::reset() {
    palette_ = defaultForScreen();
    showFirstGroup();
}

// The sample starts on entry 1, then follows the first item of the first group (or the item
// left focused there).
void TSetupColorDialog::showFirstGroup() {
    // The sample gets the address of an entry inside palette_, or null when the palette has none.
    display_->setColor(palette_.size() >= 1 ? &palette_[1] : nullptr);
    groups_->focusItem(0);
    groups_->select();
    drawView();
}

void TSetupColorDialog::handleEvent(TEvent& event) {
    if (event.what == evCommand && event.message.command == cmResetPalette) {
        // Cleared and returned at once, so the base class does not handle the command as well.
        clearEvent(event);
        reset();
        return;
    }
    // The base class goes first, so the dialog's own views receive the broadcast before the sample
    // moves.
    TOkCancelDialog::handleEvent(event);
    if (event.what == evBroadcast && event.message.command == cmNewColorIndex) {
        // infoPtr carries the entry's number here, not an address.
        const auto entry = reinterpret_cast<std::uintptr_t>(event.message.infoPtr);
        // With 106 entries, 1 to 106 are taken; 0 or 107 leaves the sample where it was.
        if (entry >= 1 && entry <= static_cast<std::uintptr_t>(palette_.size())) {
            display_->setColor(&palette_[static_cast<int>(entry)]);
        }
    }
}
