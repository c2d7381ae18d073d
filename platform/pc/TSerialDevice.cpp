#include "platform/pc/TSerialDevice.h"

#include "platform/pc/AccountNames.h"
#include "platform/pc/ProcessTable.h"
#include "platform/pc/SerialSysfs.h"
#include "platform/pc/StableSerialNames.h"
#include "platform/pc/TLineRescue.h"
#include "platform/pc/TStopSignals.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <string_view>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pc {

namespace {

struct SpeedEntry {
    uint32_t baud;
    speed_t constant;
};

constexpr std::array<SpeedEntry, 18> speeds = {{
    {50, B50},
    {75, B75},
    {110, B110},
    {134, B134},
    {150, B150},
    {200, B200},
    {300, B300},
    {600, B600},
    {1200, B1200},
    {1800, B1800},
    {2400, B2400},
    {4800, B4800},
    {9600, B9600},
    {19200, B19200},
    {38400, B38400},
    {57600, B57600},
    {115200, B115200},
    {230400, B230400},
}};

// The names the kernel gives lines of USB-serial adapters: usbserial drivers and CDC ACM.
bool usbSerialName(const std::string& path) {
    const std::string name = std::filesystem::path(path).filename().string();
    return name.rfind("ttyUSB", 0) == 0 || name.rfind("ttyACM", 0) == 0;
}

// The programs of this package, which open lines through this class. A process running one
// of them that has the line open while this one holds the flock has not got the flock: it is
// in the middle of its own open, and lets go as soon as its flock fails.
constexpr std::array<std::string_view, 2> ourPrograms = {"vorpager", "vorpager-cpg"};

bool isOneOfOurs(pid_t pid) {
    const std::string name = ProcessTable::executableName(pid);
    return std::find(ourPrograms.begin(), ourPrograms.end(), name) != ourPrograms.end();
}

// Who has the line when its flock is taken: the flock's holder, as /proc/locks names it.
// Where that is not told (or the holder has just let go), someone who has the device open,
// one of ours only when nobody else has: ours are likely others that lost as this one did.
pid_t lineHolder(const struct stat& node) {
    if (const pid_t pid = ProcessTable::flockHolderOf(node.st_dev, node.st_ino);
        pid != 0 && pid != ::getpid() && ProcessTable::isAlive(pid)) {
        return pid;
    }
    if (const pid_t pid = ProcessTable::otherHolderOf(node, isOneOfOurs); pid != 0) {
        return pid;
    }
    return ProcessTable::otherHolderOf(node);
}

} // namespace

TSerialDevice::~TSerialDevice() {
    close();
}

speed_t TSerialDevice::speedConstant(uint32_t baud) {
    const SpeedEntry* best = &speeds[0];
    for (const auto& entry : speeds) {
        const auto distance = [baud](uint32_t rate) {
            return rate > baud ? rate - baud : baud - rate;
        };
        if (distance(entry.baud) < distance(best->baud)) {
            best = &entry;
        }
    }
    return best->constant;
}

TSerialDevice::OpenResult TSerialDevice::busyWith(pid_t pid) {
    holder_.pid = pid;
    holder_.program = pid != 0 ? ProcessTable::programName(pid) : std::string();
    failure_.kind = Failure::Kind::busy;
    return OpenResult::busy;
}

TSerialDevice::OpenResult TSerialDevice::notAvailable(Failure::Kind kind, int error) {
    failure_.kind = kind;
    failure_.error = error;
    if (kind == Failure::Kind::missing) {
        describeLoss();
    }
    if (kind == Failure::Kind::permission) {
        struct stat st {};
        if (::stat(failure_.path.c_str(), &st) == 0) {
            failure_.group = AccountNames::groupName(st.st_gid);
            failure_.owner = AccountNames::userName(st.st_uid);
            failure_.mode = st.st_mode & 07777;
        }
    }
    return OpenResult::notAvailable;
}

void TSerialDevice::describeLoss() {
    const auto chain = StableSerialNames::follow(failure_.path);
    if (chain.isLink) {
        failure_.target = chain.end.string();
    }
    if (chain.throughStableName) {
        failure_.kind = Failure::Kind::gone;
    } else if (!openedPath_.empty() && failure_.path == openedPath_) {
        failure_.kind = Failure::Kind::gone;
        failure_.openedBefore = true;
        if (failure_.target.empty() && resolved_ != openedPath_) {
            failure_.target = resolved_;
        }
    }
    const bool usb =
        chain.throughStableName || usbSerialName(failure_.path) || usbSerialName(failure_.target);
    if (usb) {
        noteUsbLoss();
    }
}

