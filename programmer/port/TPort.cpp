/*
 * Moves bytes between callers and the two rings of a port without waiting. Buffer transfers end at
 * the first limit they meet: the count, the buffer's size, or an empty or full ring. A missing
 * ring is a direction that carries nothing, so the methods test for it before use.
 */
#include "programmer/port/TPort.h"

#include <algorithm>

TPort::TPort(uint16_t ringSize)
    : receive_(std::make_unique<TRingBuffer>(ringSize)),
      transmit_(std::make_unique<TRingBuffer>(ringSize)) {}

TPort::TPort(uint16_t receiveSize, uint16_t sendSize) {
    if (receiveSize > 0) {
        receive_ = std::make_unique<TRingBuffer>(receiveSize);
    }
    if (sendSize > 0) {
        transmit_ = std::make_unique<TRingBuffer>(sendSize);
    }
}

TPort::~TPort() = default;

void TPort::reset() {
    if (receive_) {
        receive_->clear();
    }
    if (transmit_) {
        transmit_->clear();
    }
}

uint16_t TPort::read(TByteBuffer& buffer, uint16_t count) {
    if ((mode_ & modeReceive) == 0 || !receive_) {
        return 0;
    }
    count = std::min(count, buffer.size());
    uint16_t moved = 0;
    // Asked for 10 bytes with a buffer of 8 and 3 bytes waiting, the count becomes 8 and the loop
    // ends after 3.
    while (moved < count && !receive_->isEmpty()) {
        buffer[moved++] = receive_->get();
    }
    return moved;
}

uint16_t TPort::write(const TByteBuffer& buffer, uint16_t count) {
    if ((mode_ & modeSend) == 0 || !transmit_) {
        return 0;
    }
    count = std::min(count, buffer.size());
    uint16_t moved = 0;
    while (moved < count && !transmit_->isFull()) {
        transmit_->put(buffer[moved++]);
    }
    return moved;
}

uint8_t TPort::getByte() {
    return receive_ ? receive_->get() : 0;
}

uint16_t TPort::putByte(uint8_t byte) {
    // TRingBuffer::put drops a byte silently when the ring is full, so fullness is tested first
    // and the result can tell a queued byte (1) from a refused one (0).
    if (!transmit_ || transmit_->isFull()) {
        return 0;
    }
    transmit_->put(byte);
    return 1;
}

uint16_t TPort::takeStatus() {
    const uint16_t status = status_;
    status_ = transferStatus::success;
    return status;
}
