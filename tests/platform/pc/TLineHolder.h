#pragma once

#include "platform/pc/TSerialDevice.h"

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

extern char** environ;

// Another program holding a serial line, for the busy tests: `sleep` with the line as its
// standard input (a plain open, as a terminal program or a getty holds it), a child that
// opens it with TIOCEXCL, a child that opens it as the programmer does (TSerialDevice: flock
// and lock file), or a `sleep` that holds nothing but the line's lock file.
class TLineHolder {
public:
    enum class How { plainOpen, exclusiveOpen, anotherProgrammer, lockFileOnly };

    TLineHolder(How how, const std::string& device, const std::string& lockFile = "") {
        if (how == How::exclusiveOpen) {
            startChild([&device] {
                const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY);
                return fd >= 0 && ::ioctl(fd, TIOCEXCL) == 0;
            });
        } else if (how == How::anotherProgrammer) {
            startChild([&device] {
                static pc::TSerialDevice line; // held until the child is killed
                return line.open(device) == pc::TSerialDevice::OpenResult::ok;
            });
        } else {
            startSleep(how == How::plainOpen ? device : "");
        }
        if (pid_ > 0 && !lockFile.empty()) {
            std::FILE* out = std::fopen(lockFile.c_str(), "w");
            if (out != nullptr) {
                std::fprintf(out, "%10d\n", static_cast<int>(pid_));
                std::fclose(out);
            }
        }
    }
    ~TLineHolder() { end(); }
    TLineHolder(const TLineHolder&) = delete;
    TLineHolder& operator=(const TLineHolder&) = delete;

    bool ok() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    // Ends the program and collects it: its PID then names no process.
    void end() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }

private:
    void startSleep(const std::string& device) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (!device.empty()) {
            posix_spawn_file_actions_addopen(&actions, 0, device.c_str(), O_RDWR | O_NOCTTY, 0);
        }
        char sleep[] = "sleep";
        char forever[] = "600";
        char* argv[] = {sleep, forever, nullptr};
        // posix_spawn returns once the program runs, so its descriptors are open by then.
        if (::posix_spawnp(&pid_, "sleep", &actions, nullptr, argv, environ) != 0) {
            pid_ = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
    }

    // A child of this process that holds the line as `hold` does and then waits to be
    // killed; no child is left when `hold` fails.
    template <class Hold>
    void startChild(Hold hold) {
        int ready[2];
        if (::pipe(ready) != 0) {
            return;
        }
        pid_ = ::fork();
        if (pid_ == 0) {
            const char answer = hold() ? 'y' : 'n';
            if (::write(ready[1], &answer, 1) != 1) {
                ::_exit(1);
            }
            for (;;) {
                ::pause();
            }
        }
        ::close(ready[1]);
        char answer = 'n';
        if (pid_ < 0 || ::read(ready[0], &answer, 1) != 1 || answer != 'y') {
            end();
        }
        ::close(ready[0]);
    }

    pid_t pid_ = -1;
};
