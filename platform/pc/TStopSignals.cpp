/*
 * Turns a caught signal into either a noted request or an immediate end of the process. install
 * makes one non-blocking pipe and points the signals at onStopSignal, which chooses by deferDepth
 * and firstSignal: store the number and write a wake-up byte, or go to endBy. end reaches the same
 * endBy from ordinary code, so both ways run the line rescue and the added restores before the
 * signal's default action. The state is file-wide because the handler is given only the signal
 * number.
 */
#include "platform/pc/TStopSignals.h"

#include "platform/pc/TLineRescue.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace pc {

namespace {

constexpr int maxSignal = 65;
constexpr int maxRestores = 4;

volatile std::sig_atomic_t firstSignal = 0;
volatile std::sig_atomic_t deferDepth = 0;
int wakeRead = -1;
int wakeWrite = -1;
void (*restores[maxRestores])() = {};
volatile std::sig_atomic_t restoreCount = 0;
struct sigaction previous[maxSignal];
bool caught[maxSignal];

[[noreturn]] void endBy(int signal) {
    TLineRescue::restoreNow();
    for (int i = 0; i < restoreCount; ++i) {
        restores[i]();
    }
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
    // While onStopSignal runs, its signal is blocked: without the unblocking, raise would leave it
    // pending and the process would leave through _exit, with a plain exit status instead of a
    // death by signal.
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
    ::raise(signal);
    ::_exit(128 + signal); // not reached: the default action of these signals ends the process
}

void onStopSignal(int signal) {
    // The interrupted code may be about to look at errno, which the write below can change.
    const int savedErrno = errno;
    // With deferDepth 1, a first SIGINT is stored and the handler returns; a SIGTERM after it
    // finds firstSignal set and goes on to endBy, deferral or not.
    if (deferDepth > 0 && firstSignal == 0) {
        firstSignal = signal;
        // A full pipe holds a byte already; the pipe is never emptied while the program runs.
        const char byte = 1;
        if (::write(wakeWrite, &byte, 1) < 0) {
        }
        errno = savedErrno;
        return;
    }
    endBy(signal);
}

} // namespace

bool TStopSignals::install(std::initializer_list<int> signals) {
    if (wakeRead < 0) {
        int fds[2];
        if (::pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0) {
            return false;
        }
        wakeRead = fds[0];
        wakeWrite = fds[1];
    }
    for (const int signal : signals) {
        // Catching a signal twice would store onStopSignal itself in previous, and uninstall could
        // no longer put the earlier action back.
        if (signal <= 0 || signal >= maxSignal || caught[signal]) {
            continue;
        }
        struct sigaction current;
        if (::sigaction(signal, nullptr, &current) != 0 ||
            ((current.sa_flags & SA_SIGINFO) == 0 && current.sa_handler == SIG_IGN)) {
            continue;
        }
        struct sigaction action;
        std::memset(&action, 0, sizeof action);
        action.sa_handler = onStopSignal;
        // The line's waits are ppoll, which no signal restarts; a write to a pipe on standard
        // output is restarted instead of failing half-way.
        action.sa_flags = SA_RESTART;
        sigemptyset(&action.sa_mask);
        // Two signals at once are a first and a second, one after the other.
        for (const int other : signals) {
            sigaddset(&action.sa_mask, other);
        }
        if (::sigaction(signal, &action, &previous[signal]) == 0) {
            caught[signal] = true;
        }
    }
    return true;
}

void TStopSignals::uninstall() {
    const TSignalsHeld held;
    for (int signal = 1; signal < maxSignal; ++signal) {
        if (caught[signal]) {
            ::sigaction(signal, &previous[signal], nullptr);
            caught[signal] = false;
        }
    }
    firstSignal = 0;
    restoreCount = 0;
    char bytes[16];
    // The pipe stays open for a later install, so a byte left in it would make wakeFd readable
    // with no signal received. Reading the empty pipe fails at once and ends the loop.
    while (wakeRead >= 0 && ::read(wakeRead, bytes, sizeof bytes) > 0) {
    }
}

bool TStopSignals::installed() {
    for (int signal = 1; signal < maxSignal; ++signal) {
        if (caught[signal]) {
            return true;
        }
    }
    return false;
}

int TStopSignals::received() {
    return firstSignal;
}

int TStopSignals::wakeFd() {
    return wakeRead;
}

std::string TStopSignals::name(int signal) {
    switch (signal) {
    case SIGINT:
        return "SIGINT";
    case SIGTERM:
        return "SIGTERM";
    case SIGHUP:
        return "SIGHUP";
    default:
        return "signal " + std::to_string(signal);
    }
}

void TStopSignals::addRestore(void (*restore)()) {
    const TSignalsHeld held;
    for (int i = 0; i < restoreCount; ++i) {
        if (restores[i] == restore) {
            return;
        }
    }
    if (restore != nullptr && restoreCount < maxRestores) {
        restores[restoreCount] = restore;
        restoreCount = restoreCount + 1;
    }
}

void TStopSignals::end() {
    const int signal = firstSignal;
    endBy(signal != 0 ? signal : SIGTERM);
}

TStopSignals::TDeferral::TDeferral() {
    // A depth rather than a flag: when an inner deferral ends, 2 becomes 1 and the outer one still
    // holds.
    deferDepth = deferDepth + 1;
}

TStopSignals::TDeferral::~TDeferral() {
    deferDepth = deferDepth - 1;
}

TSignalsHeld::TSignalsHeld() {
    // The mask found is kept in old_, so the end of a nested hold leaves signals blocked for the
    // outer one.
    sigset_t all;
    sigfillset(&all);
    ::sigprocmask(SIG_BLOCK, &all, &old_);
}

TSignalsHeld::~TSignalsHeld() {
    ::sigprocmask(SIG_SETMASK, &old_, nullptr);
}

} // namespace pc
