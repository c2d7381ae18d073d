#pragma once

#include "programmer/codeplug/model/TChoiceField.h"

// A choice stored in units of 48 (index 0 as 50): a stored byte b reads as b / 48 - 1, so a
// value below 48 chooses no item and 240 to 255 read as index 4.
class TScaledChoiceField : public TChoiceField {
public:
    using TChoiceField::TChoiceField;

    TFieldKind kind() const override { return fkIndexScaledBy48; }

protected:
    uint16_t indexOf(uint8_t stored) const override {
        return static_cast<uint16_t>(stored / 48 - 1);
    }
    uint8_t storedOf(uint16_t index) const override {
        return index == 0 ? 50 : static_cast<uint8_t>(48u * index + 48u);
    }
};
