#pragma once

#include "platform/views/ViewFlags.h"

#include <string>

class TMenu;

// One menu entry: a command with its hot key and the key's text shown at the right, or a
// submenu (command 0), or a separator line (no name). An entry whose command is disabled is
// drawn disabled and cannot be chosen.
class TMenuItem {
public:
    TMenuItem(const char* aName, ushort aCommand, ushort aKeyCode, ushort aHelpCtx = hcNoContext,
              const char* p = nullptr, TMenuItem* aNext = nullptr);
    TMenuItem(const char* aName, ushort aKeyCode, TMenu* aSubMenu, ushort aHelpCtx = hcNoContext,
              TMenuItem* aNext = nullptr);
    virtual ~TMenuItem();
    TMenuItem(const TMenuItem&) = delete;
    TMenuItem& operator=(const TMenuItem&) = delete;

    // Adds an entry (or a chain) at the end of this chain.
    void append(TMenuItem* aNext);
    bool isSeparator() const { return name.empty(); }

    TMenuItem* next;
    std::string name;
    ushort command;
    bool disabled;
    ushort keyCode;
    ushort helpCtx;
    std::string param;
    TMenu* subMenu = nullptr;
};

// A separator line.
TMenuItem& newLine();

// The entries of one menu and the one highlighted when it opens.
class TMenu {
public:
    TMenu() : items(nullptr), deflt(nullptr) {}
    explicit TMenu(TMenuItem& itemList) : items(&itemList), deflt(&itemList) {}
    TMenu(TMenuItem& itemList, TMenuItem& theDefault) : items(&itemList), deflt(&theDefault) {}
    ~TMenu();
    TMenu(const TMenu&) = delete;
    TMenu& operator=(const TMenu&) = delete;

    TMenuItem* items;
    TMenuItem* deflt;
};

// A submenu entry whose entries are added with +.
class TSubMenu : public TMenuItem {
public:
    TSubMenu(const char* nm, ushort key, ushort helpCtx = hcNoContext);
};

// sub + item adds the item to the last submenu of the chain; sub + sub chains submenus (the
// entries of a menu bar); item + item chains entries.
TSubMenu& operator+(TSubMenu& s, TMenuItem& i);
TSubMenu& operator+(TSubMenu& s1, TSubMenu& s2);
TMenuItem& operator+(TMenuItem& i1, TMenuItem& i2);
