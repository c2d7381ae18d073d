#pragma once

#include <cstdint>

// The PC character set (code page 437) as Unicode. Every byte has a glyph, the control range
// included (0x18 is an up arrow, 0x11 a left-pointing triangle), because the screen shows the
// bytes as the video card did; byte 0 shows as a blank.
class TCodePage437 {
public:
    static char32_t toUnicode(uint8_t ch);
    // The byte whose glyph is cp, or -1 when the code page has none. ASCII maps to itself.
    static int fromUnicode(char32_t cp);
    // A plain ASCII stand-in for terminals that cannot show the glyph (box corners as '+').
    static char toAscii(uint8_t ch);
};
