#pragma once

#include "platform/clock/TClock.h"
#include "platform/pc/TSerialDevice.h"
#include "programmer/pager/service/TTransferObserver.h"
#include "programmer/port/TPort.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One of COM1..COM4 on its Linux device (platform/pc), or a device named by its path. What a UART's
// interrupt handler does on a PC, `service` does here: it takes arrived bytes into the receive ring
// and hands the transmit ring to the device. Every operation services the device first, and the
// waits of TDelayTimer sleep on the device until it has something for the rings.
//
// One serial port drives a line at a time, program-wide: `open` first closes whichever
// port is open.
class TSerialPort : public TPort {
public:
    // Operations of `control`.
    static constexpr uint16_t opBaud = 0;
    static constexpr uint16_t opParity = 1;
    static constexpr uint16_t opWordLength = 2;
    static constexpr uint16_t opStopBits = 3;
    static constexpr uint16_t opNoChange = 4;

    // Codes of the line control register: word length 3 = 8 data bits, stop bits 0 = one,
    // parity 0 = none (1 odd, 3 even, 5 mark, 7 space).
    TSerialPort(uint16_t ringSize, uint16_t wordLength, uint16_t stopBits, uint16_t parity,
                uint32_t baud);
    ~TSerialPort() override;

    void reset() override;
    // "COM1".."COM4", compared exactly, on the device each stands for (ComPortNames); or a
    // path starting with '/', the device itself (/dev/serial/by-id/..., /dev/ttyUSB0), so that
    // more nests than four can be driven by name. 2: another name, a missing device or one
    // that is not a terminal; 3: another process holds the device.
    uint16_t open(std::string_view name, uint16_t mode) override;
    // 3 while queued bytes have not left yet (after a short wait for the device to take
    // them); callers repeat it. Bytes queued for a line that has hung up are dropped.
    uint16_t close() override;
    // 4 when this port is not open; 1 for an unknown operation. Takes effect at once.
    uint16_t control(uint16_t operation, uint32_t value) override;
    uint16_t read(TByteBuffer& buffer, uint16_t count) override;
    uint16_t write(const TByteBuffer& buffer, uint16_t count) override;
    // Status 5 and 0 when nothing has arrived.
    uint8_t getByte() override;
    uint16_t putByte(uint8_t byte) override;

    // The device side.
    void service();
    // Bytes in the receive ring once the device has been serviced.
    uint16_t received();
    bool sending() const { return transmit_ && !transmit_->isEmpty(); }
    bool isOpen() const;
    bool lineHungUp() const { return device_.hungUp(); }
    // Sleeps until the device has bytes for the receive ring (when `forInput` and the ring
    // has room), takes queued output, hangs up, or `timeout` passes; then services it.
    void awaitDevice(TClock::duration timeout, bool forInput);
    // What the UART's "transmitter empty" told: every queued byte handed to the device and
    // drained by its driver. False when the line hung up on the way.
    bool drainTransmitter();
    // The time one character takes on the wire at the current settings.
    TClock::duration characterTime() const;

    // Whether a signal that asks the program to end (pc::TStopSignals) may cut the transfer
    // short now: while it may, the waits wake up for it and stopRequested() tells it.
    void setStoppable(bool stoppable) { stoppable_ = stoppable; }
    bool stoppable() const { return stoppable_; }
    bool stopRequested() const;

    // "COM1".."COM4" for index 0 to 3; empty for any other.
    static std::string_view portName(uint16_t index);

    // The port index of a device opened by its path.
    static constexpr uint16_t pathIndex = 0xFFFF;

    uint32_t baud() const { return baud_; }
    // 0 to 3 for COM1 to COM4, pathIndex for a device path.
    uint16_t portIndex() const { return portIndex_; }
    pc::TSerialDevice& device() { return device_; }
    const pc::TSerialDevice& device() const { return device_; }

    // Why the last open failed (status 2 or 3), or that the device disappeared while it was
    // open, in one line for a technician; empty after a successful open while the device
    // stays (PortFailureText).
    std::string failureCause() const;

    // Observers see the port open and close, its speed changes and every burst of bytes
    // that moves (TTransferObserver). Not owned; each must be detached before it goes.
    void attach(TTransferObserver* observer);
    void detach(TTransferObserver* observer);
    bool observed() const { return !observers_.empty(); }

protected:
    template <typename Call>
    void tell(Call&& call) {
        for (TTransferObserver* observer : observers_) {
            call(*observer);
        }
    }

private:
    pc::TSerialDevice::LineSettings lineSettings() const;
    // Closes the device whatever is queued.
    void release();

    uint32_t baud_;
    uint16_t wordLength_;
    uint16_t stopBits_;
    uint16_t parity_;
    uint16_t portIndex_ = 0;
    pc::TSerialDevice device_;
    pc::TSerialDevice::Failure failure_;
    pc::TSerialDevice::Holder holder_;
    std::vector<TTransferObserver*> observers_;
    bool stoppable_ = false;
};
