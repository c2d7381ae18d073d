/*
 * Holds both ends of a pty in one process: type() writes into the master, and what a driver wrote
 * to the slave is read back from the master. output() and outputOf() find the end of the output by
 * a marker written behind it, readUntil() by a given text. Each wait for input is limited to ten
 * seconds.
 */
#include "tools/instruments/TPseudoTerminal.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace {

// Must not occur in the driver's own output, or output() would stop there.
const std::string marker = "\x1b]vorpager-test-marker\x07";
constexpr int deadlineMs = 10000;

} // namespace

TPseudoTerminal::TPseudoTerminal(int columns, int rows) {
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0) {
        return;
    }
    if (grantpt(master_) != 0 || unlockpt(master_) != 0) {
        ::close(master_);
        master_ = -1;
        return;
    }
    slavePath_ = ptsname(master_);
    slave_ = ::open(slavePath_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    setSize(columns, rows);
}

TPseudoTerminal::~TPseudoTerminal() {
    if (slave_ >= 0) {
        ::close(slave_);
    }
    if (master_ >= 0) {
        ::close(master_);
    }
}

void TPseudoTerminal::setSize(int columns, int rows) {
    winsize size{};
    size.ws_col = static_cast<unsigned short>(columns);
    size.ws_row = static_cast<unsigned short>(rows);
    ioctl(master_, TIOCSWINSZ, &size);
}

void TPseudoTerminal::type(const std::string& bytes) {
    if (::write(master_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
        return;
    }
}

std::string TPseudoTerminal::output() {
    if (::write(slave_, marker.data(), marker.size()) != static_cast<ssize_t>(marker.size())) {
        return {};
    }
    std::string got;
    while (true) {
        // The search covers all that was read so far, as the marker may be split between two
        // reads.
        const size_t at = got.find(marker);
        if (at != std::string::npos) {
            return got.substr(0, at);
        }
        pollfd fd{master_, POLLIN, 0};
        if (::poll(&fd, 1, deadlineMs) <= 0) {
            // The text so far is returned with a tag, so that a failed comparison shows both.
            return got + "<no marker>";
        }
        char bytes[4096];
        const ssize_t n = ::read(master_, bytes, sizeof bytes);
        if (n <= 0) {
            return got + "<read failed>";
        }
        got.append(bytes, static_cast<size_t>(n));
    }
}

std::string TPseudoTerminal::outputOf(const std::function<void()>& write) {
    // The writer says it is done through an eventfd, so that the reading never waits on a
    // timeout.
    const int done = eventfd(0, EFD_CLOEXEC);
    std::thread writer([&] {
        write();
        const uint64_t one = 1;
        if (::write(done, &one, sizeof one) != sizeof one) {
            return;
        }
    });
    std::string got;
    while (true) {
        pollfd fds[2] = {{master_, POLLIN, 0}, {done, POLLIN, 0}};
        if (::poll(fds, 2, deadlineMs) <= 0) {
            break;
        }
        // Output is looked at before the done signal: while any is waiting the loop goes on
        // reading, even if the writer has finished.
        if (fds[0].revents & POLLIN) {
            char bytes[4096];
            const ssize_t n = ::read(master_, bytes, sizeof bytes);
            if (n > 0) {
                got.append(bytes, static_cast<size_t>(n));
            }
            continue;
        }
        if (fds[1].revents & POLLIN) {
            break;
        }
    }
    // Waits for write() to return, after a timeout too, so it must end by itself.
    writer.join();
    ::close(done);
    // The pty may deliver the last bytes after the done signal; output() reads on to the marker.
    return got + output();
}

bool TPseudoTerminal::settings(termios& t) const {
    return tcgetattr(slave_, &t) == 0;
}

bool TPseudoTerminal::readUntil(const std::string& text) {
    std::string got;
    // Starts with what the last call left over, so a text already read is found without waiting.
    // On failure all that was read is dropped.
    got.swap(unread_);
    while (got.find(text) == std::string::npos) {
        pollfd fd{master_, POLLIN, 0};
        if (::poll(&fd, 1, deadlineMs) <= 0) {
            return false;
        }
        char bytes[4096];
        const ssize_t n = ::read(master_, bytes, sizeof bytes);
        if (n <= 0) {
            return false;
        }
        got.append(bytes, static_cast<size_t>(n));
    }
    // Looking for "ab" in "xxabcd" keeps "cd".
    unread_ = got.substr(got.find(text) + text.size());
    return true;
}

void TPseudoTerminal::close() {
    if (slave_ >= 0) {
        ::close(slave_);
    }
    if (master_ >= 0) {
        ::close(master_);
    }
    // Keeps the destructor from closing the numbers again, which may belong to other files by
    // then.
    slave_ = master_ = -1;
}

bool TPseudoTerminal::setSettings(const termios& t) {
    return tcsetattr(slave_, TCSANOW, &t) == 0;
}
