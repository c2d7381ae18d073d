/*
 * Translates PC attribute bytes into terminal styles, giving up colour detail as the terminal's
 * colour count falls.
 */
#include "platform/terminal/TAttributeMap.h"

int TAttributeMap::toAnsi(int biosColor) {
    // Bits 1 and 3 stay, bits 0 and 2 trade places: 1 becomes 4, 12 becomes 9.
    return (biosColor & 0x0A) | ((biosColor & 0x01) << 2) | ((biosColor & 0x04) >> 2);
}

TCellStyle TAttributeMap::map(uint8_t attr, int colors) {
    const int fore = attr & 0x0F;
    const int back = attr >> 4;
    TCellStyle style;
    if (colors >= 16) {
        style.fg = toAnsi(fore);
        style.bg = toAnsi(back);
    } else if (colors >= 8) {
        style.fg = toAnsi(fore & 0x07);
        style.bg = toAnsi(back & 0x07);
        style.bold = (fore & 0x08) != 0;
    } else {
        style.bold = (fore & 0x08) != 0;
        style.reverse = (back & 0x07) != 0;
        // Reverse wins over underline: 0x01 is underlined, 0x71 only reversed.
        style.underline = !style.reverse && (fore & 0x07) == 1;
    }
    return style;
}
