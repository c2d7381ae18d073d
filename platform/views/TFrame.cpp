/*
 * Draws the border, title and icons of the window that owns the frame, and turns mouse presses on
 * them into closing, zooming, moving or resizing that window. The frame keeps no data of its own:
 * flags, number, title and size limits are read from the owner at each use, and the state bits
 * choose colours and line style. The columns where draw puts the icons and those handleEvent tests
 * must be changed together.
 */
#include "platform/views/TFrame.h"

#include "platform/views/Commands.h"
#include "platform/views/Palettes.h"
#include "platform/views/TWindow.h"
#include "platform/views/ViewHelpers.h"

#include <algorithm>

namespace {

// Corner, line and side characters: top row, middle rows, bottom row.
const char singleFrame[3][3] = {
    {'\xDA', '\xC4', '\xBF'}, {'\xB3', ' ', '\xB3'}, {'\xC0', '\xC4', '\xD9'}};
const char doubleFrame[3][3] = {
    {'\xC9', '\xCD', '\xBB'}, {'\xBA', ' ', '\xBA'}, {'\xC8', '\xCD', '\xBC'}};

// Null when the owner is missing or is no TWindow; draw then paints a bare border and the mouse
// code does nothing.
TWindow* windowOf(TView* frame) {
    return dynamic_cast<TWindow*>(frame->owner);
}

} // namespace

TFrame::TFrame(const TRect& bounds) : TView(bounds) {
    growMode = gfGrowHiX | gfGrowHiY;
    eventMask |= evBroadcast | evMouseUp;
}

TPalette& TFrame::getPalette() const {
    static TPalette palette(cpFrame, sizeof(cpFrame) - 1);
    return palette;
}

// Fills the whole row of the buffer, so anything laid over the border must be put in afterwards.
// Row 0 is tested first, which makes a frame of one row a top row.
void TFrame::frameLine(TDrawBuffer& b, int row, bool doubleLine, uchar color) {
    const char(*chars)[3] = doubleLine ? doubleFrame : singleFrame;
    int kind = row == 0 ? 0 : (row == size.y - 1 ? 2 : 1);
    b.moveChar(0, chars[kind][0], color, 1);
    // At width 1 the count would be -1; it becomes 0, and the right corner then overwrites the
    // left one.
    b.moveChar(1, chars[kind][1], color, std::max(size.x - 2, 0));
    b.moveChar(size.x - 1, chars[kind][2], color, 1);
}

void TFrame::draw() {
    ushort cFrame;
    ushort cTitle;
    bool doubleLine;
    // Dragging is tested before activity, so an active window changes to single lines while it is
    // dragged. In cFrame the low byte colours the lines and the high byte the highlighted parts of
    // the icons.
    if ((state & sfDragging) != 0) {
        cFrame = 0x0505;
        cTitle = 0x0005;
        doubleLine = false;
    } else if ((state & sfActive) == 0) {
        cFrame = 0x0101;
        cTitle = 0x0002;
        doubleLine = false;
    } else {
        cFrame = 0x0503;
        cTitle = 0x0004;
        doubleLine = true;
    }
    cFrame = getColor(cFrame);
    cTitle = getColor(cTitle);
    const auto frameAttr = static_cast<uchar>(cFrame & 0xFF);

    TWindow* w = windowOf(this);
    const int width = size.x;
    // Room offered to getTitle, less what the icons and the number take: a window 40 wide with a
    // close icon and a number leaves 40 - 10 - 6 - 4 = 20.
    int l = width - 10;
    TDrawBuffer b;
    frameLine(b, 0, doubleLine, frameAttr);
    if (w != nullptr) {
        if ((w->flags & (wfClose | wfZoom)) != 0) {
            l -= 6;
        }
        // Only one column is set aside, so numbers from 10 up are not shown. With a zoom icon,
        // which starts at width - 5, the digit moves left to width - 7.
        if (w->number != wnNoNumber && w->number < 10) {
            l -= 4;
            int i = (w->flags & wfZoom) != 0 ? 7 : 3;
            b.putChar(width - i, static_cast<char>('0' + w->number));
        }
        const char* title = w->getTitle(static_cast<short>(l));
        if (title != nullptr && *title != '\0') {
            int len = std::max(std::min(static_cast<int>(cstrlen(title)), width - 10), 0);
            // Centres the title with a blank on either side: 9 characters in a width of 40 start
            // at column 15, with the blanks at 14 and 24.
            int i = (width - len) >> 1;
            b.putChar(i - 1, ' ');
            b.moveBuf(i, title, static_cast<uchar>(cTitle & 0xFF), len);
            b.putChar(i + len, ' ');
        }
        if ((state & sfActive) != 0) {
            if ((w->flags & wfClose) != 0) {
                b.moveCStr(2, closeIcon, cFrame);
            }
            if ((w->flags & wfZoom) != 0) {
                TPoint minSize, maxSize;
                w->sizeLimits(minSize, maxSize);
                b.moveCStr(width - 5, w->size == maxSize ? unZoomIcon : zoomIcon, cFrame);
            }
        }
    }
    writeLine(0, 0, size.x, 1, b);
    for (int i = 1; i <= size.y - 2; ++i) {
        frameLine(b, i, doubleLine, frameAttr);
        writeLine(0, i, size.x, 1, b);
    }
    // In a frame of one row the bottom line would overwrite the title row.
    if (size.y > 1) {
        frameLine(b, size.y - 1, doubleLine, frameAttr);
        if ((state & sfActive) != 0 && w != nullptr && (w->flags & wfGrow) != 0) {
            b.moveCStr(width - 2, dragIcon, cFrame);
        }
        writeLine(0, size.y - 1, size.x, 1, b);
    }
}

