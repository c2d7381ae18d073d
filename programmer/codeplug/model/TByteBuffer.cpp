#include "programmer/codeplug/model/TByteBuffer.h"

#include <algorithm>
#include <cstring>

TByteBuffer::TByteBuffer(uint16_t size, uint8_t fill)
    : data_(std::make_unique<uint8_t[]>(size ? size : 1)), size_(size) {
    std::memset(data_.get(), fill, size);
}

TByteBuffer::TByteBuffer(std::string_view text, uint16_t size) {
    if (size == 0) {
        size = static_cast<uint16_t>(std::min<std::size_t>(text.size(), UINT16_MAX));
    }
    size_ = size;
    data_ = std::make_unique<uint8_t[]>(size ? size : 1);
    std::memset(data_.get(), 0, size);
    // The terminator is the zero that follows the copied text, when there is room for it.
    std::memcpy(data_.get(), text.data(), std::min<std::size_t>(text.size(), size));
}

TByteBuffer::TByteBuffer(const TByteBuffer& other)
    : data_(std::make_unique<uint8_t[]>(other.size_ ? other.size_ : 1)), size_(other.size_) {
    std::memcpy(data_.get(), other.data_.get(), size_);
}

TByteBuffer& TByteBuffer::operator=(const TByteBuffer& other) {
    if (this != &other) {
        auto copy = std::make_unique<uint8_t[]>(other.size_ ? other.size_ : 1);
        std::memcpy(copy.get(), other.data_.get(), other.size_);
        data_ = std::move(copy);
        size_ = other.size_;
        count_ = other.count_;
    }
    return *this;
}

TByteBuffer::~TByteBuffer() = default;

uint16_t TByteBuffer::append(const TByteBuffer& other) {
    const uint16_t room = size_ - count_;
    const auto n = std::min<uint16_t>({other.count_, other.size_, room});
    // The other buffer may be this one, so the regions can overlap.
    std::memmove(data_.get() + count_, other.data_.get(), n);
    count_ += n;
    return n;
}

TByteBuffer TByteBuffer::concatenate(const TByteBuffer& other) const {
    const auto total = static_cast<uint16_t>(std::min<unsigned>(size_ + other.size_, UINT16_MAX));
    TByteBuffer result(total, 0);
    const uint16_t first = std::min(size_, total);
    std::memcpy(result.data_.get(), data_.get(), first);
    std::memcpy(result.data_.get() + first, other.data_.get(),
                std::min<uint16_t>(other.size_, total - first));
    return result;
}

bool TByteBuffer::startsWith(std::string_view text) const {
    return size_ >= text.size() && std::memcmp(data_.get(), text.data(), text.size()) == 0;
}

void TByteBuffer::writeTo(std::ostream& out) const {
    out.write(reinterpret_cast<const char*>(data_.get()), size_);
}
