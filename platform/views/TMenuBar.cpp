/*
 * Lays the top-level entries out on one line and gives the same positions back for mouse hits and
 * for placing submenus. Both draw and getItemRect start at cell 1 and give an entry its name plus
 * a blank on each side, so a change to the spacing in one must be made in the other.
 */
#include "platform/views/TMenuBar.h"

#include "platform/views/ViewHelpers.h"

TMenuBar::TMenuBar(const TRect& bounds, TMenu* aMenu) : TMenuView(bounds, aMenu) {
    growMode = gfGrowHiX;
    options |= ofPreProcess;
}

// The menu takes over the whole chain that starts at aMenu and later deletes it, so the entries
// must come from new.
TMenuBar::TMenuBar(const TRect& bounds, TSubMenu& aMenu) : TMenuBar(bounds, new TMenu(aMenu)) {}

TMenuBar::~TMenuBar() {
    delete menu;
}

void TMenuBar::draw() {
    ushort cNormal = getColor(0x0301);
    ushort cSelect = getColor(0x0604);
    ushort cNormDisabled = getColor(0x0202);
    ushort cSelDisabled = getColor(0x0505);
    TDrawBuffer b;
    b.moveChar(0, ' ', static_cast<uchar>(cNormal), size.x);
    if (menu != nullptr) {
        int x = 1;
        for (TMenuItem* p = menu->items; p != nullptr; p = p->next) {
            if (p->isSeparator()) {
                continue;
            }
            int l = static_cast<int>(cstrlen(p->name.c_str()));
            // An entry whose name does not fit is left out, but x still moves on, so no later
            // entry is drawn in its place.
            if (x + l < size.x) {
                ushort color;
                if (p->disabled) {
                    color = p == current ? cSelDisabled : cNormDisabled;
                } else {
                    color = p == current ? cSelect : cNormal;
                }
                b.moveChar(x, ' ', static_cast<uchar>(color), 1);
                b.moveCStr(x + 1, p->name.c_str(), color);
                b.moveChar(x + l + 1, ' ', static_cast<uchar>(color), 1);
            }
            x += l + 2;
        }
    }
    writeBuf(0, 0, size.x, 1, b);
}

TRect TMenuBar::getItemRect(TMenuItem* item) {
    TRect r(1, 0, 1, 1);
    for (TMenuItem* p = menu != nullptr ? menu->items : nullptr; p != nullptr; p = p->next) {
        r.a.x = r.b.x;
        if (!p->isSeparator()) {
            // Two names of 4 characters give the cells 1 to 6 and 7 to 12. A separator adds no
            // width, so its rectangle is empty.
            r.b.x += static_cast<int>(cstrlen(p->name.c_str())) + 2;
        }
        if (p == item) {
            return r;
        }
    }
    return TRect(0, 0, 0, 0);
}
