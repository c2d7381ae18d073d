#include "platform/pc/TLineRescue.h"

#include "platform/pc/TStopSignals.h"

#include <climits>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace pc {

namespace {

struct Slot {
    volatile std::sig_atomic_t armed = 0;
    int fd = -1;
    termios saved{};
    int modemLines = 0;
    bool haveModemLines = false;
    char lockFile[PATH_MAX] = {};
};

Slot table[TLineRescue::slots];

// The PID a lock file holds, read and parsed with calls that are safe in a handler; 0 when
// it cannot be read or holds none.
long lockFilePid(const char* file) {
    const int fd = ::open(file, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        return 0;
    }
    char text[32];
    const ssize_t got = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    long pid = 0;
    for (ssize_t i = 0; i < got; ++i) {
        if (text[i] >= '0' && text[i] <= '9') {
            pid = pid * 10 + (text[i] - '0');
        } else if (text[i] != ' ' || pid != 0) {
            break; // the blanks before the number only
        }
    }
    return pid;
}

} // namespace

int TLineRescue::arm(int fd, const termios& saved, const int* modemLines, const char* lockFile) {
    const TSignalsHeld held;
    for (int i = 0; i < slots; ++i) {
        Slot& slot = table[i];
        if (slot.armed != 0) {
            continue;
        }
        slot.fd = fd;
        slot.saved = saved;
        slot.haveModemLines = modemLines != nullptr;
        slot.modemLines = modemLines != nullptr ? *modemLines : 0;
        slot.lockFile[0] = '\0';
        if (lockFile != nullptr && std::strlen(lockFile) < sizeof slot.lockFile) {
            std::strcpy(slot.lockFile, lockFile);
        }
        slot.armed = 1;
        return i;
    }
    return -1;
}

void TLineRescue::disarm(int slot) {
    if (slot >= 0 && slot < slots) {
        const TSignalsHeld held;
        table[slot].armed = 0;
    }
}

void TLineRescue::restoreNow() {
    for (Slot& slot : table) {
        if (slot.armed == 0) {
            continue;
        }
        slot.armed = 0;
        // Without TIOCNXCL a pseudo-terminal stays exclusive after the last close, and every
        // later open by a user other than root is refused as busy.
        ::ioctl(slot.fd, TIOCNXCL);
        if (slot.haveModemLines) {
            ::ioctl(slot.fd, TIOCMSET, &slot.modemLines);
        }
        ::tcsetattr(slot.fd, TCSANOW, &slot.saved);
        ::close(slot.fd);
        if (slot.lockFile[0] != '\0' && lockFilePid(slot.lockFile) == ::getpid()) {
            ::unlink(slot.lockFile);
        }
    }
}

int TLineRescue::armed() {
    int n = 0;
    for (const Slot& slot : table) {
        n += slot.armed != 0 ? 1 : 0;
    }
    return n;
}

} // namespace pc
