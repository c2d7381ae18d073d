/*
 * Runs a program as a child process on a pseudo-terminal and mirrors its output in an emulated
 * screen. After start() has forked it, collect() is the one place that reads the master side;
 * drain() and stop() go through it, so every byte read also reaches screen_.
 */
#include "bench/programmer/shell/TProgramOnPty.h"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

TProgramOnPty::TProgramOnPty(int columns, int rows)
    : columns_(columns), rows_(rows), screen_(columns, rows) {}

TProgramOnPty::~TProgramOnPty() {
    stop();
}

double TProgramOnPty::nowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

double TProgramOnPty::wallMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(system_clock::now().time_since_epoch()).count();
}

bool TProgramOnPty::start(const std::string& folder, const std::string& program,
                          const std::string& term) {
    winsize size{};
    size.ws_col = static_cast<unsigned short>(columns_);
    size.ws_row = static_cast<unsigned short>(rows_);
    // Taken before the fork, so times measured from it include the fork and the exec.
    startedMs_ = nowMs();
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ < 0) {
        return false;
    }
    // The child leaves through _exit, which skips the exit handlers and stdio buffers copied from
    // the parent. The parent has already returned true by then, so a failed chdir or exec shows
    // only in the exit status, 126 or 127.
    if (pid_ == 0) {
        if (chdir(folder.c_str()) != 0) {
            _exit(126);
        }
        setenv("TERM", term.c_str(), 1);
        setenv("LC_ALL", "C.UTF-8", 1);
        unsetenv("ESCDELAY");
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return true;
}

// The deadline moves with each read: with collect(1000, 60) and output at 5 and 40 ms, it returns
// at about 100 ms.
TProgramOnPty::Burst TProgramOnPty::collect(double firstWaitMs, double quietMs) {
    Burst burst;
    double deadline = nowMs() + firstWaitMs;
    while (true) {
        const double left = deadline - nowMs();
        if (left <= 0) {
            break;
        }
        pollfd fd{master_, POLLIN, 0};
        // The cast drops the fraction, so 0.4 ms left would poll with 0 and spin; adding 1 makes
        // it wait.
        const int ready = ::poll(&fd, 1, static_cast<int>(left) + 1);
        if (ready <= 0) {
            continue;
        }
        char bytes[8192];
        const ssize_t n = ::read(master_, bytes, sizeof bytes);
        if (n <= 0) {
            break;
        }
        const double at = nowMs();
        if (burst.firstMs < 0) {
            burst.firstMs = at;
            burst.firstWallMs = wallMs();
        }
        burst.lastMs = at;
        burst.bytes.append(bytes, static_cast<size_t>(n));
        screen_.feed(std::string_view(bytes, static_cast<size_t>(n)));
        deadline = at + quietMs;
    }
    return burst;
}

TProgramOnPty::Burst TProgramOnPty::drain(double ms) {
    Burst all;
    const double until = nowMs() + ms;
    for (double left = ms; left > 0; left = until - nowMs()) {
        // A quiet time of 0 ends collect() after one read, so the loop keeps control of the total
        // time.
        Burst b = collect(left, 0);
        if (b.firstMs < 0) {
            continue;
        }
        if (all.firstMs < 0) {
            all.firstMs = b.firstMs;
            all.firstWallMs = b.firstWallMs;
        }
        all.lastMs = b.lastMs;
        all.bytes += b.bytes;
    }
    return all;
}

void TProgramOnPty::send(std::string_view bytes) {
    if (::write(master_, bytes.data(), bytes.size()) < 0) {
        return;
    }
}

// Resetting pid_ and master_ makes a second call, such as the destructor's, do nothing.
void TProgramOnPty::stop() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        const double deadline = nowMs() + 2000;
        int status = 0;
        while (waitpid(pid_, &status, WNOHANG) == 0) {
            if (nowMs() > deadline) {
                kill(pid_, SIGKILL);
                waitpid(pid_, &status, 0);
                break;
            }
            collect(10, 5); // a full pty would hold the program back
        }
        pid_ = -1;
    }
    if (master_ >= 0) {
        ::close(master_);
        master_ = -1;
    }
}
