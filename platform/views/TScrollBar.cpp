/*
 * Keeps a value inside a range and shows it as an indicator between two arrows. Clicks and keys
 * are turned into a part code, scrollStep makes a signed step of it, and setValue leads to
 * setParams, which stores value and range, redraws the bar and calls scrollDraw to broadcast a
 * changed value. Positions are cell numbers along the bar: 0 is the first arrow, getSize() - 1 the
 * last, and getPos maps the value onto the cells between.
 */
#include "platform/views/TScrollBar.h"

#include "platform/terminal/KeyCodes.h"
#include "platform/views/Commands.h"
#include "platform/views/Palettes.h"
#include "platform/views/TGroup.h"
#include "platform/views/ViewHelpers.h"

#include <algorithm>
#include <cstring>

namespace {

// Arrow back, arrow forward, page area, indicator, empty bar.
const char vChars[5] = {'\x1E', '\x1F', '\xB1', '\xFE', '\xB2'};
const char hChars[5] = {'\x11', '\x10', '\xB1', '\xFE', '\xB2'};

} // namespace

TScrollBar::TScrollBar(const TRect& bounds) : TView(bounds) {
    // A width of one column makes the bar vertical. It then follows the owner's right edge and
    // stretches with its height; a horizontal bar follows the bottom edge and stretches with the
    // width.
    if (size.x == 1) {
        growMode = gfGrowLoX | gfGrowHiX | gfGrowHiY;
        std::memcpy(chars, vChars, sizeof(chars));
    } else {
        growMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
        std::memcpy(chars, hChars, sizeof(chars));
    }
}

TPalette& TScrollBar::getPalette() const {
    static TPalette palette(cpScrollBar, sizeof(cpScrollBar) - 1);
    return palette;
}

void TScrollBar::draw() {
    drawPos(getPos());
}

void TScrollBar::drawPos(int pos) {
    TDrawBuffer b;
    // s is the far arrow's cell, so the fill from cell 1 is s - 1 long and stops just short of it.
    int s = getSize() - 1;
    b.moveChar(0, chars[0], static_cast<uchar>(getColor(2)), 1);
    if (maxVal == minVal) {
        b.moveChar(1, chars[4], static_cast<uchar>(getColor(1)), s - 1);
    } else {
        b.moveChar(1, chars[2], static_cast<uchar>(getColor(1)), s - 1);
        b.moveChar(pos, chars[3], static_cast<uchar>(getColor(3)), 1);
    }
    b.moveChar(s, chars[1], static_cast<uchar>(getColor(2)), 1);
    // The cells lie in one run whichever way the bar points: writeBuf takes them as one row of
    // size.x cells, or as size.y rows of one cell.
    writeBuf(0, 0, size.x, size.y, b);
}

int TScrollBar::getPos() {
    int r = maxVal - minVal;
    // An empty range would divide by zero below.
    if (r == 0) {
        return 1;
    }
    // Adding half the range rounds to the nearest cell. With 13 cells and a range of 0 to 100,
    // value 50 gives (50 * 10 + 50) / 100 + 1 = 6, and value 100 gives 11, the cell before the far
    // arrow.
    return static_cast<int>(((static_cast<long>(value - minVal) * (getSize() - 3)) + (r >> 1)) /
                            r) +
           1;
}

int TScrollBar::getSize() {
    return std::max(3, size.x == 1 ? size.y : size.x);
}

int TScrollBar::getPartCode(TPoint mouse, const TRect& extent, int p, int s) {
    int part = -1;
    if (extent.contains(mouse)) {
        int mark = size.x == 1 ? mouse.y : mouse.x;
        if (mark == p) {
            part = sbIndicator;
        } else {
            if (mark < 1) {
                part = sbLeftArrow;
            } else if (mark < p) {
                part = sbPageLeft;
            } else if (mark < s) {
                part = sbPageRight;
            } else {
                part = sbRightArrow;
            }
            if (size.x == 1) {
                // Adding 4 selects the vertical part codes and leaves alone the two low bits that
                // scrollStep reads.
                part += 4;
            }
        }
    }
    return part;
}

// Bit 1 of the part picks the page step over the arrow step and bit 0 the direction, so part 2
// gives -pgStep and part 1 gives +arStep.
int TScrollBar::scrollStep(int part) {
    int step = (part & 2) != 0 ? pgStep : arStep;
    return (part & 1) == 0 ? -step : step;
}

