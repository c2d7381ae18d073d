#include "programmer/help/TTextLinesScroller.h"

#include "platform/views/TDrawBuffer.h"

#include <algorithm>
#include <cstring>
#include <new>

TTextLinesScroller::TTextLinesScroller(const TRect& bounds, TScrollBar* aHScrollBar,
                                       TScrollBar* aVScrollBar, int maxWidth, int minLines)
    : TScroller(bounds, aHScrollBar, aVScrollBar), lines_(new (std::nothrow) TLine[maxLines]()),
      maxWidth_(std::clamp(maxWidth, 0, bufferWidth - 1)),
      minLines_(std::clamp(minLines, 1, maxLines)) {
    growMode = gfGrowHiX | gfGrowHiY;
    setLimit(maxWidth_, maxLines);
}

void TTextLinesScroller::setLine(const char* text, int i) {
    if (!lines_ || i < 0 || i >= maxLines) {
        return;
    }
    TLine& l = lines_[i];
    l.fill('\0');
    if (text != nullptr) {
        // maxWidth_ is at most 75 and the line was just zeroed, so the last of its 76 bytes stays
        // a terminator for draw.
        std::memcpy(l.data(), text, ::strnlen(text, static_cast<std::size_t>(maxWidth_)));
    }
}

void TTextLinesScroller::clearAll() {
    if (lines_) {
        for (int i = 0; i < maxLines; ++i) {
            lines_[i].fill('\0');
        }
    }
}

void TTextLinesScroller::setLineCount(int n) {
    setLimit(maxWidth_, std::clamp(n, minLines_, maxLines));
}

const char* TTextLinesScroller::line(int i) const {
    return lines_ && i >= 0 && i < maxLines ? lines_[i].data() : "";
}

bool TTextLinesScroller::valid(ushort) {
    return lines_ != nullptr;
}

void TTextLinesScroller::draw() {
    const auto color = static_cast<uchar>(getColor(1));
    for (int r = 0; r < size.y; ++r) {
        TDrawBuffer b;
        b.moveChar(0, ' ', color, size.x);
        const char* text = line(delta.y + r);
        const int length = static_cast<int>(std::strlen(text));
        if (delta.x >= 0 && length > delta.x) {
            b.moveBuf(0, text + delta.x, color, std::min(length - delta.x, size.x));
        }
        writeLine(0, r, size.x, 1, b);
    }
}
