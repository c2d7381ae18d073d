#include "programmer/pager/service/THardContact.h"

#include "programmer/codeplug/model/TPasswordScramble.h"
#include "programmer/port/TransferStatus.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <new>
#include <string.h>

namespace {

constexpr uint32_t nestBaud = 9600;
constexpr uint32_t wakeUpBaud = 2400;
constexpr int handshakeAttempts = 4;
constexpr uint16_t identificationLength = 25;
constexpr uint8_t identificationReady = 0xC1;
constexpr uint8_t identificationPassword = 0x3E;
constexpr uint8_t passwordAccepted = 0xC1;
constexpr uint8_t programmedMark = ',';
constexpr uint16_t frameLength = 7;
constexpr uint16_t execDirectionByte = 5;

// Nominal milliseconds of the exchange.
constexpr uint32_t echoWait = 500;
constexpr uint32_t identificationWait = 500;
constexpr uint32_t identificationPause = 100;
constexpr uint32_t passwordPause = 100;
constexpr uint32_t codeplugWait = 2000;
constexpr uint32_t confirmationWait = 10000;
// The frame's echo takes about 7.3 ms on the wire, and USB adapters hand it over in chunks
// some milliseconds apart: it is waited for until complete, within this bound, because an
// echo byte left behind would be read as data by the next step.
constexpr uint32_t frameEchoWait = 100;

void wipe(void* bytes, std::size_t n) {
    ::explicit_bzero(bytes, n);
}

std::string hex(unsigned byte) {
    char text[4];
    std::snprintf(text, sizeof text, "%02X", byte & 0xFF);
    return text;
}

// The bytes both ways of a transfer that goes well: the wake-up byte and its echo, the
// identification, the frame and the EXEC image with their echoes, then the codeplug (read),
// or the codeplug, its echo and the confirmation (write).
uint32_t expectedBytes(uint16_t execSize, uint16_t length, bool programming) {
    const uint32_t common = 2u + identificationLength + 2u * frameLength + 2u * execSize;
    return common + (programming ? 3u : 1u) * length;
}

} // namespace

uint16_t THardContact::softwareVersion_ = 0;

THardContact::THardContact(const TByteBuffer& execSource, TClock& clock)
    : TSerialPort(512, 3, 0, 0, nestBaud), execImage_(execSource), timer_(this, clock) {}

THardContact::~THardContact() {
    forgetPassword();
}

std::string THardContact::encodePassword(std::string_view text) {
    std::string padded(text.substr(0, passwordLength));
    padded.resize(passwordLength, ' ');
    std::string encoded = TPasswordScramble::scramble(padded);
    std::reverse(encoded.begin(), encoded.end());
    wipe(padded.data(), padded.size());
    return encoded;
}

void THardContact::setPassword(std::string_view text) {
    std::string encoded = encodePassword(text);
    std::copy(encoded.begin(), encoded.end(), password_.begin());
    password_[passwordLength] = '\0';
    passwordSize_ = passwordLength;
    wipe(encoded.data(), encoded.size());
}

void THardContact::forgetPassword() {
    wipe(password_.data(), password_.size());
    passwordSize_ = 0;
}

uint32_t THardContact::waitForCount(uint32_t n, uint16_t want) {
    if (n <= 1) {
        return 0;
    }
    return timer_.waitForBytes(n - 1, *this, want);
}

uint16_t THardContact::read(TByteBuffer& destination, uint16_t length) {
    length = std::min(length, destination.size());
    announce(length, false);
    uint16_t status = begin(length, false);
    if (status == transferStatus::success) {
        status = receiveCodeplug(destination, length);
    }
    return finish(status);
}

uint16_t THardContact::write(const TByteBuffer& source, uint16_t length) {
    length = std::min(length, source.size());
    announce(length, true);
    uint16_t status = begin(length, true);
    if (status == transferStatus::success && stopRequested()) {
        status = transferStatus::interrupted;
    }
    if (status == transferStatus::success) {
        // The last moment a stop may come: a pager half-written is worse than a late stop,
        // so from here the write runs to its confirmation or its time-out.
        setStoppable(false);
        status = sendCodeplug(source, length);
    }
    return finish(status);
}

