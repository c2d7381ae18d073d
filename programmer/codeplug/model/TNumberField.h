#pragma once

#include "programmer/codeplug/model/TFieldDescriptor.h"

// A number typed in decimal and stored as a byte, limited to minimum..maximum. Subclasses
// store it in other forms.
class TNumberField : public TFieldDescriptor {
public:
    TNumberField(uint16_t id, uint16_t byte, uint16_t startBit, uint16_t width,
                 const uint8_t* image, uint32_t minimum, uint32_t maximum)
        : TFieldDescriptor(id, byte, startBit, width, image), minimum_(minimum), maximum_(maximum) {
    }

    // Text: the stored byte in decimal, "0" to "255" (4 bytes with the terminator).
    void get(void* data, std::size_t room) const override;
    // Text converted (decimalLong), limited, low byte stored, then propagate.
    void set(const void* data, std::size_t room) override;
    std::size_t dataSize() const override { return 4; }
    TFieldKind kind() const override { return fkByteNumber; }

    // Brings the value into range and sets the out-of-range flag when it had to. The
    // comparisons are unsigned 32-bit, so a negative number counts as a very large one.
    virtual uint32_t limit(uint32_t value);

    uint8_t radix() const { return 10; }
    uint32_t minimum() const { return minimum_; }
    uint32_t maximum() const { return maximum_; }

protected:
    // The typed text as a number, before limiting.
    static uint32_t parse(const void* data, std::size_t room);
    // Writes a number in decimal as the control's text.
    static void putNumber(void* data, std::size_t room, long number);

private:
    uint32_t minimum_;
    uint32_t maximum_;
};
