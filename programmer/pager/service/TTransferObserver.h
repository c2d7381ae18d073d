#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// Looks on at a transfer with the pager: the port as it opens, changes speed and closes, the
// bytes as they leave for the device and arrive from it, and the protocol's steps. The
// protocol trace and the progress rows of the window and the command-line tool are
// observers. A port without observers does no work for them at all.
//
// Every operation has an empty body, so an observer overrides only what it looks at. They
// are called on the transfer's own thread, in the middle of its waits: they must be quick.
class TTransferObserver {
public:
    enum class Direction { read, write };

    virtual ~TTransferObserver() = default;

    // The port "COM1".."COM4" opened on `device`, or failed to (status 2 or 3, `cause` the
    // technician's line of PortFailureText).
    virtual void portOpened(std::string_view /*port*/, std::string_view /*device*/) {}
    virtual void portFailed(std::string_view /*port*/, uint16_t /*status*/,
                            std::string_view /*cause*/) {}
    virtual void portClosed() {}
    virtual void lineSpeed(uint32_t /*baud*/) {}

    // Bytes handed to the device, and bytes taken from it, in the bursts they moved in.
    virtual void bytesSent(const uint8_t* /*bytes*/, std::size_t /*count*/) {}
    virtual void bytesReceived(const uint8_t* /*bytes*/, std::size_t /*count*/) {}
    // From on to off, the bytes that move are the download password or its echo: an
    // observer that writes bytes down writes none of them.
    virtual void secret(bool /*on*/) {}

    // A transfer begins; a complete one moves about `expected` bytes both ways together
    // (more when the pager asks for a password or a wake-up is repeated).
    virtual void transferBegins(Direction /*direction*/, uint32_t /*expected*/) {}
    // The pager asked for the password: `more` bytes are added to what the transfer moves.
    virtual void expectMore(uint32_t /*more*/) {}
    // What the protocol made of what it received, in words ("identification: ...").
    virtual void note(std::string_view /*text*/) {}
    // The transfer's status (0 success; THardContact, TPagerService codes).
    virtual void transferEnds(uint16_t /*status*/) {}
};
