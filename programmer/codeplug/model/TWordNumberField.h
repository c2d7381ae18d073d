#pragma once

#include "programmer/codeplug/model/TNumberField.h"

// An 11-bit number in the upper bits of a big-endian 16-bit word: word = number x 32. A write
// therefore clears the low 5 bits of the second byte.
class TWordNumberField : public TNumberField {
public:
    using TNumberField::TNumberField;

    // Text: the number in decimal, "0" to "2047".
    void get(void* data, std::size_t room) const override;
    // Converted, limited and stored; it has no dependents to bring up to date.
    void set(const void* data, std::size_t room) override;
    std::size_t dataSize() const override { return 5; }
    TFieldKind kind() const override { return fkNumberTimes32Word; }
};
