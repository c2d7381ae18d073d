/*
 * Draws a grid of colours and lets keys or the mouse choose one, numbering the swatches row by row
 * as y * perRow + column. User choices go through colorChanged, which tells the owner, while
 * cmColorSet only updates the mark. That keeps a value that was just announced from being sent
 * back as a new edit.
 */
#include "platform/views/TColorSelector.h"

#include "platform/terminal/KeyCodes.h"
#include "platform/views/Commands.h"
#include "platform/views/TGroup.h"
#include "platform/views/ViewHelpers.h"

#include <cstdint>

namespace {

constexpr int perRow = 4;
constexpr int swatchWidth = 3;
// What the grid stands on, and the mark on a black swatch, which would not show in black.
constexpr uchar ground = 0x70;

} // namespace

TColorSelector::TColorSelector(const TRect& bounds, ColorSel aSelType)
    : TView(bounds), selType(aSelType) {
    // ofFirstClick lets the click that selects the view choose a swatch as well. Without
    // evBroadcast in the mask cmColorSet would not arrive.
    options |= ofSelectable | ofFirstClick;
    eventMask |= evBroadcast;
}

void TColorSelector::draw() {
    TDrawBuffer b;
    const int count = colorCount();
    for (int y = 0; y < size.y; ++y) {
        // The buffer is reused for each row, so the swatches and mark of the row before are wiped
        // first.
        b.moveChar(0, ' ', ground, size.x);
        for (int x = 0; x < perRow; ++x) {
            const int c = y * perRow + x;
            if (c >= count) {
                break;
            }
            for (int k = 0; k < swatchWidth; ++k) {
                // Attribute c is the colour on black; putAttribute also writes black on black.
                b.putChar(x * swatchWidth + k, icon);
                b.putAttribute(x * swatchWidth + k, static_cast<uchar>(c));
            }
            if (c == color) {
                b.putChar(x * swatchWidth + 1, marker);
                if (c == 0) {
                    b.putAttribute(x * swatchWidth + 1, ground);
                }
            }
        }
        writeLine(0, y, size.x, 1, b);
    }
}

int TColorSelector::colorAfterKey(ushort keyCode) const {
    const int last = colorCount() - 1;
    const int c = color;
    switch (ctrlToArrow(keyCode)) {
    case kb::Left:
        return c > 0 ? c - 1 : last;
    case kb::Right:
        return c < last ? c + 1 : 0;
    // Up and Down walk the columns: off the top of one into the bottom of the column
    // before, off the bottom into the top of the next.
    case kb::Up:
        if (c >= perRow) {
            return c - perRow;
        }
        // From the top row the move ends at the bottom of the column before: with 16 colours, 1
        // goes to 1 + 15 - 4 = 12. Colour 0 has no column before it and wraps to the last colour.
        return c == 0 ? last : c + last - perRow;
    case kb::Down:
        if (c <= last - perRow) {
            return c + perRow;
        }
        // The reverse of Up: with 16 colours, 12 goes to 12 - 11 = 1, the top of the next column,
        // and 15 wraps to 0.
        return c == last ? 0 : c - (last - perRow);
    default:
        return -1;
    }
}

void TColorSelector::handleEvent(TEvent& event) {
    TView::handleEvent(event);
    switch (event.what) {
    case evMouseDown: {
        // Each pass of the drag starts again from this colour, so leaving the swatches brings it
        // back, and returning to them chooses anew.
        const uchar before = color;
        do {
            uchar chosen = before;
            if (mouseInView(event.mouse.where)) {
                const TPoint p = makeLocal(event.mouse.where);
                const int c = p.y * perRow + p.x / swatchWidth;
                // The view may be larger than the grid. Without the test on x, a click at x 13 in
                // row 0 would give 13 / 3 = 4, the first swatch of the next row.
                if (p.x < perRow * swatchWidth && c < colorCount()) {
                    chosen = static_cast<uchar>(c);
                }
            }
            // Moves within one swatch change nothing and send no broadcast.
            if (chosen != color) {
                color = chosen;
                colorChanged();
                drawView();
            }
        } while (mouseEvent(event, evMouseMove));
        clearEvent(event);
        break;
    }
    case evKeyDown: {
        const int c = colorAfterKey(event.keyDown.keyCode);
        if (c >= 0) {
            color = static_cast<uchar>(c);
            colorChanged();
            drawView();
            clearEvent(event);
        }
        break;
    }
    case evBroadcast:
        if (event.message.command == cmColorSet) {
            const auto attr =
                static_cast<uchar>(reinterpret_cast<std::uintptr_t>(event.message.infoPtr));
            // Attribute 0x1E sets 14 in a foreground grid and 1 in a background grid.
            color = selType == csForeground ? attr & 0x0F : attr >> 4;
            drawView();
        }
        break;
    default:
        break;
    }
}

void TColorSelector::colorChanged() {
    message(owner, evBroadcast,
            selType == csForeground ? cmColorForegroundChanged : cmColorBackgroundChanged,
            reinterpret_cast<void*>(static_cast<std::uintptr_t>(color)));
}
