/*
 * Translates a parsed escape sequence into a key code and modifier bits. toKey branches on the
 * sequence type; ss3Key and csiKey then match the final byte through shared helpers and take most
 * codes from TBiosKeys. The modifiers must be complete before that lookup, because they select the
 * code. When the result is false, keyCode has not been written but mods may have changed, so both
 * are meaningful only after true.
 */
#include "platform/terminal/TSequenceKeys.h"

#include "platform/terminal/KeyCodes.h"
#include "platform/terminal/TBiosKeys.h"

namespace {

using Nav = TBiosKeys::Nav;

// Finals C and D are Right and Left, the reverse of the Nav order, so the key cannot be computed
// from the byte.
bool cursorKey(char final, Nav& key) {
    switch (final) {
    case 'A':
        key = Nav::Up;
        return true;
    case 'B':
        key = Nav::Down;
        return true;
    case 'C':
        key = Nav::Right;
        return true;
    case 'D':
        key = Nav::Left;
        return true;
    case 'H':
        key = Nav::Home;
        return true;
    case 'F':
        key = Nav::End;
        return true;
    default:
        return false;
    }
}

// Final bytes P to S: F1 to F4, or 0.
int pqrsKey(char final) {
    return final >= 'P' && final <= 'S' ? final - 'P' + 1 : 0;
}

// The number of a CSI n ~ key: an editing key or a function key with the Shift it implies.
bool tildeKey(int n, uint16_t& keyCode, unsigned& mods) {
    // Entry 0 is a filler that lets n index the table directly. Home (1, 7) and End (4, 8) appear
    // twice because terminals number them differently.
    static constexpr Nav editing[9] = {Nav::Home, Nav::Home, Nav::Ins,  Nav::Del, Nav::End,
                                       Nav::PgUp, Nav::PgDn, Nav::Home, Nav::End};
    if (n >= 1 && n <= 8) {
        keyCode = TBiosKeys::navigationKey(editing[n], mods);
        return true;
    }
    // 11 to 15 are F1 to F5 of rxvt and old xterms; 17 to 24 F6 to F12 everywhere; 25 to 34
    // are Shift-F3 to Shift-F10 of the Linux console and rxvt, whose Shift-F1 and Shift-F2
    // are F11 and F12.
    static constexpr struct {
        int first, last, fn;
        bool shift;
    } ranges[] = {{11, 15, 1, false}, {17, 21, 6, false}, {23, 24, 11, false},
                  {25, 26, 3, true},  {28, 29, 5, true},  {31, 34, 7, true}};
    int fn = 0;
    // The ranges do not overlap, so at most one row matches: 28 gives fn 5 with Shift. Numbers in
    // the gaps, such as 16, 22, 27 and 30, and the -1 of an empty parameter leave fn at 0.
    for (const auto& r : ranges) {
        if (n >= r.first && n <= r.last) {
            fn = r.fn + (n - r.first);
            if (r.shift) {
                mods |= TBiosKeys::ModShift;
            }
        }
    }
    if (fn == 0) {
        return false;
    }
    // The implied Shift is already in mods here. CSI 25 ; 5 ~ arrives with Ctrl, gains Shift, and
    // gives kb::CtrlF3 with both bits reported.
    keyCode = TBiosKeys::functionKey(fn, mods);
    return true;
}

// Reached only from ss3Key, since M and m after CSI end mouse reports. Modifiers do not alter
// these codes.
bool keypadKey(char final, uint16_t& keyCode) {
    switch (final) {
    case 'M':
        keyCode = kb::Enter;
        return true;
    case 'k':
        keyCode = kb::GrayPlus;
        return true;
    case 'm':
        keyCode = kb::GrayMinus;
        return true;
    case 'j':
        keyCode = '*';
        return true;
    case 'l':
        keyCode = ',';
        return true;
    case 'n':
        keyCode = '.';
        return true;
    case 'o':
        keyCode = '/';
        return true;
    case 'X':
        keyCode = '=';
        return true;
    default:
        if (final >= 'p' && final <= 'y') {
            // The finals p to y run parallel to the digits, so 's' gives '3'.
            keyCode = static_cast<uint16_t>('0' + (final - 'p'));
            return true;
        }
        return false;
    }
}

// rxvt's a to d: Shift-arrows after CSI, Ctrl-arrows after SS3.
bool rxvtArrow(char final, Nav& key) {
    static constexpr Nav arrows[4] = {Nav::Up, Nav::Down, Nav::Right, Nav::Left};
    if (final < 'a' || final > 'd') {
        return false;
    }
    key = arrows[final - 'a'];
    return true;
}

// Without parameters the index is -1, so param falls back to 1, which means no modifier. ESC O 5 P
// yields Ctrl and kb::CtrlF1.
bool ss3Key(const TControlSequence& seq, uint16_t& keyCode, unsigned& mods, unsigned extra) {
    // ESC O 2 P and ESC O 1 ; 2 P both carry the modifier last.
    mods = TBiosKeys::fromParameter(seq.param(seq.count - 1, 1)) | extra;
    Nav nav;
    if (cursorKey(seq.final, nav)) {
        keyCode = TBiosKeys::navigationKey(nav, mods);
        return true;
    }
    if (int fn = pqrsKey(seq.final)) {
        keyCode = TBiosKeys::functionKey(fn, mods);
        return true;
    }
    if (rxvtArrow(seq.final, nav)) {
        mods |= TBiosKeys::ModCtrl;
        keyCode = TBiosKeys::navigationKey(nav, mods);
        return true;
    }
    return keypadKey(seq.final, keyCode);
}

bool csiKey(const TControlSequence& seq, uint16_t& keyCode, unsigned& mods, unsigned extra) {
    // A prefix marks a mouse report or a terminal's reply, which must not pass for a key with the
    // same final byte.
    if (seq.prefix != 0 || seq.intermediate != 0) {
        return false;
    }
    // CSI 1 ; m A carries the modifier second; CSI m A (old xterms) first.
    const int modParam = seq.count >= 2 ? seq.param(1, 1) : seq.param(0, 1);
    Nav nav;
    // CSI 1 ; 5 A and CSI 5 A both reach this point with modParam 5, so both give Ctrl-Up, 0x8D00.
    if (cursorKey(seq.final, nav)) {
        mods = TBiosKeys::fromParameter(modParam) | extra;
        keyCode = TBiosKeys::navigationKey(nav, mods);
        return true;
    }
    if (int fn = pqrsKey(seq.final)) {
        mods = TBiosKeys::fromParameter(modParam) | extra;
        keyCode = TBiosKeys::functionKey(fn, mods);
        return true;
    }
    if (rxvtArrow(seq.final, nav)) {
        mods = TBiosKeys::ModShift | extra;
        keyCode = TBiosKeys::navigationKey(nav, mods);
        return true;
    }
    switch (seq.final) {
    case 'Z':
        // Back-tab implies Shift even without a parameter. Further modifiers show only in mods, as
        // the code stays the same.
        mods = TBiosKeys::ModShift | TBiosKeys::fromParameter(seq.param(1, 1)) | extra;
        keyCode = kb::ShiftTab;
        return true;
    // In the four finals from here on, the number names the key and the final byte may itself hold
    // modifiers, as rxvt sends them: CSI 3 ^ is Ctrl-Del.
    case '~':
        mods = 0;
        break;
    case '$':
        mods = TBiosKeys::ModShift;
        break;
    case '^':
        mods = TBiosKeys::ModCtrl;
        break;
    case '@':
        mods = TBiosKeys::ModCtrl | TBiosKeys::ModShift;
        break;
    default:
        return false;
    }
    // Without this test CSI 3 ; 5 ; 1 ~ would be read as Ctrl-Del, its third parameter ignored.
    if (seq.count > 2) {
        return false;
    }
    // Modifiers from the final byte, the second parameter and the caller are merged, so CSI 3 ; 5
    // ~ gives the same kb::CtrlDel as CSI 3 ^.
    mods |= TBiosKeys::fromParameter(seq.param(1, 1)) | extra;
    return tildeKey(seq.param(0, -1), keyCode, mods);
}

} // namespace

bool TSequenceKeys::toKey(const TControlSequence& seq, uint16_t& keyCode, unsigned& mods,
                          unsigned extraMods) {
    // The Linux console form has no modifier field, so this is its whole mask. The two helpers
    // build their own and add extraMods to it.
    mods = extraMods;
    switch (seq.type) {
    case TControlSequence::Type::LinuxFn:
        if (seq.final < 'A' || seq.final > 'E') {
            return false;
        }
        keyCode = TBiosKeys::functionKey(seq.final - 'A' + 1, mods);
        return true;
    case TControlSequence::Type::Ss3:
        return seq.prefix == 0 && seq.intermediate == 0 && ss3Key(seq, keyCode, mods, extraMods);
    case TControlSequence::Type::Csi:
        return csiKey(seq, keyCode, mods, extraMods);
    case TControlSequence::Type::X10Mouse:
        return false;
    }
    return false;
}
