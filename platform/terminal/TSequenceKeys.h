#pragma once

#include "platform/terminal/TControlSequence.h"

#include <cstdint>

// What a key's escape sequence means, in the forms xterm, tmux, screen, rxvt and the Linux
// console send: the modifiers are read from the sequence itself (CSI 1;5R is Ctrl-F3
// whatever the terminfo entry numbers it).
class TSequenceKeys {
public:
    // The BIOS key code and the TBiosKeys modifier bits; false when the sequence is no key
    // this decoder knows (mouse reports included). extraMods are held besides those the
    // sequence carries (Alt, when ESC came first).
    static bool toKey(const TControlSequence& seq, uint16_t& keyCode, unsigned& mods,
                      unsigned extraMods = 0);
};
