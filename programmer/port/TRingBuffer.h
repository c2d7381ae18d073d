#pragma once

#include "programmer/codeplug/model/TByteBuffer.h"

#include <cstdint>

// A circular byte queue over the data of a byte buffer. Empty when head = tail, full when
// one step of head would reach tail, so a ring of N bytes holds at most N - 1. The count
// of TByteBuffer is not used.
class TRingBuffer : public TByteBuffer {
public:
    explicit TRingBuffer(uint16_t size) : TByteBuffer(size, 0) {}

    bool isFull() const override;
    bool isEmpty() const override { return head_ == tail_; }
    void clear() override { head_ = tail_ = 0; }

    // Drops the byte and changes nothing when the ring is full.
    void put(uint8_t byte);
    // 0 when the ring is empty.
    uint8_t get();
    uint16_t count() const;
    // How many bytes the ring can hold at most: size - 1.
    uint16_t capacity() const { return size() > 0 ? static_cast<uint16_t>(size() - 1) : 0; }
    uint16_t freeSpace() const { return static_cast<uint16_t>(capacity() - count()); }

    // Copies up to `max` of the oldest bytes without taking them, for a device that may
    // accept fewer than it is offered; `drop` then takes the ones it accepted.
    uint16_t peek(uint8_t* out, uint16_t max) const;
    void drop(uint16_t n);

private:
    uint16_t next(uint16_t index) const { return static_cast<uint16_t>((index + 1u) % size()); }

    uint16_t head_ = 0; // where the next byte is stored
    uint16_t tail_ = 0; // the next byte to take
};
