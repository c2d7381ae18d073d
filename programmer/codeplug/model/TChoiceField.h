#pragma once

#include "programmer/codeplug/model/TFieldDescriptor.h"

// A radio button cluster: the field holds the index of the chosen item. Subclasses store the
// index in other forms; only the field's width reaches the image, so a 1-bit choice keeps only
// bit 0 of the index. The cluster word is written whole.
class TChoiceField : public TFieldDescriptor {
public:
    TChoiceField(uint16_t id, uint16_t byte, uint16_t startBit, uint16_t width,
                 const uint8_t* image)
        : TFieldDescriptor(id, byte, startBit, width, image) {}

    void get(void* data, std::size_t room) const override;
    void set(const void* data, std::size_t room) override;
    std::size_t dataSize() const override { return 2; }
    TFieldKind kind() const override { return fkIndex; }

protected:
    // The index shown for a stored byte (0xFFFF: no item chosen), and the byte stored for an
    // index (its low 8 bits).
    virtual uint16_t indexOf(uint8_t stored) const { return stored; }
    virtual uint8_t storedOf(uint16_t index) const { return static_cast<uint8_t>(index); }
};
