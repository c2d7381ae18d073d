/*
 * Sizes, places and paints a framed pull-down menu. boxRect computes the size from the entries
 * before the base view is built, and draw and getItemRect then rely on the same layout: a border
 * row on top and one row for each entry, separators included. The box has no destructor that frees
 * its menu, so the tree outlives it and can be opened again.
 */
#include "platform/views/TMenuBox.h"

#include "platform/views/ViewHelpers.h"

#include <algorithm>
#include <cstring>

namespace {

// Pairs of border columns around a filler: top, bottom, middle and separator rows.
const char frameChars[] = " \xDA\xC4\xBF  \xC0\xC4\xD9  \xB3 \xB3  \xC3\xC4\xB4 ";

TRect boxRect(const TRect& bounds, TMenu* aMenu) {
    int w = 10;
    int h = 2;
    if (aMenu != nullptr) {
        for (TMenuItem* p = aMenu->items; p != nullptr; p = p->next) {
            if (!p->isSeparator()) {
                // The 6 cells are two border columns and one blank on each side. A name of 4 with
                // the key text F3 needs 4 + 6 + 2 + 2 = 14 cells.
                int l = static_cast<int>(cstrlen(p->name.c_str())) + 6;
                if (p->command == 0) {
                    l += 3;
                } else if (!p->param.empty()) {
                    l += static_cast<int>(cstrlen(p->param.c_str())) + 2;
                }
                w = std::max(l, w);
            }
            ++h;
        }
    }
    TRect r(bounds);
    // A box that does not fit to the right keeps the right edge of the bounds and moves left
    // instead: with bounds from 70 to 80 and a width of 14 it covers 66 to 80. The height is
    // handled the same way.
    if (r.a.x + w < r.b.x) {
        r.b.x = r.a.x + w;
    } else {
        r.a.x = r.b.x - w;
    }
    if (r.a.y + h < r.b.y) {
        r.b.y = r.a.y + h;
    } else {
        r.a.y = r.b.y - h;
    }
    return r;
}

} // namespace

TMenuBox::TMenuBox(const TRect& bounds, TMenu* aMenu, TMenuView* aParentMenu)
    : TMenuView(boxRect(bounds, aMenu), aMenu, aParentMenu) {
    state |= sfShadow;
    options |= ofPreProcess;
}

// Each row style takes five characters of frameChars from index n: two for the left border, one
// filler and two for the right border. Only the filler gets color, so a highlight does not spread
// over the border.
void TMenuBox::frameLine(TDrawBuffer& b, int n, ushort cNormal, ushort color) {
    b.moveBuf(0, &frameChars[n], static_cast<uchar>(cNormal), 2);
    b.moveChar(2, frameChars[n + 2], static_cast<uchar>(color), size.x - 4);
    b.moveBuf(size.x - 2, &frameChars[n + 3], static_cast<uchar>(cNormal), 2);
}

void TMenuBox::draw() {
    ushort cNormal = getColor(0x0301);
    ushort cSelect = getColor(0x0604);
    ushort cNormDisabled = getColor(0x0202);
    ushort cSelDisabled = getColor(0x0505);
    TDrawBuffer b;
    int y = 0;
    frameLine(b, 0, cNormal, cNormal);
    writeBuf(0, y++, size.x, 1, b);
    if (menu != nullptr) {
        for (TMenuItem* p = menu->items; p != nullptr; p = p->next) {
            ushort color = cNormal;
            if (p->isSeparator()) {
                frameLine(b, 15, cNormal, color);
            } else {
                if (p->disabled) {
                    color = p == current ? cSelDisabled : cNormDisabled;
                } else if (p == current) {
                    color = cSelect;
                }
                frameLine(b, 10, cNormal, color);
                b.moveCStr(3, p->name.c_str(), color);
                if (p->command == 0) {
                    b.putChar(size.x - 4, '\x10');
                } else if (!p->param.empty()) {
                    // The text ends one blank before the right border: a box 14 wide puts a key
                    // text of 2 characters in cells 9 and 10.
                    b.moveStr(size.x - 3 - static_cast<int>(p->param.size()), p->param.c_str(),
                              static_cast<uchar>(color));
                }
            }
            writeBuf(0, y++, size.x, 1, b);
        }
    }
    frameLine(b, 5, cNormal, cNormal);
    writeBuf(0, y++, size.x, 1, b);
}

TRect TMenuBox::getItemRect(TMenuItem* item) {
    int y = 1;
    for (TMenuItem* p = menu != nullptr ? menu->items : nullptr; p != nullptr && p != item;
         p = p->next) {
        // Separators count too, because draw gives them a row.
        ++y;
    }
    return TRect(2, y, size.x - 2, y + 1);
}
