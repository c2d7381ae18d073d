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
//
// However the program ends, the line is given back: an open line is armed in TLineRescue, so
// that a signal that ends the program at once (TStopSignals) still puts back its settings,
// clears TIOCEXCL, drops the flock and removes the lock file.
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
            gone,       // missing, but it was there: a link in /dev/serial leads to nothing
                        // (udev made it for the adapter), or this object had it open last
            vanished,   // not an open: the device disappeared while this object had it open
        };
        Kind kind = Kind::none;
        std::string path;
        int error = 0;     // errno of the refused open, or 0
        std::string group; // permission: the device's group, as the file system names it
        unsigned mode = 0; // permission: the device's permission bits
        std::string owner; // permission: the device's owner
        // missing, gone, vanished: the device the path led to through its links, when that
        // is another path (/dev/ttyUSB0 for /dev/serial/by-id/...)
        std::string target;
        bool openedBefore = false; // gone: by the evidence of this object's last open
        // missing, gone, vanished of a USB-serial device (ttyUSB, ttyACM, a /dev/serial link):
        // a plugged-in adapter that a program took from its serial driver (SerialSysfs), and
        // the braille display daemon when it runs, which does that to some adapters.
        std::string takenAdapter; // "1a86:7523 QinHeng Electronics USB Serial"
        Holder takenBy;           // who holds that adapter, where /proc tells
        pid_t brltty = 0;
    };
    enum class Parity { none, odd, even, mark, space };

    struct LineSettings {
        uint32_t baud = 9600;
        int dataBits = 8; // 5 to 8
        Parity parity = Parity::none;
        int stopBits = 1; // 1 or 2
    };

    // What a wait found: input there, room for output, or the wake-up descriptor readable.
    struct Ready {
        bool input = false;
        bool output = false;
        bool woken = false;
    };

    TSerialDevice() = default;
    ~TSerialDevice();
    TSerialDevice(const TSerialDevice&) = delete;
    TSerialDevice& operator=(const TSerialDevice&) = delete;

    // notAvailable: missing, not a terminal, or not openable; busy: another holder.
    OpenResult open(const std::string& path);
    // While open: whether the device is no longer at its path, or another one is (a USB
    // adapter unplugged, or taken from its driver); failure() then tells so (Kind::vanished).
    bool noteIfVanished();
    void close();
    bool isOpen() const { return fd_ >= 0; }
    bool hungUp() const { return hungUp_; }
    int fd() const { return fd_; }
    const Holder& holder() const { return holder_; }
    const Failure& failure() const { return failure_; }
    // The device the last open that succeeded reached, its path's links followed
    // (/dev/ttyUSB0 for /dev/serial/by-id/...); empty before the first.
    const std::string& resolvedPath() const { return resolved_; }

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
    // line hangs up, wakeFd (when not -1: TStopSignals::wakeFd) is readable, or the timeout
    // passes.
    Ready wait(bool forInput, bool forOutput, TClock::duration timeout, int wakeFd = -1);

    static speed_t speedConstant(uint32_t baud);

private:
    OpenResult busyWith(pid_t pid);
    OpenResult notAvailable(Failure::Kind kind, int error = 0);
    // For a device that is not there: where its links led, whether it was there, and what may
    // have taken a USB adapter.
    void describeLoss();
    void noteUsbLoss();

    int fd_ = -1;
    // The device at the last open that succeeded: its path as given, where that led, and its
    // number.
    std::string openedPath_;
    std::string resolved_;
    dev_t openedDevice_ = 0;
    Holder holder_;
    Failure failure_;
    TPortLock lock_;
    bool hungUp_ = false;
    termios saved_{};
    int savedModemLines_ = 0;
    bool haveModemLines_ = false;
    int rescueSlot_ = -1;
};

} // namespace pc
