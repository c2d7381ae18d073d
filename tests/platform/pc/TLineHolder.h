#pragma once

#include "platform/pc/TSerialDevice.h"

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

extern char** environ;

// Another program holding a serial line, for the busy tests: `sleep` with the line as its
// standard input (a plain open, as a terminal program or a getty holds it), a child that
// opens it with TIOCEXCL, a child that opens it as the programmer does (TSerialDevice: flock
// and lock file), a `sleep` that holds nothing but the line's lock file, or a child that
// holds the pseudo-terminal of the same number in a devpts instance of its own (as one in
// another container does: root only, for the mount).
class TLineHolder {
public:
    enum class How { plainOpen, exclusiveOpen, anotherProgrammer, lockFileOnly, otherInstance };

    TLineHolder(How how, const std::string& device, const std::string& lockFile = "") {
        if (how == How::exclusiveOpen) {
            startChild([&device] {
                const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY);
                return fd >= 0 && ::ioctl(fd, TIOCEXCL) == 0;
            });
        } else if (how == How::otherInstance) {
            startChild([&device] { return holdSameNumberElsewhere(device); });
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
    // In a mount namespace of its own, as a container has it: a new devpts instance on
    // /dev/pts, whose terminals are numbered from 0 like every other's, and in it the
    // terminal that has the number of `device` (/dev/pts/3: its fourth), held open.
    static bool holdSameNumberElsewhere(const std::string& device) {
        // What the fork brought along of the test's own terminal is not held by this child.
        struct stat own {};
        if (::stat(device.c_str(), &own) != 0) {
            return false;
        }
        for (int fd = 3; fd < 1024; ++fd) {
            struct stat st {};
            if (::fstat(fd, &st) == 0 && st.st_rdev == own.st_rdev && st.st_dev == own.st_dev) {
                ::close(fd);
            }
        }
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("devpts", "/dev/pts", "devpts", 0, "newinstance,ptmxmode=0666") != 0) {
            return false;
        }
        const std::string wanted = device.substr(device.find_last_of('/') + 1);
        for (int tries = 0; tries < 4096; ++tries) {
            // Each master is kept, so that the next one gets the next number.
            const int master = ::open("/dev/pts/ptmx", O_RDWR | O_NOCTTY);
            unsigned number = 0;
            if (master < 0 || ::ioctl(master, TIOCGPTN, &number) != 0) {
                return false;
            }
            if (std::to_string(number) == wanted) {
                int unlock = 0;
                return ::ioctl(master, TIOCSPTLCK, &unlock) == 0 &&
                       ::open(("/dev/pts/" + wanted).c_str(), O_RDWR | O_NOCTTY) >= 0;
            }
        }
        return false;
    }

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
