/*
 * Draws a list of items in one or more columns and moves a focused item through it by key, mouse
 * and scroll bar. Almost all input is turned into a wanted item number and sent to focusItemNum,
 * which clamps it to the range, and then to focusItem, which sets focused, the vertical bar and
 * topItem. draw reads those fields and fetches each visible text through getText. The bars talk
 * back by broadcast: the vertical one sets the focus, the horizontal one shifts the texts.
 */
#include "platform/views/TListViewer.h"

#include "platform/terminal/KeyCodes.h"
#include "platform/views/Commands.h"
#include "platform/views/Palettes.h"
#include "platform/views/TGroup.h"
#include "platform/views/TScrollBar.h"
#include "platform/views/ViewHelpers.h"

#include <algorithm>
#include <cstring>

// numCols is at least 1, whatever the caller passes, because the code divides by it here and on
// each draw.
TListViewer::TListViewer(const TRect& bounds, ushort aNumCols, TScrollBar* aHScrollBar,
                         TScrollBar* aVScrollBar)
    : TView(bounds), hScrollBar(aHScrollBar), vScrollBar(aVScrollBar),
      numCols(std::max<int>(aNumCols, 1)) {
    options |= ofFirstClick | ofSelectable;
    // Without broadcasts in the mask the messages of the scroll bars would not reach handleEvent.
    eventMask |= evBroadcast;
    if (vScrollBar != nullptr) {
        // A single column pages by one row less than its height, so one item stays in view.
        // Several columns page by the full window and step by a column: 5 rows and 2 columns give
        // 10 and 5.
        if (numCols == 1) {
            vScrollBar->setStep(size.y - 1, 1);
        } else {
            vScrollBar->setStep(size.y * numCols, size.y);
        }
    }
    if (hScrollBar != nullptr) {
        hScrollBar->setStep(size.x / numCols, 1);
    }
}

TPalette& TListViewer::getPalette() const {
    static TPalette palette(cpListViewer, sizeof(cpListViewer) - 1);
    return palette;
}

// The page steps follow the new size, while each bar keeps the arrow step it had.
void TListViewer::changeBounds(const TRect& bounds) {
    TView::changeBounds(bounds);
    if (hScrollBar != nullptr) {
        hScrollBar->setStep(size.x / numCols, hScrollBar->arStep);
    }
    if (vScrollBar != nullptr) {
        vScrollBar->setStep(size.y, vScrollBar->arStep);
    }
}

void TListViewer::getText(char* dest, int, int) {
    *dest = '\0';
}

bool TListViewer::isSelected(int item) {
    return item == focused;
}

// Items run down each column before going on to the next. With 5 rows and topItem 10, row 2 of
// column 1 shows item 1 * 5 + 2 + 10 = 17. handleEvent uses the same formula to find the item
// under the mouse.
void TListViewer::draw() {
    const bool active = (state & (sfSelected | sfActive)) == (sfSelected | sfActive);
    auto normalColor = static_cast<uchar>(active ? getColor(1) : getColor(2));
    auto focusedColor = static_cast<uchar>(getColor(3));
    auto selectedColor = static_cast<uchar>(getColor(4));
    int indent = hScrollBar != nullptr ? hScrollBar->value : 0;
    // The width includes the divider. With size.x 30, two columns are 16 wide and the first
    // divider is at 15; a single column is 31 wide, so its divider falls at 30, just outside the
    // part writeLine shows.
    int colWidth = size.x / numCols + 1;
    TDrawBuffer b;
    for (int i = 0; i < size.y; ++i) {
        for (int j = 0; j < numCols; ++j) {
            int item = j * size.y + i + topItem;
            int curCol = j * colWidth;
            uchar color;
            int scOff;
            // The focus color and the cursor need an active view. In an inactive one the focused
            // item falls through to isSelected and gets the selected color.
            if (active && focused == item && range > 0) {
                color = focusedColor;
                setCursor(curCol + 1, i);
                scOff = 0;
            } else if (item < range && isSelected(item)) {
                color = selectedColor;
                scOff = 2;
            } else {
                color = normalColor;
                scOff = 4;
            }
            b.moveChar(curCol, ' ', color, colWidth);
            if (item < range) {
                char text[256];
                // The first indent characters are skipped below, so that many more are asked for.
                // The cap of 255 leaves room for the terminator in text.
                getText(text, item, std::min(colWidth + indent, 255));
                int len = static_cast<int>(std::strlen(text));
                // A text no longer than the indent is scrolled out completely and leaves a blank
                // cell.
                if (indent < len) {
                    b.moveBuf(curCol + 1, text + indent, color, std::min(colWidth, len - indent));
                }
                if (showMarkers) {
                    b.putChar(curCol, markerChars[scOff]);
                    b.putChar(curCol + colWidth - 2, markerChars[scOff + 1]);
                }
            } else if (i == 0 && j == 0) {
                b.moveStr(curCol + 1, emptyText, static_cast<uchar>(getColor(1)));
            }
            b.moveChar(curCol + colWidth - 1, '\xB3', static_cast<uchar>(getColor(5)), 1);
        }
        writeLine(0, i, size.x, 1, b);
    }
}

