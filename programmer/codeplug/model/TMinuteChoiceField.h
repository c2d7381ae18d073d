#pragma once

#include "programmer/codeplug/model/TChoiceField.h"

// A choice stored in minutes: index times 60.
class TMinuteChoiceField : public TChoiceField {
public:
    using TChoiceField::TChoiceField;

    TFieldKind kind() const override { return fkIndexTimes60; }

protected:
    uint16_t indexOf(uint8_t stored) const override { return stored / 60; }
    uint8_t storedOf(uint16_t index) const override { return static_cast<uint8_t>(60u * index); }
};