void TScrollBar::handleEvent(TEvent& event) {
    TView::handleEvent(event);
    switch (event.what) {
    case evMouseDown: {
        message(owner, evBroadcast, cmScrollBarClicked, this);
        TPoint mouse = makeLocal(event.mouse.where);
        TRect extent = getExtent();
        // One cell of slack on every side lets the mouse stray a little without leaving the bar.
        extent.grow(1, 1);
        int p = getPos();
        int s = getSize() - 1;
        int clickPart = getPartCode(mouse, extent, p, s);
        if (clickPart != sbIndicator) {
            do {
                mouse = makeLocal(event.mouse.where);
                // Tested again at each repeat: p follows the value, so paging stops once the
                // indicator reaches the mouse, and it pauses while the mouse is off the part first
                // pressed.
                if (getPartCode(mouse, extent, p, s) == clickPart) {
                    setValue(value + scrollStep(clickPart));
                    p = getPos();
                }
            } while (mouseEvent(event, evMouseAuto));
        } else {
            bool tracking = false;
            do {
                mouse = makeLocal(event.mouse.where);
                tracking = extent.contains(mouse);
                int i;
                // Dragging moves the drawn indicator but not the value. Outside the extent the
                // indicator returns to the stored value's cell, and a release there changes
                // nothing.
                if (tracking) {
                    i = size.x == 1 ? mouse.y : mouse.x;
                    i = std::min(std::max(i, 1), s - 1);
                } else {
                    i = getPos();
                }
                if (i != p) {
                    drawPos(i);
                    p = i;
                }
            } while (mouseEvent(event, evMouseMove));
            // The inverse of getPos. s - 2 is the number of steps between the first and last
            // indicator cells, and s > 2 keeps the divisor above zero. With 13 cells s becomes 10,
            // and p = 6 on a range of 0 to 100 gives (5 * 100 + 5) / 10 + 0 = 50.
            if (tracking && s > 2) {
                s -= 2;
                setValue(static_cast<int>(
                    ((static_cast<long>(p - 1) * (maxVal - minVal) + (s >> 1)) / s) + minVal));
            }
        }
        clearEvent(event);
        break;
    }
    case evKeyDown:
        if ((state & sfVisible) != 0) {
            // sbIndicator stands for "no step" here: the keys that jump to an end of the range
            // leave it and set i themselves. An unmatched key returns with the event uncleared, so
            // another view can still use it.
            int clickPart = sbIndicator;
            int i = value;
            ushort key = ctrlToArrow(event.keyDown.keyCode);
            if (size.y == 1) {
                switch (key) {
                case kb::Left:
                    clickPart = sbLeftArrow;
                    break;
                case kb::Right:
                    clickPart = sbRightArrow;
                    break;
                case kb::CtrlLeft:
                    clickPart = sbPageLeft;
                    break;
                case kb::CtrlRight:
                    clickPart = sbPageRight;
                    break;
                case kb::Home:
                    i = minVal;
                    break;
                case kb::End:
                    i = maxVal;
                    break;
                default:
                    return;
                }
            } else {
                switch (key) {
                case kb::Up:
                    clickPart = sbUpArrow;
                    break;
                case kb::Down:
                    clickPart = sbDownArrow;
                    break;
                case kb::PgUp:
                    clickPart = sbPageUp;
                    break;
                case kb::PgDn:
                    clickPart = sbPageDown;
                    break;
                case kb::CtrlPgUp:
                    i = minVal;
                    break;
                case kb::CtrlPgDn:
                    i = maxVal;
                    break;
                default:
                    return;
                }
            }
            message(owner, evBroadcast, cmScrollBarClicked, this);
            if (clickPart != sbIndicator) {
                i = value + scrollStep(clickPart);
            }
            setValue(i);
            clearEvent(event);
        }
        break;
    default:
        break;
    }
}

void TScrollBar::scrollDraw() {
    message(owner, evBroadcast, cmScrollBarChanged, this);
}

// The range is settled before the value: a maximum below the minimum is raised to it, then the
// value is clamped. Value 50 with a range of 0 to 40 becomes 40.
void TScrollBar::setParams(int aValue, int aMin, int aMax, int aPgStep, int aArStep) {
    aMax = std::max(aMax, aMin);
    aValue = std::min(std::max(aValue, aMin), aMax);
    int sValue = value;
    if (sValue != aValue || minVal != aMin || maxVal != aMax) {
        // All three are stored before the redraw and the broadcast, because both lead to code that
        // reads them.
        value = aValue;
        minVal = aMin;
        maxVal = aMax;
        drawView();
        if (sValue != aValue) {
            scrollDraw();
        }
    }
    // Stored last, so a receiver of the broadcast still sees the old steps. New steps alone cause
    // no redraw, as they do not show.
    pgStep = aPgStep;
    arStep = aArStep;
}

void TScrollBar::setRange(int aMin, int aMax) {
    setParams(value, aMin, aMax, pgStep, arStep);
}
void TScrollBar::setStep(int aPgStep, int aArStep) {
    setParams(value, minVal, maxVal, aPgStep, aArStep);
}
void TScrollBar::setValue(int aValue) {
    setParams(aValue, minVal, maxVal, pgStep, arStep);
}
