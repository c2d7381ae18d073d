#pragma once

#include "programmer/codeplug/model/TByteBuffer.h"
#include "programmer/port/TRingBuffer.h"
#include "programmer/port/TransferStatus.h"

#include <cstdint>
#include <memory>
#include <string_view>

// An abstract byte port with a receive ring (filled by the device side, emptied by `read`
// and `getByte`) and a transmit ring (filled by `write` and `putByte`, emptied by the
// device side). Operations that can fail leave a status code, 0 for success, which
// `takeStatus` hands out once: those of TransferStatus.h (the printer port: PrinterStatus.h).
class TPort {
public:
    // Mode bits given to `open`.
    static constexpr uint16_t modeReceive = 0x01;
    static constexpr uint16_t modeSend = 0x02;

    // Both rings of that size.
    explicit TPort(uint16_t ringSize);
    // Each ring only when its size is positive (a printer port has none).
    TPort(uint16_t receiveSize, uint16_t sendSize);
    virtual ~TPort();
    TPort(const TPort&) = delete;
    TPort& operator=(const TPort&) = delete;

    virtual void reset();
    virtual uint16_t open(std::string_view name, uint16_t mode) = 0;
    virtual uint16_t close() = 0;
    virtual uint16_t control(uint16_t operation, uint32_t value) = 0;
    // Moves up to `count` received bytes into the buffer's data (never more than it holds);
    // never waits. 0 when receiving is not allowed.
    virtual uint16_t read(TByteBuffer& buffer, uint16_t count);
    // Queues up to `count` bytes of the buffer's data, as many as the ring takes; never
    // waits. 0 when sending is not allowed.
    virtual uint16_t write(const TByteBuffer& buffer, uint16_t count);
    // One received byte, 0 when there is none.
    virtual uint8_t getByte();
    virtual uint16_t putByte(uint8_t byte);
    virtual uint16_t takeStatus();
    uint16_t writeBuffer(const TByteBuffer& buffer) { return write(buffer, buffer.size()); }
    uint16_t readBuffer(TByteBuffer& buffer) { return read(buffer, buffer.size()); }

    uint16_t status() const { return status_; }
    uint16_t mode() const { return mode_; }
    TRingBuffer* receiveRing() { return receive_.get(); }
    TRingBuffer* transmitRing() { return transmit_.get(); }

protected:
    std::unique_ptr<TRingBuffer> receive_;
    std::unique_ptr<TRingBuffer> transmit_;
    uint16_t mode_ = 0;
    uint16_t status_ = 0;
};
