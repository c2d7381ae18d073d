#include "programmer/archive/printer/TChildProcess.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace {

// How long one wait for the program lasts before the deadline is looked at again.
constexpr int sliceMilliseconds = 10;
// How long a program told to end (SIGTERM) has to do so before it is killed: lp cancels its
// job on TERM.
constexpr int graceSlices = 50;

// Setting the descriptor to -1 makes a second call harmless; the number may by then belong to
// another open file.
void closeFd(int& fd) {
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
}

bool setNonBlocking(int fd) {
    const int flags = fcntl(fd, F_GETFL);
    return flags >= 0 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

// One execute bit of any class is enough here. Whether this user may run the file shows only when
// it is spawned.
bool isExecutableFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           (st.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0;
}

// "LANG=C" gives "LANG"; an entry without '=' is returned whole.
std::string_view nameOf(std::string_view entry) {
    return entry.substr(0, entry.find('='));
}

// Reads what fd holds into kept (up to the bound); closes fd at its end of file.
void readAvailable(int& fd, std::string& kept) {
    if (fd < 0) {
        return;
    }
    char buffer[512];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            // Once kept is full the room is 0, but reading goes on and drops the bytes, so that
            // the program does not block on a full pipe.
            const std::size_t room =
                TChildProcess::keptOutput - std::min(kept.size(), TChildProcess::keptOutput);
            kept.append(buffer, std::min(room, static_cast<std::size_t>(n)));
            continue;
        }
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // End of file and real errors close the pipe. EAGAIN only means that nothing is there now,
        // so the descriptor stays open for the next call.
        if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
            closeFd(fd);
        }
        return;
    }
}

int millisecondsLeft(const TClock& clock, TClock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock.now());
    return static_cast<int>(std::clamp<long long>(left.count(), 0, sliceMilliseconds));
}

} // namespace

TChildProcess::~TChildProcess() {
    // A program still running is killed and reaped, so it does not outlive this object or stay
    // behind as a zombie.
    if (running()) {
        kill();
    }
    closeInput();
    closeFd(outputPipe_);
    closeFd(errorPipe_);
}

std::string TChildProcess::findProgram(std::string_view name) {
    if (name.empty() || name.find('/') != std::string_view::npos) {
        return {};
    }
    const char* path = std::getenv("PATH");
    std::string_view dirs = path != nullptr ? path : "/usr/bin:/bin";
    while (true) {
        // Without a further colon, find gives npos and substr takes the rest, so the last
        // directory is searched before the loop ends.
        const std::size_t colon = dirs.find(':');
        const std::string_view dir = dirs.substr(0, colon);
        // An empty entry would mean the current directory; a printer program is never taken
        // from there.
        if (!dir.empty() && dir.front() == '/') {
            std::string candidate(dir);
            candidate += '/';
            candidate += name;
            if (isExecutableFile(candidate)) {
                return candidate;
            }
        }
        if (colon == std::string_view::npos) {
            return {};
        }
        dirs.remove_prefix(colon + 1);
    }
}

bool TChildProcess::start(const std::string& path, const std::vector<std::string>& argv,
                          bool withInput, const std::vector<std::string>& extraEnvironment) {
    if (running() || argv.empty()) {
        return false;
    }
    int in[2] = {-1, -1};
    int out[2] = {-1, -1};
    int err[2] = {-1, -1};
    auto closeAll = [&] {
        for (int* p : {in, out, err}) {
            closeFd(p[0]);
            closeFd(p[1]);
        }
    };
    if ((withInput && pipe2(in, O_CLOEXEC) != 0) || pipe2(out, O_CLOEXEC) != 0 ||
        pipe2(err, O_CLOEXEC) != 0) {
        closeAll();
        return false;
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (withInput) {
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    }
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    // Nothing else of the programmer's (its terminal, a serial port) reaches the program.
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);

    // The port ignores SIGPIPE while it writes; the program must not inherit that.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigset_t noMask;
    sigemptyset(&noMask);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setsigmask(&attributes, &noMask);
    // A process group of its own, so that what it starts in turn ends with it (kill).
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK |
                                              POSIX_SPAWN_SETPGROUP);

    std::vector<char*> args;
    for (const std::string& a : argv) {
        args.push_back(const_cast<char*>(a.c_str()));
    }
    args.push_back(nullptr);
    std::vector<char*> env;
    for (const std::string& e : extraEnvironment) {
        env.push_back(const_cast<char*>(e.c_str()));
    }
    for (char** e = environ; e != nullptr && *e != nullptr; ++e) {
        const std::string_view name = nameOf(*e);
        const bool replaced = std::any_of(extraEnvironment.begin(), extraEnvironment.end(),
                                          [&](const std::string& x) { return nameOf(x) == name; });
        if (!replaced) {
            env.push_back(*e);
        }
    }
    env.push_back(nullptr);

    pid_t pid = -1;
    const int spawned =
        posix_spawn(&pid, path.c_str(), &actions, &attributes, args.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    closeFd(in[0]);
    closeFd(out[1]);
    closeFd(err[1]);
    if (spawned != 0) {
        closeAll();
        return false;
    }
    pid_ = pid;
    input_ = in[1];
    outputPipe_ = out[0];
    errorPipe_ = err[0];
    exitCode_ = -1;
    endSignal_ = 0;
    output_.clear();
    errors_.clear();
    for (int fd : {input_, outputPipe_, errorPipe_}) {
        if (fd >= 0) {
            setNonBlocking(fd);
        }
    }
    return true;
}

