#include "programmer/shell/views/TTitleView.h"

#include "platform/views/TDrawBuffer.h"

#include <algorithm>

TTitleView::TTitleView(const TRect& bounds, const char* aText) : TView(bounds) {
    const std::string_view text = aText != nullptr ? aText : "";
    text_ = text.substr(0, maxLength);
    growMode = gfGrowHiX;
}

void TTitleView::draw() {
    TDrawBuffer b;
    const ushort colors = getColor(0x0201);
    b.moveChar(0, ' ', static_cast<uchar>(colors), size.x);
    const int x = std::max(0, (size.x - static_cast<int>(text_.size())) / 2);
    b.moveCStr(x, text_.c_str(), colors);
    writeLine(0, 0, size.x, 1, b);
}

TPalette& TTitleView::getPalette() const {
    static TPalette palette("\x08", 1);
    return palette;
}
