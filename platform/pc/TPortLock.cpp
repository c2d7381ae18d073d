#include "platform/pc/TPortLock.h"

#include "platform/pc/ProcessTable.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace pc {

namespace {

std::vector<std::string>& folderList() {
    static std::vector<std::string> folders = {"/run/lock", "/var/lock"};
    return folders;
}

std::string lastPart(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

TPortLock::~TPortLock() {
    release();
}

const std::vector<std::string>& TPortLock::directories() {
    return folderList();
}

void TPortLock::setDirectoriesForTesting(std::vector<std::string> folders) {
    folderList() =
        folders.empty() ? std::vector<std::string>{"/run/lock", "/var/lock"} : std::move(folders);
}

std::vector<std::string> TPortLock::lockNames(const std::string& devicePath) {
    std::vector<std::string> names;
    const auto add = [&names](const std::string& path) {
        const std::string part = lastPart(path);
        if (!part.empty() && part != "." && part != "..") {
            const std::string name = "LCK.." + part;
            for (const std::string& seen : names) {
                if (seen == name) {
                    return;
                }
            }
            names.push_back(name);
        }
    };
    std::error_code ec;
    const fs::path device = fs::canonical(devicePath, ec);
    if (!ec) {
        add(device.string()); // the name the device has: what most holders lock
    }
    add(devicePath);
    return names;
}

pid_t TPortLock::readPid(const std::string& file) {
    // Non-blocking, and a regular file only: anyone may write to the lock folder, and a FIFO
    // under the lock's name would otherwise hold the open until someone writes into it.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return errno == EACCES || errno == EPERM ? -1 : errno == ENOENT ? absent : 0;
    }
    struct stat st {};
    char text[32] = {};
    const ssize_t got =
        ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) ? ::read(fd, text, sizeof text - 1) : -1;
    ::close(fd);
    if (got < 0) {
        return -1; // something that is no lock file that can be read
    }
    const auto n = static_cast<std::size_t>(got);
    // Ten characters, blank-filled, and a line end; older tools wrote four binary bytes.
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end != text && value > 0) {
        return static_cast<pid_t>(value);
    }
    if (n == sizeof(int)) {
        int binary = 0;
        std::memcpy(&binary, text, sizeof binary);
        return binary > 0 ? static_cast<pid_t>(binary) : 0;
    }
    return 0;
}

bool TPortLock::create(const std::string& folder, const std::string& name, int& error) {
    // Written aside and linked into place, so that nobody ever reads a lock file without
    // its PID; link fails when the name exists.
    std::string aside = folder + "/LTMP.XXXXXX";
    const int fd = ::mkstemp(aside.data());
    if (fd < 0) {
        error = errno;
        return false;
    }
    char text[16];
    const int length = std::snprintf(text, sizeof text, "%10d\n", static_cast<int>(::getpid()));
    bool ok = ::fchmod(fd, 0644) == 0 && ::write(fd, text, length) == length;
    ok = ::close(fd) == 0 && ok;
    const std::string file = folder + "/" + name;
    ok = ok && ::link(aside.c_str(), file.c_str()) == 0;
    error = ok ? 0 : errno;
    ::unlink(aside.c_str());
    if (ok) {
        path_ = file;
    }
    return ok;
}

TPortLock::Result TPortLock::acquire(const std::string& devicePath) {
    release();
    holder_ = 0;
    const std::vector<std::string> names = lockNames(devicePath);
    if (names.empty()) {
        return Result::notTaken;
    }
    // Two rounds: a lock file that turns up between the look and the take is looked at again.
    for (int round = 0; round < 2; ++round) {
        for (const std::string& folder : directories()) {
            for (const std::string& name : names) {
                const std::string file = folder + "/" + name;
                const pid_t pid = readPid(file);
                if (pid == -1) {
                    return Result::busy; // there, but unreadable: its holder cannot be ruled out
                }
                if (pid == absent) {
                    // Nothing to remove: an unlink now could take away the lock another
                    // program has just made.
                    continue;
                }
                if (pid > 0 && pid != ::getpid() && ProcessTable::isAlive(pid)) {
                    holder_ = pid;
                    return Result::busy;
                }
                // Stale (its process is gone, or it names none), or a leftover of this very
                // process.
                ::unlink(file.c_str());
            }
        }
        bool overtaken = false;
        for (const std::string& folder : directories()) {
            int error = 0;
            if (create(folder, names.front(), error)) {
                return Result::taken;
            }
            if (error == EEXIST) {
                overtaken = true;
                break;
            }
        }
        if (!overtaken) {
            return Result::notTaken; // no folder could be written
        }
    }
    return Result::notTaken;
}

void TPortLock::release() {
    if (path_.empty()) {
        return;
    }
    if (readPid(path_) == ::getpid()) {
        ::unlink(path_.c_str());
    }
    path_.clear();
}

} // namespace pc
