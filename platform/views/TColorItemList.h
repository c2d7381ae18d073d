#pragma once

#include "platform/views/TListViewer.h"

class TColorItem;
class TScrollBar;

// The items of the colour group that the group list focused (cmNewColorItem). Focusing an
// item broadcasts cmNewColorIndex with the item's palette entry, so that the dialog points its
// colour display at that entry, and cmSaveColorIndex with the item's number, which the group
// list keeps for the group.
class TColorItemList : public TListViewer {
public:
    // The items are the group's: the list only shows them.
    TColorItemList(const TRect& bounds, TScrollBar* aScrollBar, TColorItem* aItems);

    void focusItem(int item) override;
    void getText(char* dest, int item, int maxLen) override;
    void handleEvent(TEvent& event) override;

    // Item number n of the shown chain, null past its end.
    TColorItem* item(int n) const;

protected:
    TColorItem* items;

private:
    int itemCount() const;
};
