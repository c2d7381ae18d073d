#pragma once

#include "programmer/codeplug/model/TFlagField.h"

// A check box item stored inverted: bit 0 of the field is 0 when the option is on.
class TInvertedFlagField : public TFlagField {
public:
    using TFlagField::TFlagField;

    TFieldKind kind() const override { return fkInvertedFlag; }

protected:
    bool isOn(bool bit) const override { return !bit; }
};
