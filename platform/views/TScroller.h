#pragma once

#include "platform/views/TView.h"

class TScrollBar;

// A view onto a larger area: delta is the scroll position, limit the area's size, and the
// scroll bars (shown while the scroller is active and selected) move delta.
class TScroller : public TView {
public:
    TScroller(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar);

    void changeBounds(const TRect& bounds) override;
    TPalette& getPalette() const override;
    void handleEvent(TEvent& event) override;
    virtual void scrollDraw();
    void scrollTo(int x, int y);
    void setLimit(int x, int y);
    void setState(ushort aState, bool enable) override;

    TPoint delta{0, 0};
    TPoint limit{0, 0};
    TScrollBar* hScrollBar;
    TScrollBar* vScrollBar;

protected:
    void checkDraw();
    void showSBar(TScrollBar* sBar);

    int drawLock = 0;
    bool drawFlag = false;
};
