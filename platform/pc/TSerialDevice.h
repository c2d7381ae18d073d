#pragma once

#include "platform/clock/TClock.h"
#include "platform/pc/TPortLock.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <sys/types.h>
#include <termios.h>

namespace pc {

// A serial line on a Linux terminal device, in the role the UART plays on a PC: raw bytes,
// line settings that take effect at once, non-blocking reads and writes, and waits with a
// timeout that sleep in poll. While open the device is held exclusively, and its terminal
// settings and modem lines are put back at close.
//
// A device is busy when another program holds it: one that set TIOCEXCL, holds an exclusive
// flock on it (another programmer), holds its UUCP lock file (TPortLock: minicom, picocom)
// or merely has it open (seen in /proc). TIOCEXCL does not stop root, which the programmer
// often is; flock and the lock file hold against root too. While open, this object holds
// all of them itself: TIOCEXCL, the flock and, where the lock folder is writable, the lock
// file.
//
// Of several programs of this package opening one line at once, the flock decides: the one
// that gets it has the line, and passes over the others' descriptors, which they close as
// soon as their flock fails; they answer busy, naming it.
class TSerialDevice {
public:
    enum class OpenResult { ok, notAvailable, busy };

    // Who held the device when open answered busy: the PID (0 when not known) and the
    // program's name where /proc tells it.
    struct Holder {
        pid_t pid = 0;
        std::string program;
    };
    // Why the last open failed, for a technician: what the path is, what the system said.
    struct Failure {
        enum class Kind {
            none,       // the last open succeeded (or none was tried)
            missing,    // nothing at the path (or no path at all)
            notSerial,  // something that is not a terminal device
            permission, // the user may not open it
            busy,       // another program holds it (holder() tells who, where known)
            other,      // the system refused for another reason (error tells which)
        };
        Kind kind = Kind::none;
        std::string path;
        int error = 0;     // errno of the refused open, or 0
        std::string group; // permission: the device's group, as the file system names it
        unsigned mode = 0; // permission: the device's permission bits
        std::string owner; // permission: the device's owner
    };
    enum class Parity { none, odd, even, mark, space };

    struct LineSettings {
        uint32_t baud = 9600;
        int dataBits = 8; // 5 to 8
        Parity parity = Parity::none;
        int stopBits = 1; // 1 or 2
    };

    // What a wait found; `hungUp` means the other end is gone and nothing more will come.
    struct Ready {
        bool input = false;
        bool output = false;
    };

    TSerialDevice() = default;
    ~TSerialDevice();
    TSerialDevice(const TSerialDevice&) = delete;
    TSerialDevice& operator=(const TSerialDevice&) = delete;

    // notAvailable: missing, not a terminal, or not openable; busy: another holder.
    OpenResult open(const std::string& path);
    void close();
    bool isOpen() const { return fd_ >= 0; }
    bool hungUp() const { return hungUp_; }
    int fd() const { return fd_; }
    const Holder& holder() const { return holder_; }
    const Failure& failure() const { return failure_; }

    // Applies the settings at once (no waiting for output to drain). A speed that termios
    // has no constant for is replaced by the nearest one that it has.
    bool configure(const LineSettings& settings);
    // Discards what was received and not read, and what was written and not sent.
    void flush();

    // Up to `max` bytes that have arrived, without waiting; 0 when there are none (or the
    // line has hung up).
    std::size_t readSome(uint8_t* out, std::size_t max);
    // Hands as many bytes as the driver takes now to it; 0 when it takes none.
    std::size_t writeSome(const uint8_t* bytes, std::size_t count);
    // Until the driver has passed every written byte on (tcdrain). USB adapters report this
    // when the bytes reach the adapter, not the wire.
    bool drain();
    // Sleeps until input is there (when asked), the driver takes output (when asked), the
    // line hangs up, or the timeout passes.
    Ready wait(bool forInput, bool forOutput, TClock::duration timeout);

    static speed_t speedConstant(uint32_t baud);

private:
    OpenResult busyWith(pid_t pid);
    OpenResult notAvailable(Failure::Kind kind, int error = 0);

    int fd_ = -1;
    Holder holder_;
    Failure failure_;
    TPortLock lock_;
    bool hungUp_ = false;
    termios saved_{};
    int savedModemLines_ = 0;
    bool haveModemLines_ = false;
};

} // namespace pc
