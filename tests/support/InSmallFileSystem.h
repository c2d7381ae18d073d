#pragma once

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <optional>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs `check` in a child process with a mount namespace of its own, in which a tmpfs of
// `options` ("size=16k", "nr_inodes=4") is mounted on the existing folder `dir`, so that a
// test meets a full file system of its own (ENOSPC) without touching the machine's:
//
//     std::string why;
//     const auto code = inSmallFileSystem(dir, "size=16k", [&] { return copy() ? 0 : 1; }, why);
//     if (!code) GTEST_SKIP() << why;
//
// Root gets a mount namespace alone; anyone else a user namespace around it, where the machine
// allows one. What `check` answered (0 to 255; -1 when the child did not end by itself), or
// nothing with the reason when the file system could not be made. `check` must not use
// GoogleTest's assertions: it runs in the child.
inline std::optional<int> inSmallFileSystem(const std::filesystem::path& dir,
                                            const std::string& options,
                                            const std::function<int()>& check, std::string& why) {
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        why = "no pipe";
        return std::nullopt;
    }
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    const pid_t child = ::fork();
    if (child < 0) {
        why = "no child process";
        return std::nullopt;
    }
    if (child == 0) {
        ::close(report[0]);
        // The step that failed and its errno go back to the parent, which skips with them.
        auto fail = [&](const char* step) {
            const std::string text = std::string(step) + ": " + std::strerror(errno);
            [[maybe_unused]] const ssize_t n = ::write(report[1], text.data(), text.size());
            ::_exit(255);
        };
        auto writeFile = [&](const char* path, const std::string& text) {
            const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
            const bool ok = fd >= 0 && ::write(fd, text.data(), text.size()) ==
                                           static_cast<ssize_t>(text.size());
            if (fd >= 0) {
                ::close(fd);
            }
            if (!ok) {
                fail(path);
            }
        };
        if (uid == 0) {
            if (::unshare(CLONE_NEWNS) != 0) {
                fail("unshare(CLONE_NEWNS)");
            }
        } else {
            if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
                fail("unshare(CLONE_NEWUSER | CLONE_NEWNS)");
            }
            writeFile("/proc/self/setgroups", "deny");
            writeFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1");
            writeFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
        }
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            fail("making the mounts private");
        }
        if (::mount("tmpfs", dir.c_str(), "tmpfs", 0, options.c_str()) != 0) {
            fail("mounting a tmpfs");
        }
        ::close(report[1]);
        ::_exit(check() & 0xFF);
    }
    ::close(report[1]);
    char text[256];
    const ssize_t n = ::read(report[0], text, sizeof text);
    ::close(report[0]);
    int status = 0;
    const bool ended = ::waitpid(child, &status, 0) == child && WIFEXITED(status);
    if (n > 0) {
        why = "no small file system of the test's own here (" +
              std::string(text, static_cast<std::size_t>(n)) + ")";
        return std::nullopt;
    }
    return ended ? WEXITSTATUS(status) : -1;
}