void TSerialDevice::noteUsbLoss() {
    const auto taken = SerialSysfs::takenFromTheirDriver();
    if (!taken.empty()) {
        failure_.takenAdapter = taken.front().description();
        if (const dev_t node = taken.front().deviceNumber(); node != 0) {
            failure_.takenBy.pid = ProcessTable::otherHolderOf(node);
            failure_.takenBy.program = failure_.takenBy.pid != 0
                                           ? ProcessTable::programName(failure_.takenBy.pid)
                                           : std::string();
        }
    }
    failure_.brltty = ProcessTable::findProgram("brltty");
}

bool TSerialDevice::noteIfVanished() {
    if (fd_ < 0) {
        return false;
    }
    struct stat st {};
    const bool there =
        ::stat(resolved_.c_str(), &st) == 0 && S_ISCHR(st.st_mode) && st.st_rdev == openedDevice_;
    if (there) {
        return false;
    }
    failure_ = Failure{};
    failure_.kind = Failure::Kind::vanished;
    failure_.path = openedPath_;
    if (resolved_ != openedPath_) {
        failure_.target = resolved_;
    }
    if (usbSerialName(openedPath_) || usbSerialName(resolved_) ||
        StableSerialNames::follow(openedPath_).throughStableName) {
        noteUsbLoss();
    }
    return true;
}

TSerialDevice::OpenResult TSerialDevice::open(const std::string& path) {
    close();
    holder_ = Holder{};
    failure_ = Failure{};
    failure_.path = path;
    if (path.empty()) {
        return notAvailable(Failure::Kind::missing);
    }
    // From the open to the rescue's arming the line holds what a sudden end would leave
    // behind (TIOCEXCL, the lock file): a signal waits until it is armed or let go again.
    const TSignalsHeld held;
    // Opening a line that another program has open leaves its modem lines alone: only the
    // first open raises them and only the last close drops them.
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        switch (error) {
        case EBUSY: {
            // Another process set TIOCEXCL on the line; /proc may tell which.
            struct stat st {};
            return busyWith(::stat(path.c_str(), &st) == 0 && S_ISCHR(st.st_mode) ? lineHolder(st)
                                                                                  : 0);
        }
        case ENOENT:
        case ENOTDIR:
            return notAvailable(Failure::Kind::missing, error);
        case EACCES:
        case EPERM:
            return notAvailable(Failure::Kind::permission, error);
        case EISDIR:
            return notAvailable(Failure::Kind::notSerial, error);
        default:
            return notAvailable(Failure::Kind::other, error);
        }
    }
    const auto fail = [this, fd](OpenResult result) {
        lock_.release();
        ::close(fd);
        return result;
    };
    struct stat device {};
    if (!::isatty(fd) || ::fstat(fd, &device) != 0) {
        return fail(notAvailable(Failure::Kind::notSerial));
    }
    // TIOCEXCL does not stop a privileged process, and the programmer usually runs as root:
    // the advisory lock and the lock file are what keep two programs off one nest.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        // Let go before looking for the holder: it may be another of ours that opened the
        // line a moment before this one and is now looking for holders itself.
        ::close(fd);
        return error == EWOULDBLOCK ? busyWith(lineHolder(device))
                                    : notAvailable(Failure::Kind::other, error);
    }
    if (lock_.acquire(path) == TPortLock::Result::busy) {
        return fail(busyWith(lock_.holder()));
    }
    // A program that uses no lock (a terminal program, a getty) but has the line open would
    // see half of every answer; it is found by its open descriptor. One of ours is passed
    // over: without the flock, which this one holds, it is one that lost the race to it.
    if (const pid_t other = ProcessTable::otherHolderOf(device, isOneOfOurs); other != 0) {
        return fail(busyWith(other));
    }
    termios settings{};
    if (::tcgetattr(fd, &settings) != 0) {
        return fail(notAvailable(Failure::Kind::notSerial, errno));
    }
    saved_ = settings;
    ::ioctl(fd, TIOCEXCL);
    haveModemLines_ = ::ioctl(fd, TIOCMGET, &savedModemLines_) == 0;

    ::cfmakeraw(&settings);
    settings.c_cflag |= CLOCAL | CREAD;
    settings.c_cflag &= ~(CRTSCTS | HUPCL);
    settings.c_iflag &= ~(IXON | IXOFF | IXANY);
    // VMIN 1 with O_NONBLOCK: an empty line reads as EAGAIN, a hung-up one as 0.
    settings.c_cc[VMIN] = 1;
    settings.c_cc[VTIME] = 0;
    if (::tcsetattr(fd, TCSANOW, &settings) != 0) {
        return fail(notAvailable(Failure::Kind::other, errno));
    }
    // The nest expects DTR and RTS off while the programmer drives the line.
    if (haveModemLines_) {
        int lines = TIOCM_DTR | TIOCM_RTS;
        ::ioctl(fd, TIOCMBIC, &lines);
    }
    fd_ = fd;
    hungUp_ = false;
    openedPath_ = path;
    openedDevice_ = device.st_rdev;
    std::error_code unresolved;
    resolved_ = std::filesystem::canonical(path, unresolved).string();
    if (unresolved) {
        resolved_ = path;
    }
    rescueSlot_ = TLineRescue::arm(fd_, saved_, haveModemLines_ ? &savedModemLines_ : nullptr,
                                   lock_.path().c_str());
    return OpenResult::ok;
}

