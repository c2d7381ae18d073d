/*
 * Passes two signals on to ordinary code through a non-blocking pipe. The constructor opens it and
 * installs the handler, the handler writes one letter per signal, and take drains the letters into
 * two flags, so several resizes count as one. The write end and the previous handlers are shared
 * by the whole process.
 */
#include "platform/terminal/ncurses/TResizeSignal.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

int writeFd = -1;
struct sigaction previousWinch, previousCont;

void onSignal(int sig) {
    const int savedErrno = errno;
    const char byte = sig == SIGWINCH ? 'W' : 'C';
    // A full pipe holds a byte already: nothing is lost when this one fails.
    if (writeFd >= 0 && ::write(writeFd, &byte, 1) < 0) {
    }
    errno = savedErrno;
}

} // namespace

TResizeSignal::TResizeSignal() {
    // A second object keeps readFd_ at -1, so ok() is false and its destructor leaves the first
    // one's handlers alone.
    if (writeFd >= 0) {
        return;
    }
    int fds[2];
    if (pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0) {
        return;
    }
    readFd_ = fds[0];
    writeFd = fds[1];
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = onSignal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(SIGWINCH, &action, &previousWinch);
    sigaction(SIGCONT, &action, &previousCont);
}

TResizeSignal::~TResizeSignal() {
    if (readFd_ < 0) {
        return;
    }
    // The old handlers go back before the pipe closes, or a signal in between would write to a
    // closed descriptor.
    sigaction(SIGWINCH, &previousWinch, nullptr);
    sigaction(SIGCONT, &previousCont, nullptr);
    ::close(writeFd);
    writeFd = -1;
    ::close(readFd_);
}

void TResizeSignal::take(bool& resized, bool& continued) {
    resized = continued = false;
    char bytes[64];
    ssize_t n;
    while ((n = ::read(readFd_, bytes, sizeof bytes)) > 0) {
        for (ssize_t i = 0; i < n; ++i) {
            resized |= bytes[i] == 'W';
            continued |= bytes[i] == 'C';
        }
    }
}
