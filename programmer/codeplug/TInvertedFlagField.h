#pragma once

#include "programmer/codeplug/TFlagField.h"

// A check box item stored inverted: bit 0 of the field is 0 when the option is on.
class TInvertedFlagField : public TFlagField {
public:
    using TFlagField::TFlagField;

    uint8_t kind() const override { return 16; }

protected:
    bool isOn(bool bit) const override { return !bit; }
};
