#pragma once

#include "platform/views/TListViewer.h"

class TColorGroup;
class TScrollBar;

// The list of colour groups of a colour dialog. Focusing a group broadcasts cmNewColorItem
// with the group to the owner, so that the item list shows its items; the item list's
// cmSaveColorIndex tells which item of the focused group was focused last, which the group
// keeps for the next visit.
class TColorGroupList : public TListViewer {
public:
    // Takes the chain of groups and deletes it.
    TColorGroupList(const TRect& bounds, TScrollBar* aScrollBar, TColorGroup* aGroups);
    ~TColorGroupList() override;
    TColorGroupList(const TColorGroupList&) = delete;

    void focusItem(int item) override;
    void getText(char* dest, int item, int maxLen) override;
    void handleEvent(TEvent& event) override;

    // Group number n of the chain, null past its end.
    TColorGroup* group(int n) const;
    int groupCount() const;
    // The item remembered for group n (0 past the end of the chain).
    uchar getGroupIndex(int n) const;
    void setGroupIndex(int n, uchar item);

protected:
    TColorGroup* groups;
};