void TFrame::dragWindow(TEvent& event, uchar mode) {
    TWindow* w = windowOf(this);
    if (w == nullptr || w->owner == nullptr) {
        return;
    }
    // The window moves within its owner, so the limits are the owner's extent and not the window's
    // own.
    TRect limits = w->owner->getExtent();
    TPoint min, max;
    w->sizeLimits(min, max);
    w->dragView(event, static_cast<uchar>(w->dragMode | mode), limits, min, max);
    clearEvent(event);
}

void TFrame::handleEvent(TEvent& event) {
    TView::handleEvent(event);
    TWindow* w = windowOf(this);
    if (event.what != evMouseDown || w == nullptr) {
        return;
    }
    TPoint mouse = makeLocal(event.mouse.where);
    if (mouse.y == 0) {
        // Columns 2 to 4 are where draw puts the close icon. This test precedes the zoom test, so
        // a double click on the icon closes the window. The press is queued as a command, with
        // infoPtr naming the window it is meant for.
        if ((w->flags & wfClose) != 0 && (state & sfActive) != 0 && mouse.x >= 2 && mouse.x <= 4) {
            event.what = evCommand;
            event.message.command = cmClose;
            event.message.infoPtr = w;
            putEvent(event);
            // A double click elsewhere on the top row zooms as the icon does. While the frame is
            // inactive neither icon answers, and the press goes on to the move test.
            clearEvent(event);
        } else if ((w->flags & wfZoom) != 0 && (state & sfActive) != 0 &&
                   ((mouse.x >= size.x - 5 && mouse.x <= size.x - 3) ||
                    (event.mouse.eventFlags & meDoubleClick) != 0)) {
            event.what = evCommand;
            event.message.command = cmZoom;
            event.message.infoPtr = w;
            putEvent(event);
            clearEvent(event);
        } else if ((w->flags & wfMove) != 0) {
            dragWindow(event, dmDragMove);
        }
    } else if ((state & sfActive) != 0 && mouse.x >= size.x - 2 && mouse.y >= size.y - 1) {
        // The grip is the last two columns of the bottom row, where draw puts the drag icon:
        // columns 38 and 39 at width 40.
        if ((w->flags & wfGrow) != 0) {
            dragWindow(event, dmDragGrow);
        }
    }
}

void TFrame::setState(ushort aState, bool enable) {
    // The base class goes first so that the redraw sees the new state; these two bits are the ones
    // draw looks at.
    TView::setState(aState, enable);
    if ((aState & (sfActive | sfDragging)) != 0) {
        drawView();
    }
}
