/*
 * Starts the simulator as a child with its standard output on a pipe, and turns what it prints
 * into lines. start forks, then waits through waitForLine for the device line; later waits use the
 * same path, with readMore gathering bytes and waitForLine going through the finished lines. The
 * process id and the pipe end are both -1 when there is none, which lets stop be called at any
 * time, as start and the destructor do.
 */
#include "tools/pagersim/TSimulatorProcess.h"

#include "platform/clock/TDeadline.h"
#include "platform/clock/TSystemClock.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr std::string_view devicePrefix = "pagersim: device ";

} // namespace

TSimulatorProcess::~TSimulatorProcess() {
    stop();
}

bool TSimulatorProcess::start(const std::string& program, const std::vector<std::string>& args,
                              std::chrono::milliseconds readyTimeout) {
    stop();
    int pipeEnds[2];
    // Both ends close on exec, but the copy that dup2 puts on standard output does not inherit the
    // flag, so it is the one the program keeps. The parent must close its own write end, or it
    // would not see the end of the output.
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
        error_ = "no pipe";
        return false;
    }
    // Built before the fork, so the child allocates nothing before execve. The pointers borrow
    // from `program` and `args`.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    const pid_t parent = ::getpid();
    pid_ = ::fork();
    if (pid_ == 0) {
        // A test that crashes must not leave its simulator behind: it would hold the test
        // runner's output open, and the runner would wait for it until its timeout.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        // If the parent ended before prctl took effect, no death signal would come; the changed
        // parent id shows this.
        if (::getppid() != parent) {
            ::_exit(127);
        }
        ::dup2(pipeEnds[1], STDOUT_FILENO);
        ::execve(program.c_str(), argv.data(), environ);
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    if (pid_ < 0) {
        ::close(pipeEnds[0]);
        pid_ = -1;
        error_ = "cannot start " + program;
        return false;
    }
    output_ = pipeEnds[0];
    ::fcntl(output_, F_SETFL, O_NONBLOCK);
    // A program that cannot be executed exits with 127, which closes the pipe and ends this wait
    // before the timeout.
    const std::string ready = waitForLine(devicePrefix, readyTimeout);
    if (ready.empty()) {
        error_ = "the simulator printed no device in time";
        for (const auto& line : lines_) {
            error_ += "\n  " + line;
        }
        stop();
        return false;
    }
    return true;
}

int TSimulatorProcess::stop() {
    int result = -1;
    // The test also guards kill, where an id of -1 would address every process it may signal. The
    // wait lasts until the child has ended; a child ended by a signal gives -1.
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        result = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        pid_ = -1;
    }
    if (output_ >= 0) {
        ::close(output_);
        output_ = -1;
    }
    return result;
}

bool TSimulatorProcess::readMore(std::chrono::milliseconds timeout) {
    if (output_ < 0) {
        return false;
    }
    pollfd entry{output_, POLLIN, 0};
    const int n = ::poll(&entry, 1, static_cast<int>(timeout.count()));
    if (n <= 0) {
        // A timeout or an interrupted poll is not the end of the output; the caller's deadline
        // decides whether to go on.
        return true;
    }
    char chunk[4096];
    const ssize_t got = ::read(output_, chunk, sizeof chunk);
    if (got == 0) {
        return false;
    }
    if (got < 0) {
        return errno == EAGAIN || errno == EINTR;
    }
    partial_.append(chunk, static_cast<std::size_t>(got));
    // One read may bring several lines or part of one: after "a\nb\nc", two lines are stored and
    // "c" waits in `partial_` for its newline.
    for (auto end = partial_.find('\n'); end != std::string::npos; end = partial_.find('\n')) {
        std::string line = partial_.substr(0, end);
        partial_.erase(0, end + 1);
        if (line.starts_with(devicePrefix)) {
            device_ = line.substr(devicePrefix.size());
        }
        lines_.push_back(std::move(line));
    }
    return true;
}

std::string TSimulatorProcess::waitForLine(std::string_view text,
                                           std::chrono::milliseconds timeout) {
    const TDeadline deadline(TSystemClock::instance(), timeout);
    for (;;) {
        while (consumed_ < lines_.size()) {
            // Lines that do not match are used up as well, so a later wait cannot find a line that
            // this one passed over.
            const std::string& line = lines_[consumed_++];
            if (line.find(text) != std::string::npos) {
                return line;
            }
        }
        // Rounded up, so that 0.4 ms left becomes a wait of 1 ms and not 0, which would give up
        // early.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline.remaining());
        if (left.count() <= 0 || !readMore(left)) {
            return {};
        }
    }
}
