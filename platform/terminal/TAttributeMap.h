#pragma once

#include "platform/terminal/TCellStyle.h"

#include <cstdint>

// Turns PC attribute bytes (high nibble background, low nibble foreground, BIOS colour order
// where 1 is blue and 4 is red) into what a terminal with a given number of colours can show.
class TAttributeMap {
public:
    // A BIOS colour number (0 to 15) in the ANSI order: red and blue swap places.
    static int toAnsi(int biosColor);
    // colors as the screen driver reports it: 16 or more show every attribute; 8 show a
    // bright foreground as bold and lose the bright background; fewer (monochrome) show the
    // monochrome adapter's forms: a lit background as reverse, foreground 1 as underline,
    // the intensity bit as bold.
    static TCellStyle map(uint8_t attr, int colors);
};
