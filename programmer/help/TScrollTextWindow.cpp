#include "programmer/help/TScrollTextWindow.h"

#include "platform/terminal/KeyCodes.h"
#include "platform/views/Commands.h"
#include "platform/views/TScrollBar.h"
#include "programmer/help/TTextLinesScroller.h"
#include "programmer/shell/data/Commands.h"

TScrollTextWindow::TScrollTextWindow(const TRect& bounds, const char* aTitle, short aNumber)
    : TWindow(bounds, aTitle, aNumber) {
    TScrollBar* vBar = standardScrollBar(sbVertical | sbHandleKeyboard);
    TScrollBar* hBar = standardScrollBar(sbHorizontal | sbHandleKeyboard);
    flags &= static_cast<uchar>(~wfZoom);
    dragMode |= dmLimitAll;
    TRect interior = getExtent();
    interior.grow(-2, -2);
    auto* s = new TTextLinesScroller(interior, hBar, vBar, textWidth, textMinLines);
    // A scroller that is not valid is destroyed instead of inserted; scroller_ then stays null,
    // which a derived window can test.
    if (s->valid(cmValid)) {
        scroller_ = s;
        insert(s);
    } else {
        TView::destroy(s);
    }
}

void TScrollTextWindow::dragView(TEvent& event, uchar mode, TRect& limits, TPoint minSize,
                                 TPoint maxSize) {
    // A keyboard drag does not arrive as a mouse press, so the dfKeyboard set by getEvent stays in
    // place.
    if (event.what == evMouseDown && (state & sfActive) != 0) {
        dragFlag_ = (mode & dmDragMove) != 0 ? dfMouseMove : dfMouseResize;
    }
    TWindow::dragView(event, mode, limits, minSize, maxSize);
    dragFlag_ = dfNone;
}

ushort TScrollTextWindow::getHelpCtx() {
    if ((state & sfDragging) != 0) {
        switch (dragFlag_) {
        case dfKeyboard:
            return hcResizing;
        case dfMouseResize:
            return hcCornerDrag;
        default:
            return hcDragging;
        }
    }
    // Clears a flag left by Ctrl-F5 when no drag followed.
    dragFlag_ = dfNone;
    return TWindow::getHelpCtx();
}

void TScrollTextWindow::getEvent(TEvent& event) {
    TWindow::getEvent(event);
    if (event.what != evKeyDown) {
        return;
    }
    ushort command = 0;
    if (event.keyDown.keyCode == kb::CtrlF5) {
        dragFlag_ = dfKeyboard;
        command = cmResize;
    } else if (event.keyDown.keyCode == kb::AltF3) {
        command = cmClose;
    }
    if (command != 0) {
        event.what = evCommand;
        event.message.command = command;
        event.message.infoPtr = nullptr;
    }
}
