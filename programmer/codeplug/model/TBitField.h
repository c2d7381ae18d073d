#pragma once

#include <cstdint>
#include <memory>

// The working copy of one field's bits. A field of `width` bits starts at bit `startBit` of
// its first image byte and runs upward through bit 7 into the next byte. The copy holds field
// bit k at bit k % 8 of buffer byte k / 8; every other buffer bit is zero.
class TBitField {
public:
    // Loads from `first` (the field's first image byte) when given, else starts zeroed.
    TBitField(uint16_t width, uint16_t startBit, const uint8_t* first = nullptr);
    TBitField(const TBitField&) = delete;
    TBitField& operator=(const TBitField&) = delete;
    virtual ~TBitField();

    // Clears the copy and takes the field's bits from the image.
    void loadBits(const uint8_t* first);
    // Writes the field's bits into the image; every other image bit stays as it is.
    void storeBits(uint8_t* first) const;

    // Bit k of the copy: set, clear and toggle ignore k >= width; test takes k modulo width.
    void setBit(uint16_t k);
    void clearBit(uint16_t k);
    void toggleBit(uint16_t k);
    bool testBit(uint16_t k) const;

    // Field bits 0 to 31 as a number (buffer byte 0 lowest), and its inverse, which keeps
    // only the field's width.
    uint32_t value() const;
    void setValue(uint32_t value);

    uint16_t width() const { return width_; }
    uint16_t startBit() const { return startBit_; }
    uint16_t byteCount() const { return byteCount_; }
    // Number of image bytes the field touches (0 for a field of no bits).
    uint16_t imageSpan() const { return static_cast<uint16_t>((startBit_ + width_ + 7u) / 8u); }
    const uint8_t* bytes() const { return buffer_.get(); }

protected:
    uint8_t* buffer() { return buffer_.get(); }
    // Clears the buffer bits above the width.
    void trim();

private:
    uint16_t byteCount_;
    std::unique_ptr<uint8_t[]> buffer_;
    uint16_t width_;
    uint16_t startBit_;
};
