#pragma once

#include "programmer/codeplug/model/TChoiceField.h"

// A choice stored as index + 1; a stored 0 chooses no item.
class TOneBasedChoiceField : public TChoiceField {
public:
    using TChoiceField::TChoiceField;

    TFieldKind kind() const override { return fkIndexPlusOne; }

protected:
    uint16_t indexOf(uint8_t stored) const override { return static_cast<uint16_t>(stored - 1); }
    uint8_t storedOf(uint16_t index) const override { return static_cast<uint8_t>(index + 1u); }
};
