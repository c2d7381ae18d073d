#pragma once

#include "programmer/codeplug/model/TChoiceField.h"

// A choice whose stored values skip 1: index 0 is stored as 0, any other index as index + 1.
// A stored 1 reads as the first item, like 0.
class TGapChoiceField : public TChoiceField {
public:
    using TChoiceField::TChoiceField;

    TFieldKind kind() const override { return fkIndexWithGap; }

protected:
    uint16_t indexOf(uint8_t stored) const override {
        return stored == 0 ? 0 : static_cast<uint16_t>(stored - 1);
    }
    uint8_t storedOf(uint16_t index) const override {
        return index == 0 ? 0 : static_cast<uint8_t>(index + 1u);
    }
};
