#pragma once

#include "programmer/codeplug/model/TPasswordScramble.h"
#include "programmer/codeplug/model/TTextField.h"

// The Pager Password: padded with blanks to its full length and stored scrambled.
class TScrambledTextField : public TTextField {
public:
    TScrambledTextField(uint16_t id, uint16_t byte, uint16_t width, const uint8_t* image)
        : TTextField(id, byte, width, image, '\0') {}

    TFieldKind kind() const override { return fkScrambledText; }

protected:
    char shown(uint8_t stored, std::size_t i) const override {
        return TPasswordScramble::unscrambleChar(static_cast<char>(stored), i);
    }
    uint8_t stored(char c, std::size_t i) const override {
        return static_cast<uint8_t>(TPasswordScramble::scrambleChar(c, i));
    }
    char padding() const override { return ' '; }
};
