#pragma once

#include "programmer/codeplug/model/TFieldDescriptor.h"

// One check box item: bit 0 of the field is 1 when the option is on. It touches only its own
// item mask in the cluster word, so the items of one cluster fill the same word in turn.
class TFlagField : public TFieldDescriptor {
public:
    TFlagField(uint16_t id, uint16_t byte, uint16_t startBit, const uint8_t* image)
        : TFieldDescriptor(id, byte, startBit, 1, image) {}

    void get(void* data, std::size_t room) const override;
    void set(const void* data, std::size_t room) override;
    std::size_t dataSize() const override { return 2; }
    TFieldKind kind() const override { return fkFlag; }

protected:
    // Whether the option is on, given the stored bit.
    virtual bool isOn(bool bit) const { return bit; }
};
