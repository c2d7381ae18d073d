#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// The bytes that show each code page 437 character in the locale's encoding (UTF-8 in a
// UTF-8 locale): its Unicode glyph where the locale can show it in one cell, otherwise its
// ASCII stand-in ('+' for a box corner, '#' for a block). Worked out once, after setlocale.
class TGlyphBytes {
public:
    TGlyphBytes();
    std::string_view operator[](uint8_t ch) const {
        return std::string_view(bytes_[ch].data(), lengths_[ch]);
    }

private:
    std::array<std::array<char, 8>, 256> bytes_{};
    std::array<uint8_t, 256> lengths_{};
};
