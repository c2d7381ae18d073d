#pragma once

#include "programmer/codeplug/model/TNumberField.h"

// A pager address (Code A, Code B): two big-endian codewords in 8 bytes. Short addresses run
// minimum..maximum, long ones longMinimum..longMaximum.
//
// Dependents: 0 is the field's long-address flag; when there are three, 1 is the other
// address and 2 the flag "long, and codeword 1 equals the other address's codeword 1".
class TAddressField : public TNumberField {
public:
    TAddressField(uint16_t id, uint16_t byte, uint16_t startBit, uint16_t width,
                  const uint8_t* image, uint32_t minimum, uint32_t maximum, uint32_t longMinimum,
                  uint32_t longMaximum)
        : TNumberField(id, byte, startBit, width, image, minimum, maximum),
          longMinimum_(longMinimum), longMaximum_(longMaximum) {}

    // Text: the capcode, "%07ld" for a short address and "%09ld" for a long one. Any image
    // gives at most 11 characters ("-2147483648"), so 12 bytes with the terminator.
    void get(void* data, std::size_t room) const override;
    // Text converted, limited, encoded, then propagate.
    void set(const void* data, std::size_t room) override;
    std::size_t dataSize() const override { return 12; }
    TFieldKind kind() const override { return fkAddressCodewords; }

    // A value at or above the long minimum is a long address and is capped at the long
    // maximum; any other is brought into the short range. All comparisons unsigned.
    uint32_t limit(uint32_t value) override;
    // Sets the dependent flags from the codewords.
    void propagate() override;

    uint32_t longMinimum() const { return longMinimum_; }
    uint32_t longMaximum() const { return longMaximum_; }

    uint32_t codeword1() const { return bigEndianWord(0); }
    uint32_t codeword2() const { return bigEndianWord(4); }
    bool isLong() const { return codeword2() != 0; }
    // The capcode as the image holds it (signed, as it is shown).
    int32_t capcode() const;

private:
    uint32_t bigEndianWord(uint16_t offset) const;

    uint32_t longMinimum_;
    uint32_t longMaximum_;
};
