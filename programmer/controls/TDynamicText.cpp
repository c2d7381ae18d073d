#include "programmer/controls/TDynamicText.h"

#include <algorithm>
#include <cstring>
#include <vector>

TDynamicText::TDynamicText(const TRect& bounds, ushort aLength, ushort aHelpCtx)
    : TStaticText(bounds, ""), buffer_(new char[aLength == 0 ? 1 : aLength]), length_(aLength) {
    helpCtx = aHelpCtx;
    clear('\0');
}

TDynamicText::TDynamicText(const TDynamicText& other)
    : TStaticText(other), buffer_(new char[other.length_ == 0 ? 1 : other.length_]),
      length_(other.length_) {
    clear('\0');
    const char* src = other.buffer_.get();
    std::memcpy(buffer_.get(), src, ::strnlen(src, length_));
}

void TDynamicText::clear(char c) {
    std::memset(buffer_.get(), c, length_);
}

std::string TDynamicText::text() const {
    return std::string(buffer_.get(), ::strnlen(buffer_.get(), length_));
}

void TDynamicText::getText(char* dst) {
    const std::size_t n = ::strnlen(buffer_.get(), length_);
    std::memcpy(dst, buffer_.get(), n);
    std::memset(dst + n, 0, length_ - n + 1);
}

void TDynamicText::setText(const char* src) {
    const std::size_t n = ::strnlen(src, length_);
    clear('\0');
    std::memcpy(buffer_.get(), src, n);
    drawView();
}

void TDynamicText::draw() {
    std::vector<char> copy(static_cast<std::size_t>(length_) + 1);
    getText(copy.data());
    const char* s = copy.data();
    const int l = static_cast<int>(std::strlen(s));
    const int width = size.x;
    const uchar color = static_cast<uchar>(getColor(1));
    TDrawBuffer b;
    int p = 0;
    bool center = false;
    for (int y = 0; y < size.y; ++y) {
        b.moveChar(0, ' ', color, width);
        if (p < l) {
            if (s[p] == 3) {
                center = true;
                ++p;
            }
            // Whole words, each with the blanks before it, while they fit and no line feed
            // comes; a word wider than the view is cut at its width.
            const int start = p;
            int end = p;
            while (p < l && s[p] != '\n') {
                int q = p;
                while (q < l && s[q] == ' ') {
                    ++q;
                }
                while (q < l && s[q] != ' ' && s[q] != '\n') {
                    ++q;
                }
                if (q - start > width) {
                    end = end > start ? end : start + width;
                    p = end;
                    break;
                }
                end = p = q;
            }
            const int length = end - start;
            const int x = center ? (width - length) / 2 : 0;
            b.moveBuf(x, s + start, color, length);
            p = end;
            while (p < l && s[p] == ' ') {
                ++p;
            }
            if (p < l && s[p] == '\n') {
                center = false;
                ++p;
                if (p < l && s[p] == '\n') {
                    ++p;
                }
            }
        }
        writeLine(0, y, width, 1, b);
    }
}
