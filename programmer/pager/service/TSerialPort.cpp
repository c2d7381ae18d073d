/*
 * Drives one serial line for the whole program, moving bytes between the rings of TPort and an
 * operating-system device. `installed` names the port that owns the line, and a port counts as
 * open only while it is that one and its device is open. Bytes move in `service`, which reads,
 * writes and waits call, so nothing arrives or leaves between calls. `open` takes the line from
 * its holder, `control` changes the settings, and `close` is repeated until the transmit ring is
 * empty. Observers are told of these events on the calling thread.
 */
#include "programmer/pager/service/TSerialPort.h"

#include "platform/clock/TDeadline.h"
#include "platform/clock/TSystemClock.h"
#include "platform/pc/ComPortNames.h"
#include "platform/pc/TStopSignals.h"
#include "programmer/pager/service/PortFailureText.h"
#include "programmer/port/TransferStatus.h"

#include <algorithm>
#include <array>
#include <chrono>

using namespace std::chrono_literals;

namespace {

// The driver state: the port that drives the line, or none.
TSerialPort* installed = nullptr;

constexpr std::array<std::string_view, 4> portNames = {"COM1", "COM2", "COM3", "COM4"};

// How long one `close` lets the device take queued bytes before it answers busy, so that
// a caller repeating `close` does not spin.
constexpr auto closeWait = 20ms;
// How long the destructor and `drainTransmitter` keep trying to send queued bytes.
constexpr auto sendGiveUp = 2s;

} // namespace

TSerialPort::TSerialPort(uint16_t ringSize, uint16_t wordLength, uint16_t stopBits, uint16_t parity,
                         uint32_t baud)
    : TPort(ringSize), baud_(baud), wordLength_(wordLength), stopBits_(stopBits), parity_(parity) {}

// Gives queued bytes up to two seconds to leave: every `close` that answers busy has waited for
// the device, so the loop does not spin. The final release drops whatever is still queued. After a
// `close` that succeeded it finds the device closed and tells the observers nothing more.
TSerialPort::~TSerialPort() {
    if (installed != this) {
        return;
    }
    const TDeadline giveUp(TSystemClock::instance(), sendGiveUp);
    while (close() == transferStatus::busy && !giveUp.expired()) {
    }
    release();
}

std::string_view TSerialPort::portName(uint16_t index) {
    return index < portNames.size() ? portNames[index] : std::string_view();
}

bool TSerialPort::isOpen() const {
    return installed == this && device_.isOpen();
}

// Turns the register codes into device settings. Word length keeps its two low bits, so code 3
// gives 5 + 3 = 8 data bits and code 0 gives 5; stop bits code 1 gives two.
pc::TSerialDevice::LineSettings TSerialPort::lineSettings() const {
    using Parity = pc::TSerialDevice::Parity;
    pc::TSerialDevice::LineSettings line;
    line.baud = baud_;
    line.dataBits = 5 + (wordLength_ & 0x03);
    line.stopBits = (stopBits_ & 0x01) ? 2 : 1;
    // Bit 0 enables parity, bit 1 makes it even, bit 2 sticks it at mark or space.
    switch (parity_ & 0x07) {
    case 1:
        line.parity = Parity::odd;
        break;
    case 3:
        line.parity = Parity::even;
        break;
    case 5:
        line.parity = Parity::mark;
        break;
    case 7:
        line.parity = Parity::space;
        break;
    // Codes with bit 0 clear land here: without the enable bit the other two mean nothing.
    default:
        line.parity = Parity::none;
        break;
    }
    return line;
}

