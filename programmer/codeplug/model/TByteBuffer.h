#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <string_view>

// The programmer's general byte container: the codeplug image, the ring buffers of the
// ports, the EXEC image and the record buffers of the archive file are all one.
// `size` is the capacity, `count` the number of bytes in use (0 after every construction).
class TByteBuffer {
public:
    TByteBuffer(uint16_t size, uint8_t fill);
    // Copies the text and its terminator when it fits; the rest is zero. A size of 0 takes
    // the text's length (without terminator).
    TByteBuffer(std::string_view text, uint16_t size);
    // Same size and data as the other buffer; count 0.
    TByteBuffer(const TByteBuffer& other);
    TByteBuffer& operator=(const TByteBuffer& other); // assign: size, count and data
    virtual ~TByteBuffer();

    virtual bool isFull() const { return count_ == size_; }
    virtual bool isEmpty() const { return count_ == 0; }
    virtual void clear() { count_ = 0; }

    // Copies the other buffer's count bytes behind ours, cut at our size; returns how many.
    uint16_t append(const TByteBuffer& other);
    // A new buffer of both sizes: our data, then the other's (sizes are capped at 65535).
    TByteBuffer concatenate(const TByteBuffer& other) const;
    bool startsWith(std::string_view text) const;
    // Writes all size bytes.
    void writeTo(std::ostream& out) const;

    uint8_t* data() { return data_.get(); }
    const uint8_t* data() const { return data_.get(); }
    uint16_t size() const { return size_; }
    uint16_t count() const { return count_; }
    void setCount(uint16_t count) { count_ = count > size_ ? size_ : count; }
    uint8_t& operator[](uint16_t i) { return data_[i]; }
    uint8_t operator[](uint16_t i) const { return data_[i]; }

private:
    std::unique_ptr<uint8_t[]> data_;
    uint16_t size_ = 0;
    uint16_t count_ = 0;
};