void TSerialDevice::close() {
    if (fd_ < 0) {
        return;
    }
    // A signal that ends the program half-way through would find the line neither armed for
    // its rescue nor given back.
    const TSignalsHeld held;
    TLineRescue::disarm(rescueSlot_);
    rescueSlot_ = -1;
    if (!hungUp_) {
        ::ioctl(fd_, TIOCNXCL);
        if (haveModemLines_) {
            ::ioctl(fd_, TIOCMSET, &savedModemLines_);
        }
        ::tcsetattr(fd_, TCSANOW, &saved_);
    }
    ::close(fd_); // also releases the flock
    lock_.release();
    fd_ = -1;
    hungUp_ = false;
    haveModemLines_ = false;
}

bool TSerialDevice::configure(const LineSettings& line) {
    if (fd_ < 0) {
        return false;
    }
    termios settings{};
    if (::tcgetattr(fd_, &settings) != 0) {
        return false;
    }
    settings.c_cflag &= ~(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB);
    switch (std::clamp(line.dataBits, 5, 8)) {
    case 5:
        settings.c_cflag |= CS5;
        break;
    case 6:
        settings.c_cflag |= CS6;
        break;
    case 7:
        settings.c_cflag |= CS7;
        break;
    default:
        settings.c_cflag |= CS8;
        break;
    }
    switch (line.parity) {
    case Parity::none:
        break;
    case Parity::odd:
        settings.c_cflag |= PARENB | PARODD;
        break;
    case Parity::even:
        settings.c_cflag |= PARENB;
        break;
    case Parity::mark:
        settings.c_cflag |= PARENB | PARODD | CMSPAR;
        break;
    case Parity::space:
        settings.c_cflag |= PARENB | CMSPAR;
        break;
    }
    if (line.stopBits >= 2) {
        settings.c_cflag |= CSTOPB;
    }
    const speed_t speed = speedConstant(line.baud);
    ::cfsetispeed(&settings, speed);
    ::cfsetospeed(&settings, speed);
    return ::tcsetattr(fd_, TCSANOW, &settings) == 0;
}

void TSerialDevice::flush() {
    if (fd_ >= 0) {
        ::tcflush(fd_, TCIOFLUSH);
    }
}

std::size_t TSerialDevice::readSome(uint8_t* out, std::size_t max) {
    if (fd_ < 0 || hungUp_ || max == 0) {
        return 0;
    }
    for (;;) {
        const ssize_t n = ::read(fd_, out, max);
        if (n > 0) {
            return static_cast<std::size_t>(n);
        }
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n == 0 || errno == EIO) {
            hungUp_ = true;
        }
        return 0;
    }
}

std::size_t TSerialDevice::writeSome(const uint8_t* bytes, std::size_t count) {
    if (fd_ < 0 || hungUp_ || count == 0) {
        return 0;
    }
    for (;;) {
        const ssize_t n = ::write(fd_, bytes, count);
        if (n >= 0) {
            return static_cast<std::size_t>(n);
        }
        if (errno == EINTR) {
            continue;
        }
        if (errno == EIO) {
            hungUp_ = true;
        }
        return 0;
    }
}

bool TSerialDevice::drain() {
    if (fd_ < 0 || hungUp_) {
        return false;
    }
    while (::tcdrain(fd_) != 0) {
        if (errno != EINTR) {
            return false;
        }
    }
    return true;
}

TSerialDevice::Ready TSerialDevice::wait(bool forInput, bool forOutput, TClock::duration timeout,
                                         int wakeFd) {
    Ready ready;
    if (fd_ < 0 || hungUp_) {
        return ready;
    }
    pollfd entries[2] = {
        {fd_, static_cast<short>((forInput ? POLLIN : 0) | (forOutput ? POLLOUT : 0)), 0},
        {wakeFd, POLLIN, 0},
    };
    const timespec limit = TClock::toTimespec(timeout);
    const int n = ::ppoll(entries, wakeFd >= 0 ? 2 : 1, &limit, nullptr);
    if (n <= 0) {
        return ready; // timeout, or a signal: the caller looks at its deadline again
    }
    const pollfd& entry = entries[0];
    ready.woken = wakeFd >= 0 && (entries[1].revents & POLLIN) != 0;
    ready.input = (entry.revents & POLLIN) != 0;
    ready.output = (entry.revents & POLLOUT) != 0;
    if ((entry.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
        // Nothing goes out on a line that is gone; what arrived before may still be read,
        // and the read that finds nothing more notes the hang-up.
        ready.output = false;
        hungUp_ = hungUp_ || !ready.input;
    }
    return ready;
}

} // namespace pc
