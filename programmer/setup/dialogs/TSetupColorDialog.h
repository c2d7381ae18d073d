#pragma once

#include "platform/views/TPalette.h"
#include "programmer/shell/views/TOkCancelDialog.h"

class TColorDisplay;
class TColorGroupList;
class TColorItemList;
class TColorSelector;

// The Setup Color dialog, 61 by 18, centred and movable inside the desktop: the colour groups
// and their items, the foreground (16 colours) and background (8 colours) selectors, a sample
// of the chosen colour, Reset and Ok/Cancel. It edits a palette of its own; its data record
// is that palette's stored form (the count byte and the entries).
//
// Reset (cmResetPalette) puts the default palette of the screen mode in its place: mode 7
// (monochrome) the monochrome default, mode 2 (black and white) the black-and-white one, any
// other the colour one. Nothing reaches the application before the caller takes the record.
class TSetupColorDialog : public TOkCancelDialog {
public:
    TSetupColorDialog();

    ushort dataSize() override;
    void getData(void* rec) override;
    // Takes the palette, points the sample at entry 1, focuses the first group and selects
    // the group list.
    void setData(void* rec) override;
    void handleEvent(TEvent& event) override;

    const TPalette& palette() const { return palette_; }
    TColorDisplay* display() const { return display_; }
    TColorGroupList* groupList() const { return groups_; }
    TColorItemList* itemList() const { return items_; }
    TColorSelector* foreground() const { return foreground_; }
    TColorSelector* background() const { return background_; }

private:
    static TPalette defaultForScreen();
    void reset();
    void showFirstGroup();

    TColorDisplay* display_;
    TColorGroupList* groups_;
    TColorItemList* items_;
    TColorSelector* foreground_;
    TColorSelector* background_;
    TPalette palette_;
};
