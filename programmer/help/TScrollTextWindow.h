#pragma once

#include "platform/views/TWindow.h"

class TTextLinesScroller;

// A window that shows text lines in a TTextLinesScroller with a vertical and a horizontal
// scroll bar (both answer the arrow keys and Page-Up/Page-Down). It moves and resizes but
// has no zoom icon and cannot leave its owner. It runs modally, where the menu bar's hot keys
// do not reach it, so it turns Ctrl-F5 into a keyboard move or resize and Alt-F3 into Close
// itself, and tells the status line how it is being dragged:
//
//   keyboard move or resize (after Ctrl-F5)   help context 2
//   mouse on the title bar                    help context 1
//   mouse on the corner                       help context 3
class TScrollTextWindow : public TWindow {
public:
    // The scroller's text width and its least number of lines.
    static constexpr int textWidth = 75;
    static constexpr int textMinLines = 21;

    // How the window is being dragged.
    enum : ushort {
        dfNone = 0,
        dfKeyboard = 1,
        dfMouseMove = 2,
        dfMouseResize = 4,
    };

    TScrollTextWindow(const TRect& bounds, const char* aTitle, short aNumber);

    void dragView(TEvent& event, uchar mode, TRect& limits, TPoint minSize,
                  TPoint maxSize) override;
    ushort getHelpCtx() override;
    void getEvent(TEvent& event) override;

    // Null when the scroller could not be made (valid is then false).
    TTextLinesScroller* scroller() const { return scroller_; }
    ushort dragFlag() const { return dragFlag_; }

private:
    ushort dragFlag_ = dfNone;
    TTextLinesScroller* scroller_ = nullptr;
};
