/*
 * Runs a byte queue over a fixed buffer by moving two indexes that wrap at its size: put advances
 * the head, get and drop advance the tail, and the distance between them is the count that bounds
 * peek and drop.
 */
#include "programmer/port/TRingBuffer.h"

#include <algorithm>

bool TRingBuffer::isFull() const {
    // A ring without storage holds nothing: it is full and empty at once.
    return size() == 0 || next(head_) == tail_;
}

void TRingBuffer::put(uint8_t byte) {
    if (isFull()) {
        return;
    }
    (*this)[head_] = byte;
    head_ = next(head_);
}

uint8_t TRingBuffer::get() {
    if (isEmpty()) {
        return 0;
    }
    const uint8_t byte = (*this)[tail_];
    tail_ = next(tail_);
    return byte;
}

uint16_t TRingBuffer::count() const {
    // With size 8, tail 6 and head 2 the queue has wrapped: 2 + 8 - 6 = 4 bytes.
    return head_ >= tail_ ? static_cast<uint16_t>(head_ - tail_)
                          : static_cast<uint16_t>(head_ + size() - tail_);
}

uint16_t TRingBuffer::peek(uint8_t* out, uint16_t max) const {
    const uint16_t n = std::min(max, count());
    uint16_t index = tail_;
    for (uint16_t i = 0; i < n; ++i) {
        out[i] = (*this)[index];
        index = next(index);
    }
    return n;
}

void TRingBuffer::drop(uint16_t n) {
    n = std::min(n, count());
    // Returning here also keeps a ring of size 0 away from the modulo below.
    if (n == 0) {
        return;
    }
    tail_ = static_cast<uint16_t>((tail_ + n) % size());
}
