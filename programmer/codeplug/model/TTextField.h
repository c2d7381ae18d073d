#pragma once

#include "programmer/codeplug/model/TFieldDescriptor.h"

// A text of length() characters, one per byte, padded with the fill character. Subclasses
// store the characters in other forms.
class TTextField : public TFieldDescriptor {
public:
    TTextField(uint16_t id, uint16_t byte, uint16_t width, const uint8_t* image, char fill)
        : TFieldDescriptor(id, byte, 0, width, image), fill_(fill) {}

    // Text: the stored bytes as they are, fill characters included, then a terminator.
    void get(void* data, std::size_t room) const override;
    // At most length() characters are copied; the rest of the field takes the fill character.
    void set(const void* data, std::size_t room) override;
    std::size_t dataSize() const override { return length() + 1u; }
    TFieldKind kind() const override { return fkText; }

    uint16_t length() const { return static_cast<uint16_t>(width() / 8u); }
    char fill() const { return fill_; }

protected:
    // The character shown for stored byte i, and the byte stored for character c at i.
    virtual char shown(uint8_t stored, std::size_t) const { return static_cast<char>(stored); }
    virtual uint8_t stored(char c, std::size_t) const { return static_cast<uint8_t>(c); }
    // The character that stands for "nothing typed here" before it is stored.
    virtual char padding() const { return fill_; }

private:
    char fill_;
};
