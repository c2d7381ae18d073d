/*
 * Lays out a set of labelled items in columns, filled top to bottom, and moves a selection among
 * them by mouse and keyboard. column, row and findSel convert between item numbers and positions,
 * and drawing and mouse handling both rely on them, so they must agree. handleEvent changes sel
 * and calls the virtual movedTo and press, while drawBox asks the virtual mark which items to
 * tick; derived classes give value its meaning through these. The layout divides by rows(), which
 * must not be zero.
 */
#include "platform/views/TCluster.h"

#include "platform/terminal/KeyCodes.h"
#include "platform/views/Palettes.h"
#include "platform/views/TGroup.h"
#include "platform/views/TSItem.h"
#include "platform/views/ViewHelpers.h"

#include <algorithm>
#include <cctype>
#include <cstring>

TCluster::TCluster(const TRect& bounds, TSItem* aStrings) : TView(bounds) {
    options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
    // Takes ownership of the list: each text is copied and its node deleted, so the caller must
    // not use the nodes afterwards.
    while (aStrings != nullptr) {
        TSItem* p = aStrings;
        strings.push_back(p->value);
        aStrings = p->next;
        delete p;
    }
    setCursor(2, 0);
    showCursor();
}

TPalette& TCluster::getPalette() const {
    static TPalette palette(cpCluster, sizeof(cpCluster) - 1);
    return palette;
}

ushort TCluster::dataSize() {
    return sizeof(value);
}

void TCluster::getData(void* rec) {
    // The record must hold at least dataSize() bytes; copying bytewise puts no alignment demand on
    // it.
    std::memcpy(rec, &value, sizeof(value));
    drawView();
}

void TCluster::setData(void* rec) {
    std::memcpy(&value, rec, sizeof(value));
    drawView();
}

ushort TCluster::getHelpCtx() {
    if (helpCtx == hcNoContext) {
        return hcNoContext;
    }
    // Items use consecutive help contexts: with helpCtx 100 and sel 2 the answer is 102.
    return static_cast<ushort>(helpCtx + sel);
}

bool TCluster::mark(int) {
    return false;
}
void TCluster::press(int) {}
void TCluster::movedTo(int) {}

void TCluster::setState(ushort aState, bool enable) {
    TView::setState(aState, enable);
    // drawBox highlights the current item only while the cluster is selected, so this change needs
    // a repaint.
    if (aState == sfSelected) {
        drawView();
    }
}

int TCluster::column(int item) {
    const int h = rows();
    if (item < h) {
        return 0;
    }
    int width = 0;
    // Starting at -6 cancels the first addition, putting the first column at 0. The 6 covers five
    // cells before the label and one spare after it: with 3 rows and a widest first-column label
    // of 5, column(3) is 0 + 5 + 6 = 11.
    int col = -6;
    int l = 0;
    const int count = static_cast<int>(strings.size());
    for (int i = 0; i <= item; ++i) {
        if (i % h == 0) {
            col += width + 6;
            width = 0;
        }
        // Past the last item l keeps its last value, so positions beyond the end can still be
        // asked for; drawBox and findSel do so.
        if (i < count) {
            l = static_cast<int>(cstrlen(strings[i].c_str()));
        }
        width = std::max(width, l);
    }
    return col;
}

int TCluster::row(int item) {
    return item % rows();
}

int TCluster::findSel(TPoint p) {
    if (!getExtent().contains(p)) {
        return -1;
    }
    int i = 0;
    // Ends because each further column starts at least 6 cells later. With 3 rows and column(3) =
    // 11, the point (12, 1) stops at i = 3 and gives item 4.
    while (p.x >= column(i + rows())) {
        i += rows();
    }
    int s = i + p.y;
    return s < static_cast<int>(strings.size()) ? s : -1;
}