// Sets the focus without a range check and scrolls just far enough to show it. Callers with an
// unchecked number go through focusItemNum.
void TListViewer::focusItem(int item) {
    focused = item;
    if (vScrollBar != nullptr) {
        vScrollBar->setValue(item);
    }
    // At least 1, so that the remainders below never divide by zero.
    const int rows = std::max(size.y, 1);
    if (item < topItem) {
        // Several columns scroll by whole columns: with 5 rows, item 7 makes topItem 5.
        topItem = numCols == 1 ? item : item - item % rows;
    } else if (item >= topItem + rows * numCols) {
        if (numCols == 1) {
            topItem = item - rows + 1;
        } else {
            // Puts the column of item last in the window. With 5 rows, 2 columns and item 13,
            // topItem is 13 - 3 - 5 = 5, which shows items 5 to 14.
            topItem = item - item % rows - rows * (numCols - 1);
        }
    }
    topItem = std::max(topItem, 0);
}

// Clamps to 0 and range - 1, so callers may pass results such as focused - 1 unchecked. An empty
// list keeps its focus unchanged.
void TListViewer::focusItemNum(int item) {
    if (item < 0) {
        item = 0;
    } else if (item >= range && range > 0) {
        item = range - 1;
    }
    if (range != 0) {
        focusItem(item);
    }
}

// The item number is not sent; a receiver gets this view as infoPtr and can read focused from it.
void TListViewer::selectItem(int) {
    message(owner, evBroadcast, cmListItemSelected, this);
}

void TListViewer::setRange(int aRange) {
    range = aRange;
    // A shrinking list pulls the focus to its last item, or to 0 when it becomes empty.
    if (focused >= aRange) {
        focused = std::max(aRange - 1, 0);
    }
    if (vScrollBar != nullptr) {
        vScrollBar->setParams(focused, 0, aRange - 1, vScrollBar->pgStep, vScrollBar->arStep);
    } else {
        // With no bar there is no change broadcast to cause a redraw, so the list draws itself.
        drawView();
    }
}

// The bars are visible only while the view is active. The redraw is needed because draw picks its
// colors from these two flags.
void TListViewer::setState(ushort aState, bool enable) {
    TView::setState(aState, enable);
    if ((aState & (sfSelected | sfActive)) != 0) {
        for (TScrollBar* bar : {hScrollBar, vScrollBar}) {
            if (bar != nullptr) {
                if (getState(sfActive)) {
                    bar->show();
                } else {
                    bar->hide();
                }
            }
        }
        drawView();
    }
}

