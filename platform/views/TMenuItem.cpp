/*
 * Builds menu trees from heap objects linked by next and frees them again. The + operators chain
 * entries and fill submenus, and they return the head of the chain so that calls can be strung
 * together. Ownership runs from a TMenu to its entries and from an entry to its submenu.
 */
#include "platform/views/TMenuItem.h"

#include "platform/views/TView.h"

TMenuItem::TMenuItem(const char* aName, ushort aCommand, ushort aKeyCode, ushort aHelpCtx,
                     const char* p, TMenuItem* aNext)
    : next(aNext), name(aName != nullptr ? aName : ""), command(aCommand),
      disabled(!TView::commandEnabled(aCommand)), keyCode(aKeyCode), helpCtx(aHelpCtx),
      param(p != nullptr ? p : "") {}

TMenuItem::TMenuItem(const char* aName, ushort aKeyCode, TMenu* aSubMenu, ushort aHelpCtx,
                     TMenuItem* aNext)
    : next(aNext), name(aName != nullptr ? aName : ""), command(0), disabled(false),
      keyCode(aKeyCode), helpCtx(aHelpCtx), subMenu(aSubMenu) {}

// next is not deleted here; the TMenu that holds the chain walks it and deletes each entry.
TMenuItem::~TMenuItem() {
    delete subMenu;
}

void TMenuItem::append(TMenuItem* aNext) {
    TMenuItem* p = this;
    while (p->next != nullptr) {
        p = p->next;
    }
    // aNext must not already be in this chain, or the chain would close into a loop.
    p->next = aNext;
}

TMenuItem& newLine() {
    return *new TMenuItem(nullptr, 0, 0, hcNoContext, nullptr, nullptr);
}

TMenu::~TMenu() {
    while (items != nullptr) {
        TMenuItem* p = items;
        items = p->next;
        delete p;
    }
}

TSubMenu::TSubMenu(const char* nm, ushort key, ushort helpCtx)
    : TMenuItem(nm, key, static_cast<TMenu*>(nullptr), helpCtx) {}

TSubMenu& operator+(TSubMenu& s, TMenuItem& i) {
    // The last link is the one being filled: in file + open + edit + cut, with file and edit
    // submenus, open goes into file and cut into edit. The first entry added also becomes the
    // default.
    TMenuItem* sub = &s;
    while (sub->next != nullptr) {
        sub = sub->next;
    }
    if (sub->subMenu == nullptr) {
        sub->subMenu = new TMenu(i);
    } else if (sub->subMenu->items == nullptr) {
        sub->subMenu->items = &i;
        sub->subMenu->deflt = &i;
    } else {
        sub->subMenu->items->append(&i);
    }
    return s;
}

TSubMenu& operator+(TSubMenu& s1, TSubMenu& s2) {
    s1.append(&s2);
    return s1;
}

TMenuItem& operator+(TMenuItem& i1, TMenuItem& i2) {
    i1.append(&i2);
    return i1;
}