void TCluster::drawBox(const char* icon, char marker) {
    ushort cNorm = getColor(0x0301);
    ushort cSel = getColor(0x0402);
    const int h = rows();
    const int count = static_cast<int>(strings.size());
    TDrawBuffer b;
    for (int i = 0; i < size.y; ++i) {
        b.moveChar(0, ' ', static_cast<uchar>(cNorm), size.x);
        for (int j = 0; j <= (count - 1) / h + 1; ++j) {
            int cur = j * h + i;
            int col = column(cur);
            if (cur < count && col < size.x) {
                ushort color = (cur == sel && (state & sfSelected) != 0) ? cSel : cNorm;
                // Colours through to the right edge; a following item in the same row then
                // overwrites its own part.
                b.moveChar(col, ' ', static_cast<uchar>(color), size.x - col);
                b.moveCStr(col, icon, color);
                if (mark(cur)) {
                    b.putChar(col + 2, marker);
                }
                b.moveCStr(col + 5, strings[cur].c_str(), color);
                if (showMarkers && (state & sfSelected) != 0 && cur == sel) {
                    b.putChar(col, markerChars[0]);
                    // The right marker goes in the spare cell just before the next column.
                    b.putChar(column(cur + h) - 1, markerChars[1]);
                }
            }
        }
        writeBuf(0, i, size.x, 1, b);
    }
    setCursor(column(sel) + 2, row(sel));
}

void TCluster::handleEvent(TEvent& event) {
    TView::handleEvent(event);
    if ((options & ofSelectable) == 0) {
        return;
    }
    const int count = static_cast<int>(strings.size());
    if (event.what == evMouseDown) {
        TPoint mouse = makeLocal(event.mouse.where);
        int i = findSel(mouse);
        if (i != -1) {
            sel = i;
        }
        drawView();
        // The cursor shows only while the pointer is over the selected item, and a release
        // elsewhere presses nothing.
        do {
            mouse = makeLocal(event.mouse.where);
            if (findSel(mouse) == sel) {
                showCursor();
            } else {
                hideCursor();
            }
        } while (mouseEvent(event, evMouseMove));
        showCursor();
        mouse = makeLocal(event.mouse.where);
        if (findSel(mouse) == sel && sel < count) {
            press(sel);
            drawView();
        }
        clearEvent(event);
        return;
    }
    if (event.what != evKeyDown || count == 0) {
        return;
    }
    int s = sel;
    const int h = rows();
    // The arrows act only on the focused cluster.
    auto moveTo = [&](int item) {
        sel = item;
        movedTo(sel);
        drawView();
        clearEvent(event);
    };
    const bool focused = (state & sfFocused) != 0;
    switch (ctrlToArrow(event.keyDown.keyCode)) {
    case kb::Up:
        if (focused) {
            moveTo(s > 0 ? s - 1 : count - 1);
        }
        break;
    case kb::Down:
        if (focused) {
            moveTo(s + 1 < count ? s + 1 : 0);
        }
        break;
    case kb::Right:
        if (focused) {
            // Past the last column, Right goes to the first column of the next row: with 7 items
            // in 3 rows, item 4 gives 7, then (7 + 1) % 3 = 2. From the bottom row it returns to
            // item 0.
            s += h;
            if (s >= count) {
                s = (s + 1) % h;
                if (s >= count) {
                    s = 0;
                }
            }
            moveTo(s);
        }
        break;
    case kb::Left:
        if (focused) {
            if (s > 0) {
                s -= h;
                if (s < 0) {
                    // Left from the first column goes to the last column of the row above: with 7
                    // items in 3 rows, item 1 gives 9 - 2 - 1 = 6. Item 2 gives 7, a gap in the
                    // last column, and is cut back to 6.
                    s = ((count + h - 1) / h) * h + s - 1;
                    if (s >= count) {
                        s = count - 1;
                    }
                }
            } else {
                s = count - 1;
            }
            moveTo(s);
        }
        break;
    default:
        for (int i = 0; i < count; ++i) {
            char c = hotKey(strings[i].c_str());
            if (c == 0) {
                continue;
            }
            // Alt and the letter work in whichever phase the key arrives; the bare letter needs
            // focus or the post-process phase. The first matching item wins.
            if (getAltCode(c) == event.keyDown.keyCode ||
                ((owner->phase == phPostProcess || (state & sfFocused) != 0) &&
                 std::toupper(event.keyDown.charScan.charCode) == static_cast<unsigned char>(c))) {
                // If focus is refused, the selection and value stay as they were, but the key is
                // still used up.
                if (focus()) {
                    sel = i;
                    movedTo(sel);
                    press(sel);
                    drawView();
                }
                clearEvent(event);
                return;
            }
        }
        // Reached only when no hot letter matched; Space presses the current item without moving
        // the selection.
        if (event.keyDown.charScan.charCode == ' ' && (state & sfFocused) != 0) {
            press(sel);
            drawView();
            clearEvent(event);
        }
        break;
    }
}
