#pragma once

#include "platform/clock/TClock.h"
#include "programmer/archive/printer/TPrinterStream.h"

#include <memory>
#include <string>

// A printer device (/dev/usb/lp0, /dev/lp0), a FIFO or a plain file, written directly. The
// descriptor is non-blocking: a device that stops taking bytes for longer than the stall
// time fails the write instead of hanging the program.
class TDeviceStream : public TPrinterStream {
public:
    // Opens path for writing: a plain file is emptied first ("w"); a path that does not
    // exist is created as a plain file, except below /dev/, where only devices live. Null
    // when it cannot be opened: a directory, a missing device, a FIFO nobody reads, no right,
    // a link another user planted in a sticky world-writable folder (dos::writeTarget).
    static std::unique_ptr<TDeviceStream> open(const std::string& path, const TClock& clock,
                                               TClock::duration stallTime);
    // An open descriptor the caller keeps (standard output); it is not closed by finish.
    TDeviceStream(int fd, bool owned, const TClock& clock, TClock::duration stallTime);
    ~TDeviceStream() override;
    TDeviceStream(const TDeviceStream&) = delete;
    TDeviceStream& operator=(const TDeviceStream&) = delete;

    bool write(std::string_view bytes) override;
    bool finish() override;

private:
    int fd_;
    bool owned_;
    const TClock& clock_;
    TClock::duration stallTime_;
};
