#pragma once

#include "programmer/codeplug/model/TTextField.h"

// The Display Entry: one display code per byte, 0 to 9 for the digits, 12 for a blank and 13
// for a dash. The bytes after the end of a text hold blanks.
class TDigitTextField : public TTextField {
public:
    static constexpr uint8_t blankCode = 12;
    static constexpr uint8_t dashCode = 13;

    TDigitTextField(uint16_t id, uint16_t byte, uint16_t width, const uint8_t* image)
        : TTextField(id, byte, width, image, '\0') {}

    TFieldKind kind() const override { return fkDisplayCodes; }

protected:
    // Codes other than 12 and 13 show as '0' + code, taken modulo 256 as a character.
    char shown(uint8_t code, std::size_t) const override {
        return code == blankCode  ? ' '
               : code == dashCode ? '-'
                                  : static_cast<char>((code + '0') & 0xFF);
    }
    uint8_t stored(char c, std::size_t) const override {
        return c == ' '   ? blankCode
               : c == '-' ? dashCode
                          : static_cast<uint8_t>((static_cast<unsigned char>(c) - '0') & 0xFF);
    }
    char padding() const override { return ' '; }
};