void THardContact::announce(uint16_t length, bool programming) {
    if (observed()) {
        const uint32_t expected = expectedBytes(execImage_.size(), length, programming);
        tell([&](TTransferObserver& o) {
            o.transferBegins(programming ? TTransferObserver::Direction::write
                                         : TTransferObserver::Direction::read,
                             expected);
        });
    }
}

void THardContact::note(const std::string& text) {
    tell([&](TTransferObserver& o) { o.note(text); });
}

uint16_t THardContact::finish(uint16_t status) {
    forgetPassword();
    setStoppable(false);
    if (status == transferStatus::interrupted) {
        // What is still queued (the rest of an EXEC image) is not sent: the pager, finding a
        // pause in a message, waits for the next wake-up byte.
        reset();
    }
    status_ = status;
    tell([status](TTransferObserver& o) { o.transferEnds(status); });
    return status;
}

uint16_t THardContact::stopOr(uint16_t status) const {
    return stopRequested() ? transferStatus::interrupted : status;
}

uint16_t THardContact::begin(uint16_t length, bool programming) {
    if (stopRequested()) {
        return transferStatus::interrupted;
    }
    std::unique_ptr<TByteBuffer> scratch;
    try {
        // The identification needs 25 bytes whatever the codeplug's length.
        scratch = std::make_unique<TByteBuffer>(std::max(length, identificationLength), 0);
    } catch (const std::bad_alloc&) {
        return transferStatus::noMemory;
    }
    const uint16_t status = handshake(*scratch);
    if (status != transferStatus::success) {
        return status;
    }
    sendFrame(*scratch, programming ? 0x0200 : 0x0100, 0x0100, 0x0100, 0xA1);
    if (stopRequested()) {
        return transferStatus::interrupted;
    }
    return sendExec(programming);
}

uint16_t THardContact::sendExec(bool programming) {
    const uint16_t size = execImage_.size();
    if (size > execDirectionByte) {
        execImage_[execDirectionByte] = programming ? 0x01 : 0x00;
    }
    send(execImage_, size);
    if (waitForCount(2u * size, size) == 0) {
        return stopOr(transferStatus::noEcho);
    }
    dropReceived(size);
    if (observed()) {
        note("EXEC image sent and echoed: " + std::to_string(size) +
             " bytes, byte 5 = " + hex(programming ? 0x01 : 0x00));
    }
    return transferStatus::success;
}

uint16_t THardContact::receiveCodeplug(TByteBuffer& destination, uint16_t length) {
    if (waitForCount(codeplugWait, length) == 0) {
        return stopOr(transferStatus::codeplugTimeout);
    }
    receive(destination, length);
    const bool programmed = length > 0 && destination[0] == programmedMark;
    if (observed()) {
        note("codeplug received: " + std::to_string(length) +
             " bytes, byte 0 = " + (length > 0 ? hex(destination[0]) : std::string("none")) +
             (programmed ? " (programmed)" : " (unprogrammed)"));
    }
    return programmed ? transferStatus::success : transferStatus::unprogrammed;
}

uint16_t THardContact::sendCodeplug(const TByteBuffer& source, uint16_t length) {
    send(source, length);
    if (waitForCount(2u * length, length) == 0) {
        return transferStatus::noEcho;
    }
    dropReceived(length);
    if (observed()) {
        note("codeplug sent and echoed: " + std::to_string(length) + " bytes");
    }
    if (waitForCount(confirmationWait, length) == 0) {
        return transferStatus::confirmTimeout;
    }
    dropReceived(length); // the confirmation is not examined
    if (observed()) {
        note("confirmation received: " + std::to_string(length) + " bytes");
    }
    return transferStatus::success;
}

void THardContact::dropReceived(uint16_t count) {
    TByteBuffer unused(count, 0);
    receive(unused, count);
}

