#pragma once

#include "platform/clock/TClock.h"
#include "platform/clock/TSystemClock.h"
#include "programmer/codeplug/model/TByteBuffer.h"
#include "programmer/pager/service/TDelayTimer.h"
#include "programmer/pager/service/TSerialPort.h"
#include "programmer/port/TransferStatus.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// One complete transfer with a pager in the hard-contact nest, as one call on an open port:
// wake the pager, check its identification, give the download password when it asks,
// send the command frame and the EXEC image, then receive the codeplug (`read`) or send it
// and wait for the confirmation (`write`). The nest joins both directions into one line,
// so every byte sent comes back as echo and is read back and dropped.
//
//     THardContact contact(execImage);            // the EXEC image from vorpager.sys
//     contact.setPassword("SECRET");              // only when the pager asked (status 12)
//     if (contact.open("COM1", 3) == 0) {
//         TByteBuffer codeplug(256, 0);
//         status = contact.read(codeplug, 256);   // or contact.write(image, 256)
//         while (contact.close() == transferStatus::busy) {}
//     }
//     THardContact::softwareVersion(); contact.lastReply();
//
// A stoppable transfer (TSerialPort::setStoppable) ends with transferStatus::interrupted as
// soon as a signal asks the program to end, at whichever step it is; a write only before its
// codeplug goes out: from there it runs to its end and is no longer stoppable. Each transfer
// ends unstoppable.
class THardContact : public TSerialPort {
public:
    static constexpr uint16_t passwordLength = 10;
    // The last reply before any password was refused, and after one was accepted.
    static constexpr uint16_t replyAccepted = 8;

    // The EXEC image is a copy of `execSource` (size and data).
    explicit THardContact(const TByteBuffer& execSource, TClock& clock = TSystemClock::instance());
    ~THardContact() override;

    // Up to 10 characters of the scramble alphabet; kept encoded for the next transfer only.
    void setPassword(std::string_view text);
    // Receives the pager's codeplug into the destination's data (length 256).
    uint16_t read(TByteBuffer& destination, uint16_t length) override;
    // Programs the pager with the first `length` bytes of the source (256).
    uint16_t write(const TByteBuffer& source, uint16_t length) override;

    // The pager's answer to the last password: the retries it has left after a refusal.
    uint16_t lastReply() const { return lastReply_; }
    // Byte 1 of the last identification, program-wide; 0 before the first.
    static uint16_t softwareVersion() { return softwareVersion_; }
    const TByteBuffer& execImage() const { return execImage_; }
    bool hasPassword() const { return passwordSize_ == passwordLength; }

    // The form the pager expects: padded with blanks to 10, scrambled forward, reversed.
    static std::string encodePassword(std::string_view text);

private:
    // Handshake, command frame and EXEC image: what a read and a write share.
    uint16_t begin(uint16_t length, bool programming);
    // Tells the observers what the transfer will move.
    void announce(uint16_t length, bool programming);
    // Every transfer ends here, whatever its outcome: the password is gone.
    uint16_t finish(uint16_t status);
    void note(const std::string& text);
    // interrupted when a stop was asked for, else the status of the step that failed.
    uint16_t stopOr(uint16_t status) const;
    void noteIdentification(const TByteBuffer& scratch, uint16_t received);
    uint16_t sendExec(bool programming);
    uint16_t receiveCodeplug(TByteBuffer& destination, uint16_t length);
    uint16_t sendCodeplug(const TByteBuffer& source, uint16_t length);
    // Takes `count` received bytes (an echo, the confirmation) and drops them.
    void dropReceived(uint16_t count);
    uint16_t handshake(TByteBuffer& scratch);
    uint16_t sendPassword(TByteBuffer& scratch);
    uint16_t sendFrame(TByteBuffer& scratch, uint16_t word1, uint16_t word2, uint16_t word3,
                       uint8_t last);
    // Up to n - 1 ms for the receive ring to hold `want` bytes; 0 when the time is up.
    uint32_t waitForCount(uint32_t n, uint16_t want);
    // The port's own byte moves, under the names of the protocol's slots.
    uint16_t receive(TByteBuffer& buffer, uint16_t count) {
        return TSerialPort::read(buffer, count);
    }
    uint16_t send(const TByteBuffer& buffer, uint16_t count) {
        return TSerialPort::write(buffer, count);
    }
    void forgetPassword();

    static uint16_t softwareVersion_;

    std::array<char, passwordLength + 1> password_{};
    uint16_t passwordSize_ = 0;
    TByteBuffer execImage_;
    TDelayTimer timer_;
    uint16_t lastReply_ = replyAccepted;
};
