#include "platform/terminal/ncurses/TTerminalRestore.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

// Signals after which the process ends. The faults are caught even when a handler is there
// already (a sanitizer's): ours restores the terminal, puts that handler back and lets the
// fault happen again. The others are caught only while they would kill the process.
constexpr int faultSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int endSignals[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE, SIGXCPU, SIGXFSZ};
constexpr int maxSignal = 65;

constexpr size_t undoCapacity = 512;
char undoBuffer[undoCapacity];
volatile sig_atomic_t undoLength = 0;
volatile sig_atomic_t isArmed = 0;
int terminalFd = -1;
termios savedSettings;
void (*exitHook)() = nullptr;
bool exitRegistered = false;

struct sigaction previous[maxSignal];
bool installed[maxSignal];

void writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n <= 0) {
            return; // a handler cannot wait out EAGAIN or retry forever
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
}

void onFatalSignal(int sig, siginfo_t* info, void*) {
    const int savedErrno = errno;
    TTerminalRestore::restoreNow();
    if (sig > 0 && sig < maxSignal && installed[sig]) {
        sigaction(sig, &previous[sig], nullptr);
        installed[sig] = false;
    }
    // Sent by someone (kill, raise, abort): send it again, now to the previous handler or the
    // default action. A real fault recurs by itself when the instruction runs again.
    if (!info || info->si_code <= 0) {
        raise(sig);
    }
    errno = savedErrno;
}

// A stop asked for (kill -TSTP, a job control key where the terminal sends it): the shell gets
// its terminal back for the time of the stop. The driver's SIGCONT handling sets it up again
// and repaints.
void onStopSignal(int) {
    const int savedErrno = errno;
    if (isArmed) {
        writeAll(terminalFd, undoBuffer, static_cast<size_t>(undoLength));
        tcsetattr(terminalFd, TCSANOW, &savedSettings);
    }
    raise(SIGSTOP);
    errno = savedErrno;
}

void install(int sig, bool evenOverAHandler, void (*handler)(int, siginfo_t*, void*)) {
    struct sigaction current;
    if (sigaction(sig, nullptr, &current) != 0) {
        return;
    }
    const bool isDefault = !(current.sa_flags & SA_SIGINFO) && current.sa_handler == SIG_DFL;
    const bool isIgnored = !(current.sa_flags & SA_SIGINFO) && current.sa_handler == SIG_IGN;
    if (isIgnored || (!isDefault && !evenOverAHandler)) {
        return;
    }
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_sigaction = handler;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    if (sigaction(sig, &action, &previous[sig]) == 0) {
        installed[sig] = true;
    }
}

void uninstallAll() {
    for (int sig = 1; sig < maxSignal; ++sig) {
        if (installed[sig]) {
            sigaction(sig, &previous[sig], nullptr);
            installed[sig] = false;
        }
    }
}

void atProcessExit() {
    if (isArmed && exitHook) {
        exitHook();
    }
}

// The buffer is read by handlers: keep them out while it changes.
class SignalBlock {
public:
    SignalBlock() {
        sigset_t all;
        sigfillset(&all);
        sigprocmask(SIG_BLOCK, &all, &old_);
    }
    ~SignalBlock() { sigprocmask(SIG_SETMASK, &old_, nullptr); }

private:
    sigset_t old_;
};

} // namespace

void TTerminalRestore::arm(int fd, const termios& saved, const std::string& undoBytes,
                           void (*onExit)()) {
    {
        SignalBlock block;
        terminalFd = fd;
        savedSettings = saved;
        exitHook = onExit;
        isArmed = 1;
    }
    setUndoBytes(undoBytes);
    for (int sig : faultSignals) {
        install(sig, true, onFatalSignal);
    }
    for (int sig : endSignals) {
        install(sig, false, onFatalSignal);
    }
    install(SIGTSTP, false, [](int sig, siginfo_t*, void*) { onStopSignal(sig); });
    if (!exitRegistered) {
        std::atexit(atProcessExit);
        exitRegistered = true;
    }
}

void TTerminalRestore::setUndoBytes(const std::string& undoBytes) {
    SignalBlock block;
    const size_t n = undoBytes.size() < undoCapacity ? undoBytes.size() : undoCapacity;
    std::memcpy(undoBuffer, undoBytes.data(), n);
    undoLength = static_cast<sig_atomic_t>(n);
}

void TTerminalRestore::disarm() {
    {
        SignalBlock block;
        isArmed = 0;
        exitHook = nullptr;
        terminalFd = -1;
    }
    uninstallAll();
}

bool TTerminalRestore::armed() {
    return isArmed != 0;
}

void TTerminalRestore::restoreNow() {
    if (!isArmed) {
        return;
    }
    isArmed = 0;
    writeAll(terminalFd, undoBuffer, static_cast<size_t>(undoLength));
    tcsetattr(terminalFd, TCSANOW, &savedSettings);
}