void TChildProcess::drain(int wait) {
    pollfd fds[2];
    nfds_t n = 0;
    for (int fd : {outputPipe_, errorPipe_}) {
        if (fd >= 0) {
            fds[n++] = pollfd{fd, POLLIN, 0};
        }
    }
    // With both pipes closed this is a plain sleep of wait milliseconds, which keeps the loop in
    // finish() from spinning.
    if (::poll(n > 0 ? fds : nullptr, n, wait) <= 0) {
        return;
    }
    readAvailable(outputPipe_, output_);
    readAvailable(errorPipe_, errors_);
}

bool TChildProcess::write(std::string_view bytes, const TClock& clock,
                          TClock::time_point deadline) {
    while (!bytes.empty()) {
        if (input_ < 0) {
            return false;
        }
        const ssize_t n = ::write(input_, bytes.data(), bytes.size());
        if (n > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
            return false; // EPIPE: it has closed its input
        }
        if (clock.now() >= deadline) {
            return false;
        }
        // Full pipe: let it read, and keep its own output moving meanwhile.
        pollfd fds[3] = {{input_, POLLOUT, 0}, {outputPipe_, POLLIN, 0}, {errorPipe_, POLLIN, 0}};
        if (::poll(fds, 3, millisecondsLeft(clock, deadline)) > 0) {
            readAvailable(outputPipe_, output_);
            readAvailable(errorPipe_, errors_);
        }
    }
    return true;
}

bool TChildProcess::finish(const TClock& clock, TClock::time_point deadline) {
    closeInput();
    while (running()) {
        int status = 0;
        const pid_t done = waitpid(pid_, &status, WNOHANG);
        if (done == pid_) {
            pid_ = -1;
            exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            endSignal_ = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
            break;
        }
        if (done < 0 && errno != EINTR) {
            pid_ = -1;
            break;
        }
        if (clock.now() >= deadline) {
            kill();
            return false;
        }
        drain(millisecondsLeft(clock, deadline));
    }
    // What it wrote before its end; a pipe some other process still holds is not waited for.
    readAvailable(outputPipe_, output_);
    readAvailable(errorPipe_, errors_);
    closeFd(outputPipe_);
    closeFd(errorPipe_);
    return true;
}

void TChildProcess::closeInput() {
    closeFd(input_);
}

bool TChildProcess::exited() const {
    // WNOWAIT leaves it a zombie: its pid, and so its group's, cannot be taken by another
    // process before the group has been killed.
    siginfo_t info{};
    return waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
           info.si_pid == pid_;
}

void TChildProcess::kill() {
    // The program and everything it started (lp's backends, a shell's children): asked to end
    // first, then killed, those that ignored the request included.
    ::kill(-pid_, SIGTERM);
    for (int i = 0; i < graceSlices && !exited(); ++i) {
        ::poll(nullptr, 0, sliceMilliseconds);
    }
    ::kill(-pid_, SIGKILL);
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    exitCode_ = -1;
    closeInput();
    closeFd(outputPipe_);
    closeFd(errorPipe_);
}
