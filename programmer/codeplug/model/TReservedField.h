#pragma once

#include "programmer/codeplug/model/TFieldDescriptor.h"

// Bits that belong to no option: loaded and stored back as they are, never shown.
class TReservedField : public TFieldDescriptor {
public:
    TReservedField(uint16_t byte, uint16_t startBit, uint16_t width, const uint8_t* image)
        : TFieldDescriptor(0, byte, startBit, width, image) {}

    void get(void*, std::size_t) const override {}
    void set(const void*, std::size_t) override {}
    std::size_t dataSize() const override { return 0; }
    TFieldKind kind() const override { return fkReserved; }
};
