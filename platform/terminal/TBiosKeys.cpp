/*
 * Finds the 16-bit code for a key and its modifiers in constant tables and one switch. It keeps no
 * state, so calls may come in any order. A mask, taken from fromParameter or built by the caller,
 * picks one code per key, because Alt or Meta is tested first, then Ctrl, then Shift. The code
 * therefore shows just the strongest modifier, and shiftState reports the full set beside it. A
 * result of 0 means that no code exists.
 */
#include "platform/terminal/TBiosKeys.h"

#include "platform/terminal/KeyCodes.h"

namespace {

// The four function key tables share the index n - 1, so each must list F1 to F12 in the same
// order.
constexpr uint16_t plainF[12] = {kb::F1, kb::F2, kb::F3, kb::F4,  kb::F5,  kb::F6,
                                 kb::F7, kb::F8, kb::F9, kb::F10, kb::F11, kb::F12};
constexpr uint16_t shiftF[12] = {kb::ShiftF1, kb::ShiftF2,  kb::ShiftF3,  kb::ShiftF4,
                                 kb::ShiftF5, kb::ShiftF6,  kb::ShiftF7,  kb::ShiftF8,
                                 kb::ShiftF9, kb::ShiftF10, kb::ShiftF11, kb::ShiftF12};
constexpr uint16_t ctrlF[12] = {kb::CtrlF1, kb::CtrlF2,  kb::CtrlF3,  kb::CtrlF4,
                                kb::CtrlF5, kb::CtrlF6,  kb::CtrlF7,  kb::CtrlF8,
                                kb::CtrlF9, kb::CtrlF10, kb::CtrlF11, kb::CtrlF12};
constexpr uint16_t altF[12] = {kb::AltF1, kb::AltF2, kb::AltF3, kb::AltF4,  kb::AltF5,  kb::AltF6,
                               kb::AltF7, kb::AltF8, kb::AltF9, kb::AltF10, kb::AltF11, kb::AltF12};

struct NavCodes {
    uint16_t plain, shift, ctrl, alt;
};
// In the order of TBiosKeys::Nav. The enhanced keyboard's codes where the framework has no
// name for them (Ctrl-Up 0x8D00, Alt-Up 0x9800, ...).
constexpr NavCodes navCodes[10] = {
    {kb::Up, kb::Up, 0x8D00, 0x9800},
    {kb::Down, kb::Down, 0x9100, 0xA000},
    {kb::Left, kb::Left, kb::CtrlLeft, 0x9B00},
    {kb::Right, kb::Right, kb::CtrlRight, 0x9D00},
    {kb::Home, kb::Home, kb::CtrlHome, 0x9700},
    {kb::End, kb::End, kb::CtrlEnd, 0x9F00},
    {kb::PgUp, kb::PgUp, kb::CtrlPgUp, 0x9900},
    {kb::PgDn, kb::PgDn, kb::CtrlPgDn, 0xA100},
    {kb::Ins, kb::ShiftIns, kb::CtrlIns, 0xA200},
    {kb::Del, kb::ShiftDel, kb::CtrlDel, 0xA300},
};

// Alt with a letter: the scan code of the letter's key, in the order a to z.
constexpr uint16_t altLetters[26] = {
    kb::AltA, kb::AltB, kb::AltC, kb::AltD, kb::AltE, kb::AltF, kb::AltG, kb::AltH, kb::AltI,
    kb::AltJ, kb::AltK, kb::AltL, kb::AltM, kb::AltN, kb::AltO, kb::AltP, kb::AltQ, kb::AltR,
    kb::AltS, kb::AltT, kb::AltU, kb::AltV, kb::AltW, kb::AltX, kb::AltY, kb::AltZ,
};

} // namespace

uint16_t TBiosKeys::functionKey(int n, unsigned mods) {
    // This check also keeps n - 1 inside the twelve entries of each table.
    if (n < 1 || n > 12) {
        return 0;
    }
    if (mods & (ModAlt | ModMeta)) {
        return altF[n - 1];
    }
    // With mods 5 (Shift and Ctrl) and n 4, the Alt test fails and this one returns ctrlF[3],
    // which is kb::CtrlF4.
    if (mods & ModCtrl) {
        return ctrlF[n - 1];
    }
    if (mods & ModShift) {
        return shiftF[n - 1];
    }
    return plainF[n - 1];
}

uint16_t TBiosKeys::navigationKey(Nav key, unsigned mods) {
    // The enumerator is the row index and is not range-checked, so a new Nav value needs a row at
    // the same position.
    const NavCodes& codes = navCodes[static_cast<int>(key)];
    if (mods & (ModAlt | ModMeta)) {
        return codes.alt;
    }
    if (mods & ModCtrl) {
        return codes.ctrl;
    }
    if (mods & ModShift) {
        return codes.shift;
    }
    return codes.plain;
}

uint16_t TBiosKeys::altKey(uint8_t ch) {
    if (ch >= 'a' && ch <= 'z') {
        return altLetters[ch - 'a'];
    }
    if (ch >= 'A' && ch <= 'Z') {
        return altLetters[ch - 'A'];
    }
    if (ch >= '1' && ch <= '9') {
        // The scan code sits in the high byte and rises by one per digit key, so '3' gives
        // kb::Alt1 + 0x0200. '0' has its own case: it comes before '1' in ASCII, but its key
        // follows '9'.
        return static_cast<uint16_t>(kb::Alt1 + (ch - '1') * 0x0100);
    }
    switch (ch) {
    case '0':
        return kb::Alt0;
    case '-':
        return kb::AltMinus;
    case '=':
        return kb::AltEqual;
    case ' ':
        return kb::AltSpace;
    case '[':
        return 0x1A00;
    case ']':
        return 0x1B00;
    case ';':
        return 0x2700;
    case '\'':
        return 0x2800;
    case '`':
        return 0x2900;
    case '\\':
        return 0x2B00;
    case ',':
        return 0x3300;
    case '.':
        return 0x3400;
    case '/':
        return 0x3500;
    // Terminals differ in which of these two bytes Backspace sends, so both give one code.
    case 0x08:
    case 0x7F:
        return 0x0E00; // Alt-Backspace
    case 0x09:
        return 0xA500; // Alt-Tab
    case 0x0D:
        return 0x1C00; // Alt-Enter
    case 0x1B:
        return 0x0100; // Alt-Esc
    default:
        return 0;
    }
}

uint8_t TBiosKeys::shiftState(unsigned mods) {
    uint8_t state = 0;
    // Unlike the key codes, these bits add up: mods 6 sets both kb::AltShift and kb::CtrlShift.
    if (mods & ModShift) {
        state |= kb::Shift;
    }
    if (mods & ModCtrl) {
        state |= kb::CtrlShift;
    }
    if (mods & (ModAlt | ModMeta)) {
        state |= kb::AltShift;
    }
    return state;
}

unsigned TBiosKeys::fromParameter(int param) {
    // The highest value, 16, stands for all four bits (15); 6 gives 5, Shift with Ctrl.
    if (param < 2 || param > 16) {
        return 0;
    }
    return static_cast<unsigned>(param - 1);
}
