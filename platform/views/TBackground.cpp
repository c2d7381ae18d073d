/*
 * Fills the view by building one row of the pattern and having writeLine repeat it on size.y
 * lines; the grow mode follows the owner's lower right corner.
 */
#include "platform/views/TBackground.h"

#include "platform/views/Palettes.h"

TBackground::TBackground(const TRect& bounds, char aPattern) : TView(bounds), pattern(aPattern) {
    growMode = gfGrowHiX | gfGrowHiY;
}

void TBackground::draw() {
    TDrawBuffer b;
    b.moveChar(0, pattern, static_cast<uchar>(getColor(0x01)), size.x);
    writeLine(0, 0, size.x, size.y, b);
}

TPalette& TBackground::getPalette() const {
    static TPalette palette(cpBackground, sizeof(cpBackground) - 1);
    return palette;
}
