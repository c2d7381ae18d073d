/*
 * Wraps a text into rows and draws them, centred where asked. draw() fetches the text through
 * getText into a fixed buffer and hands it to drawText. Both drawText and rowCount step through
 * the text with nextRow, so the counted height follows the same wrapping as the drawing.
 */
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
    // With the terminator this fills at most the 256 bytes draw() provides; an override must keep
    // to that limit too.
    size_t n = std::min<size_t>(text.size(), 255);
    std::memcpy(s, text.data(), n);
    s[n] = '\0';
}

void TStaticText::draw() {
    char s[256];
    getText(s);
    drawText(s, static_cast<int>(std::strlen(s)));
}

namespace {

// One row of a wrapped text from position p on: its characters are s[start, end), centred
// or not; p moves on to the next row's text. The row is empty once p has reached l.
struct TTextRow {
    int start = 0;
    int end = 0;
    bool center = false;
};

TTextRow nextRow(const char* s, int l, int width, int& p, bool& center) {
    TTextRow row;
    if (p >= l) {
        return row;
    }
    if (s[p] == 3) {
        center = true;
        ++p;
    }
    const int i = p;
    int j;
    // Takes one word per pass, with j marking where the previous word ended. For "hello big world"
    // in 10 columns, p runs to 15 and falls back to j = 9, giving "hello big" and then "world".
    do {
        j = p;
        while (p < l && s[p] == ' ') {
            ++p;
        }
        while (p < l && s[p] != ' ' && s[p] != '\n') {
            ++p;
        }
    } while (p < l && p < i + width && s[p] != '\n');
    if (p > i + width) {
        // A single word wider than the row has no earlier break and is cut at the width: 12
        // letters in 10 columns give rows of 10 and 2.
        p = j > i ? j : i + width;
    }
    row = {i, p, center};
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
    return row;
}

} // namespace

void TStaticText::drawText(const char* s, int l) {
    auto color = static_cast<uchar>(getColor(1));
    TDrawBuffer b;
    int p = 0;
    bool center = false;
    for (int y = 0; y < size.y; ++y) {
        // Blanks the whole row first, so that rows after the end of the text are cleared too.
        b.moveChar(0, ' ', color, size.x);
        if (p < l) {
            const TTextRow row = nextRow(s, l, size.x, p, center);
            const int x = row.center ? (size.x - row.end + row.start) / 2 : 0;
            b.moveBuf(x, &s[row.start], color, row.end - row.start);
        }
        writeLine(0, y, size.x, 1, b);
    }
}

int TStaticText::rowCount(std::string_view text, int width) {
    const int l = static_cast<int>(std::min<std::size_t>(text.size(), 255));
    int p = 0;
    bool center = false;
    int rows = 0;
    // Without the width check, a width of 0 would never move p past a word and the loop would not
    // end.
    while (p < l && width > 0) {
        nextRow(text.data(), l, width, p, center);
        ++rows;
    }
    return rows;
}
