/*
 * Fills a 256-entry table in the constructor, so that each later lookup is only an index.
 */
#include "platform/terminal/ncurses/TGlyphBytes.h"

#include "platform/terminal/TCodePage437.h"

#include <climits>
#include <cwchar>

TGlyphBytes::TGlyphBytes() {
    for (int b = 0; b < 256; ++b) {
        const auto ch = static_cast<uint8_t>(b);
        const auto glyph = static_cast<wchar_t>(TCodePage437::toUnicode(ch));
        char buffer[MB_LEN_MAX];
        std::mbstate_t state{};
        size_t n =
            wcwidth(glyph) == 1 ? std::wcrtomb(buffer, glyph, &state) : static_cast<size_t>(-1);
        // A glyph that is not one cell wide arrives here with the same -1 that wcrtomb gives for
        // one it cannot encode, so both become one ASCII byte.
        if (n == static_cast<size_t>(-1) || n == 0 || n > bytes_[ch].size()) {
            buffer[0] = TCodePage437::toAscii(ch);
            n = 1;
        }
        for (size_t i = 0; i < n; ++i) {
            bytes_[ch][i] = buffer[i];
        }
        lengths_[ch] = static_cast<uint8_t>(n);
    }
}
