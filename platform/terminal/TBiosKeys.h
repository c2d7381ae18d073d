#pragma once

#include <cstdint>

// The key codes a PC BIOS gives for a key with modifiers held. Terminals report modifiers as
// bits; the framework compares BIOS codes (Shift-F4 is 0x5700, Alt-F is 0x2100).
class TBiosKeys {
public:
    // Modifier bits, as the xterm modifier parameter carries them (parameter - 1).
    enum : unsigned { ModShift = 1, ModAlt = 2, ModCtrl = 4, ModMeta = 8 };
    enum class Nav : uint8_t { Up, Down, Left, Right, Home, End, PgUp, PgDn, Ins, Del };

    // F1 to F12: the Alt form wins over Ctrl, Ctrl over Shift. 0 for n outside 1..12.
    static uint16_t functionKey(int n, unsigned mods);
    // Arrows and the six editing keys. Shift alone keeps the plain code (the shift state says
    // it), except Shift-Ins and Shift-Del, which the BIOS codes of their own.
    static uint16_t navigationKey(Nav key, unsigned mods);
    // Alt with a letter, digit or one of the keys the BIOS has an Alt code for; 0 when none.
    // Upper-case letters give the same code as lower-case ones.
    static uint16_t altKey(uint8_t ch);
    // The kb:: shift-state bits for modifier bits (Meta counts as Alt).
    static uint8_t shiftState(unsigned mods);
    // Modifier bits from an xterm modifier parameter (2 Shift, 3 Alt, 5 Ctrl, ...); a
    // missing or out-of-range parameter means none.
    static unsigned fromParameter(int param);
};