uint16_t THardContact::handshake(TByteBuffer& scratch) {
    uint16_t status = transferStatus::noAcknowledge;
    for (int attempt = 0; attempt < handshakeAttempts; ++attempt) {
        if (stopRequested()) {
            return transferStatus::interrupted;
        }
        scratch[0] = 0x00;
        control(opBaud, wakeUpBaud);
        send(scratch, 1);
        // The byte must be on the wire, not only handed on, before the speed changes:
        // a USB adapter reports drained when the byte reaches it, so its time on the wire
        // is waited out as well.
        drainTransmitter();
        timer_.pause(characterTime());
        control(opBaud, nestBaud);

        if (!timer_.waitForData(echoWait, *this)) {
            return stopOr(transferStatus::noEcho);
        }
        getByte(); // the wake-up byte's echo
        if (!timer_.waitForData(identificationWait, *this)) {
            status = stopOr(transferStatus::noAcknowledge);
            if (observed()) {
                note("wake-up " + std::to_string(attempt + 1) + " of " +
                     std::to_string(handshakeAttempts) + ": echo, but no identification");
            }
            continue;
        }
        timer_.delay(identificationPause);
        if (stopRequested()) {
            return transferStatus::interrupted;
        }
        const uint16_t identified = receive(scratch, identificationLength);
        if (observed()) {
            noteIdentification(scratch, identified);
        }
        if (identified != identificationLength) {
            return transferStatus::invalidAcknowledge;
        }
        // Stored before the rest is checked, so that it is known whatever follows.
        softwareVersion_ = scratch[1];
        if (scratch[2] != 'C' || scratch[3] != 'N') {
            return transferStatus::invalidAcknowledge;
        }
        if (scratch[24] == identificationPassword) {
            return sendPassword(scratch);
        }
        return scratch[24] == identificationReady ? transferStatus::success
                                                  : transferStatus::invalidAcknowledge;
    }
    return status;
}

uint16_t THardContact::sendPassword(TByteBuffer& scratch) {
    if (!hasPassword()) {
        return transferStatus::noPassword;
    }
    constexpr uint32_t passwordBytes = 2u * passwordLength + 1; // sent, echoed, the reply
    tell([](TTransferObserver& o) {
        o.expectMore(passwordBytes);
        o.secret(true); // the password and its echo are never written down
    });
    {
        TByteBuffer encoded(std::string_view(password_.data(), passwordLength), passwordLength);
        send(encoded, passwordLength);
        wipe(encoded.data(), encoded.size());
    }
    timer_.delay(passwordPause);
    const uint16_t echoed = receive(scratch, passwordLength);
    wipe(scratch.data(), passwordLength);
    if (echoed != passwordLength) {
        // The rest of the echo may still come: it stays secret until the port closes.
        return stopOr(transferStatus::noEcho);
    }
    tell([](TTransferObserver& o) { o.secret(false); });
    lastReply_ = getByte();
    if (observed()) {
        note("password reply: " + hex(lastReply_) +
             (lastReply_ == passwordAccepted
                  ? " (accepted)"
                  : " (refused; retries left " + std::to_string(lastReply_) + ")"));
    }
    if (lastReply_ != passwordAccepted) {
        return transferStatus::passwordRefused;
    }
    lastReply_ = replyAccepted;
    return transferStatus::success;
}

void THardContact::noteIdentification(const TByteBuffer& scratch, uint16_t received) {
    if (received != identificationLength) {
        note("identification: " + std::to_string(received) + " of " +
             std::to_string(identificationLength) + " bytes");
        return;
    }
    const uint8_t state = scratch[24];
    note("identification: 25 bytes, version " + std::to_string(scratch[1]) + ", " +
         (scratch[2] == 'C' && scratch[3] == 'N' ? "C N" : "not C N") + ", status " + hex(state) +
         (state == identificationReady      ? " (ready)"
          : state == identificationPassword ? " (password required)"
                                            : " (unknown)"));
}

uint16_t THardContact::sendFrame(TByteBuffer& scratch, uint16_t word1, uint16_t word2,
                                 uint16_t word3, uint8_t last) {
    const uint16_t words[] = {word1, word2, word3};
    for (int i = 0; i < 3; ++i) {
        scratch[static_cast<uint16_t>(2 * i)] = static_cast<uint8_t>(words[i] >> 8);
        scratch[static_cast<uint16_t>(2 * i + 1)] = static_cast<uint8_t>(words[i] & 0xFF);
    }
    scratch[6] = last;
    send(scratch, frameLength);
    timer_.waitForBytes(frameEchoWait, *this, frameLength);
    const uint16_t echoed = receive(scratch, frameLength);
    if (observed()) {
        note("command frame sent, echo " + std::to_string(echoed) + " of " +
             std::to_string(frameLength) + " bytes");
    }
    return echoed == frameLength ? transferStatus::success : transferStatus::noEcho;
}