// Counts the bits of one character and divides by the speed. With 8 data bits, no parity and one
// stop bit at 9600 baud that is 1 + 8 + 0 + 1 = 10 bits, or 1,041,666 ns; the leading 1 is the
// start bit.
TClock::duration TSerialPort::characterTime() const {
    const auto line = lineSettings();
    const int bits = 1 + line.dataBits + (line.parity == pc::TSerialDevice::Parity::none ? 0 : 1) +
                     line.stopBits;
    // A speed of 0 would divide by zero below.
    const uint32_t baud = std::max<uint32_t>(baud_, 1);
    // Ten bits times a billion no longer fits 32 bits, hence the 64-bit product.
    return std::chrono::nanoseconds(static_cast<int64_t>(bits) * 1'000'000'000 / baud);
}

void TSerialPort::reset() {
    TPort::reset();
    if (isOpen()) {
        device_.flush();
    }
}

std::string TSerialPort::failureCause() const {
    return portFailureText(failure_, holder_);
}

void TSerialPort::attach(TTransferObserver* observer) {
    // A null or an observer already in the list is ignored, so each one hears an event once.
    if (observer != nullptr &&
        std::find(observers_.begin(), observers_.end(), observer) == observers_.end()) {
        observers_.push_back(observer);
    }
}

// `tell` walks this list directly, so an observer must not attach or detach from inside a
// callback.
void TSerialPort::detach(TTransferObserver* observer) {
    observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

// Checks the name before touching the line, so a bad name leaves the port that is open
// undisturbed. Past that check the old port is closed even if the new device then fails to open.
uint16_t TSerialPort::open(std::string_view name, uint16_t mode) {
    status_ = transferStatus::notAvailable;
    failure_ = {};
    holder_ = {};
    const auto match = std::find(portNames.begin(), portNames.end(), name);
    const bool byPath = name.starts_with('/');
    if (match == portNames.end() && !byPath) {
        failure_.kind = pc::TSerialDevice::Failure::Kind::missing;
        tell([&](TTransferObserver& o) { o.portFailed(name, status_, failureCause()); });
        return status_;
    }
    // This may be the very port being opened. Its queued bytes are dropped, not sent.
    if (installed != nullptr) {
        installed->release();
    }
    portIndex_ = byPath ? pathIndex : static_cast<uint16_t>(match - portNames.begin());
    // Mode 0 stands for receiving; without the receive bit `service` would never read the device.
    mode_ = mode != 0 ? mode : modeReceive;
    const std::string path = byPath ? std::string(name) : pc::comDevicePath(portIndex_);
    const auto opened = device_.open(path);
    if (opened != pc::TSerialDevice::OpenResult::ok) {
        status_ = opened == pc::TSerialDevice::OpenResult::busy ? transferStatus::busy
                                                                : transferStatus::notAvailable;
        failure_ = device_.failure();
        holder_ = device_.holder();
        tell([&](TTransferObserver& o) { o.portFailed(name, status_, failureCause()); });
        return status_;
    }
    // Set only once the device is open, and before the `reset` below, which flushes the device
    // only when isOpen() holds.
    installed = this;
    tell([&](TTransferObserver& o) { o.portOpened(name, path); });
    device_.configure(lineSettings());
    reset();
    status_ = transferStatus::success;
    return status_;
}

// Gives up the line, drops queued output and closes the device. It is harmless on a closed port:
// observers hear of a closing only if the device was open on entry.
void TSerialPort::release() {
    const bool wasOpen = device_.isOpen();
    if (installed == this) {
        installed = nullptr;
    }
    if (transmit_) {
        transmit_->clear();
    }
    // Looked at before the close, while the device's number still holds.
    if (device_.noteIfVanished()) {
        failure_ = device_.failure();
    }
    device_.close();
    if (wasOpen) {
        tell([](TTransferObserver& o) { o.portClosed(); });
    }
}

uint16_t TSerialPort::close() {
    status_ = transferStatus::busy;
    if (isOpen()) {
        service();
        if (sending()) {
            awaitDevice(closeWait, false);
        }
    }
    // Asked again because the wait may have emptied the ring, either by sending or because the
    // line hung up. Only bytes still queued on an open line keep the port open.
    if (sending() && isOpen()) {
        return status_;
    }
    release();
    status_ = transferStatus::success;
    return status_;
}

uint16_t TSerialPort::control(uint16_t operation, uint32_t value) {
    if (!isOpen()) {
        status_ = transferStatus::notInstalled;
        return status_;
    }
    status_ = transferStatus::success;
    switch (operation) {
    case opBaud:
        baud_ = value;
        tell([value](TTransferObserver& o) { o.lineSpeed(value); });
        break;
    case opParity:
        parity_ = static_cast<uint16_t>(value);
        break;
    case opWordLength:
        wordLength_ = static_cast<uint16_t>(value);
        break;
    case opStopBits:
        stopBits_ = static_cast<uint16_t>(value);
        break;
    case opNoChange:
        break;
    // An unknown operation changes no field, so the configure below applies the same settings
    // again.
    default:
        status_ = transferStatus::badOperation;
        break;
    }
    device_.configure(lineSettings());
    return status_;
}

// Moves what can move now, without waiting for more: input until the ring is full or the device
// has nothing, then output until the ring is empty or the device takes less than it was offered.
void TSerialPort::service() {
    if (!isOpen()) {
        return;
    }
    std::array<uint8_t, 512> chunk{};
    if ((mode_ & modeReceive) != 0 && receive_) {
        // Never reads more than the ring can hold, so no byte is taken from the device and then
        // lost; the rest waits there for a later call.
        while (receive_->freeSpace() > 0) {
            const std::size_t n = device_.readSome(
                chunk.data(), std::min<std::size_t>(receive_->freeSpace(), chunk.size()));
            if (n == 0) {
                break;
            }
            for (std::size_t i = 0; i < n; ++i) {
                receive_->put(chunk[i]);
            }
            if (observed()) {
                tell([&](TTransferObserver& o) { o.bytesReceived(chunk.data(), n); });
            }
        }
    }
    while (sending()) {
        // Bytes are only looked at here and dropped after the device took them. If 300 are offered
        // and 120 taken, 180 stay queued in order and the loop ends.
        const uint16_t offered = transmit_->peek(chunk.data(), static_cast<uint16_t>(chunk.size()));
        const std::size_t taken = device_.writeSome(chunk.data(), offered);
        transmit_->drop(static_cast<uint16_t>(taken));
        if (taken > 0 && observed()) {
            tell([&](TTransferObserver& o) { o.bytesSent(chunk.data(), taken); });
        }
        if (taken < offered) {
            break;
        }
    }
    // Checked after the reading above, so bytes that arrived before the hang-up still reach the
    // receive ring. Clearing the transmit ring lets `close` finish.
    if (device_.hungUp() && transmit_) {
        transmit_->clear(); // nothing leaves a line that is gone
    }
}

uint16_t TSerialPort::received() {
    service();
    return receive_ ? receive_->count() : 0;
}

void TSerialPort::awaitDevice(TClock::duration timeout, bool forInput) {
    if (!isOpen()) {
        return;
    }
    // With a full receive ring, waiting input could not be taken, and waking for it would turn a
    // caller's loop into a busy one.
    const bool input =
        forInput && (mode_ & modeReceive) != 0 && receive_ && receive_->freeSpace() > 0;
    // The wake descriptor lets a stop signal end the sleep early; -1 leaves it out while the
    // transfer may not be cut short.
    device_.wait(input, sending(), timeout, stoppable_ ? pc::TStopSignals::wakeFd() : -1);
    service();
}

bool TSerialPort::stopRequested() const {
    return stoppable_ && pc::TStopSignals::received() != 0;
}

// Two stages: the ring is emptied into the device within two seconds, then the device is asked to
// drain. The answer is also false when the port is not open or when time runs out with bytes still
// queued.
bool TSerialPort::drainTransmitter() {
    if (!isOpen()) {
        return false;
    }
    const TDeadline giveUp(TSystemClock::instance(), sendGiveUp);
    service();
    while (sending() && !device_.hungUp() && !giveUp.expired()) {
        awaitDevice(giveUp.remaining(), false);
    }
    return !sending() && device_.drain();
}

uint16_t TSerialPort::read(TByteBuffer& buffer, uint16_t count) {
    service();
    return TPort::read(buffer, count);
}

// Status is success even if the ring took fewer bytes than asked; the returned count is what tells
// a caller how many were queued.
uint16_t TSerialPort::write(const TByteBuffer& buffer, uint16_t count) {
    const uint16_t queued = TPort::write(buffer, count);
    if (queued > 0) {
        service();
    }
    status_ = transferStatus::success;
    return queued;
}

// A received byte can itself be 0, so callers tell it from an empty ring by the status.
uint8_t TSerialPort::getByte() {
    service();
    if (!receive_ || receive_->isEmpty()) {
        status_ = transferStatus::noData;
        return 0;
    }
    status_ = transferStatus::success;
    return receive_->get();
}

uint16_t TSerialPort::putByte(uint8_t byte) {
    // Not through the virtual write: a derived protocol gives that slot another meaning.
    const TByteBuffer one(1, byte);
    return TSerialPort::write(one, 1);
}
