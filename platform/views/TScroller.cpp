/*
 * Keeps delta, the scroll position, in step with up to two scroll bars. A bar's broadcast reaches
 * handleEvent, and scrollDraw copies the bar values into delta and redraws. Code that may move
 * both bars raises drawLock, so that scrollDraw just sets drawFlag and checkDraw draws once at the
 * end.
 */
#include "platform/views/TScroller.h"

#include "platform/views/Commands.h"
#include "platform/views/Palettes.h"
#include "platform/views/TScrollBar.h"

TScroller::TScroller(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar)
    : TView(bounds), hScrollBar(aHScrollBar), vScrollBar(aVScrollBar) {
    options |= ofSelectable;
    eventMask |= evBroadcast;
}

TPalette& TScroller::getPalette() const {
    static TPalette palette(cpScroller, sizeof(cpScroller) - 1);
    return palette;
}

void TScroller::changeBounds(const TRect& bounds) {
    // The new size must be in place before setLimit, which derives the bars' ranges from it. The
    // lock holds back any redraw this causes, and the flag is dropped because drawView follows in
    // any case.
    setBounds(bounds);
    drawLock++;
    setLimit(limit.x, limit.y);
    drawLock--;
    drawFlag = false;
    drawView();
}

void TScroller::checkDraw() {
    if (drawLock == 0 && drawFlag) {
        drawFlag = false;
        drawView();
    }
}

void TScroller::handleEvent(TEvent& event) {
    TView::handleEvent(event);
    if (event.what == evBroadcast && event.message.command == cmScrollBarChanged &&
        (event.message.infoPtr == hScrollBar || event.message.infoPtr == vScrollBar)) {
        scrollDraw();
    }
}

void TScroller::scrollDraw() {
    // A missing bar counts as position 0 on its axis.
    TPoint d{hScrollBar != nullptr ? hScrollBar->value : 0,
             vScrollBar != nullptr ? vScrollBar->value : 0};
    if (d != delta) {
        // Moves the cursor against the scroll so that it stays on the same spot of the content:
        // with delta.y going from 0 to 3, cursor.y 5 becomes 2. This needs the old delta, so it
        // comes before the assignment.
        setCursor(cursor.x + delta.x - d.x, cursor.y + delta.y - d.y);
        delta = d;
        if (drawLock != 0) {
            drawFlag = true;
        } else {
            drawView();
        }
    }
}

void TScroller::scrollTo(int x, int y) {
    drawLock++;
    if (hScrollBar != nullptr) {
        hScrollBar->setValue(x);
    }
    if (vScrollBar != nullptr) {
        vScrollBar->setValue(y);
    }
    drawLock--;
    checkDraw();
}

void TScroller::setLimit(int x, int y) {
    limit = TPoint{x, y};
    drawLock++;
    if (hScrollBar != nullptr) {
        // The last position shows the area's end at the view's edge, and a page keeps one column
        // or row of the old one. An area 100 rows high in a view of 20 gives a range of 0 to 80
        // and a page step of 19. For a smaller area setParams raises the negative maximum to 0.
        hScrollBar->setParams(hScrollBar->value, 0, x - size.x, size.x - 1, hScrollBar->arStep);
    }
    if (vScrollBar != nullptr) {
        vScrollBar->setParams(vScrollBar->value, 0, y - size.y, size.y - 1, vScrollBar->arStep);
    }
    drawLock--;
    checkDraw();
}

void TScroller::showSBar(TScrollBar* sBar) {
    if (sBar != nullptr) {
        if (getState(sfActive | sfSelected)) {
            sBar->show();
        } else {
            sBar->hide();
        }
    }
}

void TScroller::setState(ushort aState, bool enable) {
    TView::setState(aState, enable);
    // Comes after the base call, since showSBar reads the state just stored.
    if ((aState & (sfActive | sfSelected)) != 0) {
        showSBar(hScrollBar);
        showSBar(vScrollBar);
    }
}
