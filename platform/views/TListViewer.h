#pragma once

#include "platform/views/TView.h"

class TScrollBar;

// A list of `range` items in numCols columns, scrolled from topItem, with one focused item.
// Derived classes give the texts (getText). The arrows, PgUp/PgDn, Home/End and the mouse move
// the focus; Space or a double click selects the focused item, which broadcasts
// cmListItemSelected.
class TListViewer : public TView {
public:
    TListViewer(const TRect& bounds, ushort aNumCols, TScrollBar* aHScrollBar,
                TScrollBar* aVScrollBar);

    void changeBounds(const TRect& bounds) override;
    void draw() override;
    virtual void focusItem(int item);
    TPalette& getPalette() const override;
    // The text of item into dest, at most maxLen characters and a terminator.
    virtual void getText(char* dest, int item, int maxLen);
    virtual bool isSelected(int item);
    void handleEvent(TEvent& event) override;
    virtual void selectItem(int item);
    void setRange(int aRange);
    void setState(ushort aState, bool enable) override;
    virtual void focusItemNum(int item);

    TScrollBar* hScrollBar;
    TScrollBar* vScrollBar;
    int numCols;
    int topItem = 0;
    int focused = 0;
    int range = 0;

    static inline const char* emptyText = "<empty>";
};
