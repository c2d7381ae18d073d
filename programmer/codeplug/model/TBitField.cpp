#include "programmer/codeplug/model/TBitField.h"

#include <cstring>

namespace {
// Mask of the bits that buffer byte j holds for a field of the given width.
uint8_t byteMask(uint16_t width, uint16_t j) {
    const unsigned bits = width - 8u * j;
    return bits >= 8 ? 0xFF : static_cast<uint8_t>((1u << bits) - 1u);
}
} // namespace

TBitField::TBitField(uint16_t width, uint16_t startBit, const uint8_t* first)
    : byteCount_(width == 0 ? 1 : static_cast<uint16_t>((width - 1u) / 8u + 1u)),
      buffer_(std::make_unique<uint8_t[]>(byteCount_)), width_(width), startBit_(startBit & 7u) {
    if (first != nullptr) {
        loadBits(first);
    }
}

TBitField::~TBitField() = default;

void TBitField::loadBits(const uint8_t* first) {
    uint8_t* buf = buffer_.get();
    std::memset(buf, 0, byteCount_);
    if (width_ == 0) {
        return;
    }
    const unsigned span = imageSpan();
    const unsigned shift = startBit_;
    for (uint16_t j = 0; j < byteCount_; ++j) {
        unsigned v = first[j] >> shift;
        if (shift != 0 && j + 1u < span) {
            v |= unsigned{first[j + 1]} << (8 - shift);
        }
        buf[j] = static_cast<uint8_t>(v & byteMask(width_, j));
    }
}

void TBitField::storeBits(uint8_t* first) const {
    if (width_ == 0) {
        return;
    }
    const uint8_t* buf = buffer_.get();
    const unsigned shift = startBit_;
    for (uint16_t j = 0; j < byteCount_; ++j) {
        const unsigned mask = unsigned{byteMask(width_, j)} << shift;
        const unsigned bits = (unsigned{buf[j]} << shift) & mask;
        first[j] = static_cast<uint8_t>((first[j] & ~mask) | bits);
        if ((mask >> 8) != 0) {
            first[j + 1] = static_cast<uint8_t>((first[j + 1] & ~(mask >> 8)) | (bits >> 8));
        }
    }
}

void TBitField::setBit(uint16_t k) {
    if (k < width_) {
        buffer_[k / 8u] = static_cast<uint8_t>(buffer_[k / 8u] | (1u << (k % 8u)));
    }
}

void TBitField::clearBit(uint16_t k) {
    if (k < width_) {
        buffer_[k / 8u] = static_cast<uint8_t>(buffer_[k / 8u] & ~(1u << (k % 8u)));
    }
}

void TBitField::toggleBit(uint16_t k) {
    if (k < width_) {
        buffer_[k / 8u] = static_cast<uint8_t>(buffer_[k / 8u] ^ (1u << (k % 8u)));
    }
}

bool TBitField::testBit(uint16_t k) const {
    if (width_ == 0) {
        return false; // a field of no bits has nothing to test
    }
    k = static_cast<uint16_t>(k % width_);
    return (buffer_[k / 8u] >> (k % 8u)) & 1u;
}

uint32_t TBitField::value() const {
    uint32_t v = 0;
    for (uint16_t j = 0; j < byteCount_ && j < 4; ++j) {
        v |= uint32_t{buffer_[j]} << (8 * j);
    }
    return v;
}

void TBitField::setValue(uint32_t value) {
    for (uint16_t j = 0; j < byteCount_; ++j) {
        buffer_[j] = j < 4 ? static_cast<uint8_t>(value >> (8 * j)) : 0;
    }
    trim();
}

void TBitField::trim() {
    if (width_ == 0) {
        buffer_[0] = 0;
        return;
    }
    for (uint16_t j = 0; j < byteCount_; ++j) {
        buffer_[j] &= byteMask(width_, j);
    }
}
