#include "platform/views/TStaticText.h"

#include "platform/views/Palettes.h"

#include <algorithm>
#include <cstring>

TStaticText::TStaticText(const TRect& bounds, const char* aText)
    : TView(bounds), text(aText != nullptr ? aText : "") {
    growMode |= gfFixed;
}

TPalette& TStaticText::getPalette() const {
    static TPalette palette(cpStaticText, sizeof(cpStaticText) - 1);
    return palette;
}

void TStaticText::getText(char* s) {
    size_t n = std::min<size_t>(text.size(), 255);
    std::memcpy(s, text.data(), n);
    s[n] = '\0';
}

void TStaticText::draw() {
    char s[256];
    getText(s);
    drawText(s, static_cast<int>(std::strlen(s)));
}

void TStaticText::drawText(const char* s, int l) {
    uchar color = static_cast<uchar>(getColor(1));
    TDrawBuffer b;
    int p = 0;
    bool center = false;
    for (int y = 0; y < size.y; ++y) {
        b.moveChar(0, ' ', color, size.x);
        if (p < l) {
            if (s[p] == 3) {
                center = true;
                ++p;
            }
            int i = p;
            int j;
            do {
                j = p;
                while (p < l && s[p] == ' ') {
                    ++p;
                }
                while (p < l && s[p] != ' ' && s[p] != '\n') {
                    ++p;
                }
            } while (p < l && p < i + size.x && s[p] != '\n');
            if (p > i + size.x) {
                p = j > i ? j : i + size.x;
            }
            int x = center ? (size.x - p + i) / 2 : 0;
            b.moveBuf(x, &s[i], color, p - i);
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
        writeLine(0, y, size.x, 1, b);
    }
}