void TListViewer::handleEvent(TEvent& event) {
    TView::handleEvent(event);
    if (event.what == evMouseDown) {
        const int colWidth = size.x / numCols + 1;
        const int mouseAutosToSkip = 4;
        int oldItem = focused;
        TPoint mouse = makeLocal(event.mouse.where);
        int newItem = mouseInView(event.mouse.where)
                          ? mouse.y + size.y * (mouse.x / colWidth) + topItem
                          : oldItem;
        int count = 0;
        // The body runs before the first wait, so a plain click is handled too. Each turn focuses
        // the item found in the turn before, then works out the next one.
        do {
            if (newItem != oldItem) {
                focusItemNum(newItem);
                drawView();
            }
            oldItem = newItem;
            mouse = makeLocal(event.mouse.where);
            if (mouseInView(event.mouse.where)) {
                newItem = mouse.y + size.y * (mouse.x / colWidth) + topItem;
            } else if (numCols == 1) {
                // Outside the view, only every fourth auto-repeat event moves the focus, which
                // keeps the scrolling slow enough to follow.
                if (event.what == evMouseAuto) {
                    ++count;
                }
                if (count == mouseAutosToSkip) {
                    count = 0;
                    if (mouse.y < 0) {
                        newItem = focused - 1;
                    } else if (mouse.y >= size.y) {
                        newItem = focused + 1;
                    }
                }
            } else {
                if (event.what == evMouseAuto) {
                    ++count;
                }
                if (count == mouseAutosToSkip) {
                    count = 0;
                    // Beyond the left or right edge the focus moves a whole column, which is
                    // size.y items.
                    if (mouse.x < 0) {
                        newItem = focused - size.y;
                    } else if (mouse.x >= size.x) {
                        newItem = focused + size.y;
                    } else if (mouse.y < 0) {
                        // Goes to the top of the focused column: with 5 rows and focus 13, 13 - 3
                        // = 10.
                        newItem = focused - focused % size.y;
                    } else if (mouse.y > size.y) {
                        newItem = focused - focused % size.y + size.y - 1;
                    }
                }
            }
        } while (mouseEvent(event, evMouseMove | evMouseAuto));
        // The loop ends before its last newItem is focused, so that is done here.
        focusItemNum(newItem);
        drawView();
        if ((event.mouse.eventFlags & meDoubleClick) != 0 && range > focused) {
            selectItem(focused);
        }
        clearEvent(event);
    } else if (event.what == evKeyDown) {
        int newItem;
        // The range test keeps Space from selecting in an empty list.
        if (event.keyDown.charScan.charCode == ' ' && focused < range) {
            selectItem(focused);
            newItem = focused;
        } else {
            switch (ctrlToArrow(event.keyDown.keyCode)) {
            case kb::Up:
                newItem = focused - 1;
                break;
            case kb::Down:
                newItem = focused + 1;
                break;
            case kb::Right:
                if (numCols <= 1) {
                    // Returns without clearing the event, so that Left and Right stay usable by
                    // other views when there is one column.
                    return;
                }
                newItem = focused + size.y;
                break;
            case kb::Left:
                if (numCols <= 1) {
                    return;
                }
                newItem = focused - size.y;
                break;
            case kb::PgDn:
                newItem = focused + size.y * numCols;
                break;
            case kb::PgUp:
                newItem = focused - size.y * numCols;
                break;
            case kb::Home:
                // Home and End stay within the visible page; CtrlPgUp and CtrlPgDn go to the ends
                // of the list.
                newItem = topItem;
                break;
            case kb::End:
                // This can lie past the last item on a page that is not full; focusItemNum clamps
                // it.
                newItem = topItem + size.y * numCols - 1;
                break;
            case kb::CtrlPgDn:
                newItem = range - 1;
                break;
            case kb::CtrlPgUp:
                newItem = 0;
                break;
            default:
                return;
            }
        }
        focusItemNum(newItem);
        drawView();
        clearEvent(event);
    } else if (event.what == evBroadcast && (options & ofSelectable) != 0) {
        // infoPtr names the sender, so clicks on the bars of other lists are ignored.
        if (event.message.command == cmScrollBarClicked &&
            (event.message.infoPtr == hScrollBar || event.message.infoPtr == vScrollBar)) {
            select();
        } else if (event.message.command == cmScrollBarChanged) {
            if (vScrollBar != nullptr && vScrollBar == event.message.infoPtr) {
                focusItemNum(vScrollBar->value);
                drawView();
            } else if (hScrollBar != nullptr && hScrollBar == event.message.infoPtr) {
                // The focus stays; draw reads the new bar value as its indent.
                drawView();
            }
        }
    }
}
