#pragma once

#include "programmer/codeplug/model/TNumberField.h"

// A number shown one higher than it is stored: the byte holds the limited number - 1.
class TOneBasedNumberField : public TNumberField {
public:
    using TNumberField::TNumberField;

    // Text: the stored byte + 1, "1" to "256".
    void get(void* data, std::size_t room) const override;
    void set(const void* data, std::size_t room) override;
    TFieldKind kind() const override { return fkNumberMinusOne; }
};
