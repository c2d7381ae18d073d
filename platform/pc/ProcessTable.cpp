#include "platform/pc/ProcessTable.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace pc {

namespace {

// The number a /proc entry is named by, or 0 for any other name.
pid_t pidOf(const char* name) {
    char* end = nullptr;
    const long value = std::strtol(name, &end, 10);
    // The whole name must be digits: "12ab" stops at 'a' and gives 0.
    return end != name && *end == '\0' && value > 0 ? static_cast<pid_t>(value) : 0;
}

// The Unix98 pseudo-terminals' slave majors (the kernel's devices list).
constexpr unsigned firstPtyMajor = 136;
constexpr unsigned lastPtyMajor = 143;

bool sameDevice(const struct stat& open, const struct stat& node) {
    if (open.st_rdev != node.st_rdev) {
        return false;
    }
    const unsigned major = ::major(node.st_rdev);
    return major < firstPtyMajor || major > lastPtyMajor || open.st_dev == node.st_dev;
}

// Whether process pid has open, on any descriptor, a character device that `same` takes for
// the one looked for (given what stat tells of the descriptor).
template <typename Same>
bool holds(pid_t pid, Same&& same) {
    const std::string folder = "/proc/" + std::to_string(pid) + "/fd";
    DIR* fds = ::opendir(folder.c_str());
    if (fds == nullptr) {
        return false;
    }
    bool found = false;
    while (const dirent* entry = ::readdir(fds)) {
        struct stat st {};
        // stat follows the descriptor to what it has open; it never opens it.
        if (entry->d_name[0] != '.' && ::stat((folder + "/" + entry->d_name).c_str(), &st) == 0 &&
            S_ISCHR(st.st_mode) && same(st)) {
            found = true;
            break;
        }
    }
    ::closedir(fds);
    return found;
}

// The first process other than this one for which `matches` holds; 0 for none.
template <typename Match>
pid_t firstOther(Match&& matches) {
    DIR* proc = ::opendir("/proc");
    if (proc == nullptr) {
        return 0;
    }
    const pid_t self = ::getpid();
    pid_t found = 0;
    while (const dirent* entry = ::readdir(proc)) {
        const pid_t pid = pidOf(entry->d_name);
        if (pid != 0 && pid != self && matches(pid)) {
            found = pid;
            break;
        }
    }
    ::closedir(proc);
    return found;
}

} // namespace

pid_t ProcessTable::otherHolderOf(const struct stat& node,
                                  const std::function<bool(pid_t)>& passOver) {
    return firstOther([&](pid_t pid) {
        return holds(pid, [&node](const struct stat& st) { return sameDevice(st, node); }) &&
               !(passOver && passOver(pid));
    });
}

pid_t ProcessTable::otherHolderOf(dev_t device) {
    return firstOther([device](pid_t pid) {
        return holds(pid, [device](const struct stat& st) { return st.st_rdev == device; });
    });
}

pid_t ProcessTable::findProgram(const std::string& name) {
    return firstOther([&name](pid_t pid) { return !name.empty() && programName(pid) == name; });
}

pid_t ProcessTable::flockHolderOf(dev_t fileSystem, ino_t inode) {
    // "1: FLOCK  ADVISORY  WRITE 1234 00:18:5 0 EOF": the file as the file system's device
    // in hexadecimal and the inode number. A waiter's line has "->" after the number.
    std::ifstream locks("/proc/locks");
    for (std::string line; std::getline(locks, line);) {
        std::istringstream fields(line);
        std::string entry, kind, advisory, access, file;
        long pid = 0;
        if (!(fields >> entry >> kind) || kind != "FLOCK" ||
            !(fields >> advisory >> access >> pid >> file) || pid <= 0) {
            continue;
        }
        unsigned major = 0;
        unsigned minor = 0;
        unsigned long long node = 0;
        if (std::sscanf(file.c_str(), "%x:%x:%llu", &major, &minor, &node) == 3 &&
            major == ::major(fileSystem) && minor == ::minor(fileSystem) && node == inode) {
            return static_cast<pid_t>(pid);
        }
    }
    return 0;
}

bool ProcessTable::isAlive(pid_t pid) {
    // Signal 0 delivers nothing and only tests the target; EPERM means it exists under another
    // user. Zero and negative values would address process groups, hence the first test.
    return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM);
}

std::string ProcessTable::programName(pid_t pid) {
    std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

std::string ProcessTable::executableName(pid_t pid) {
    std::error_code ec;
    std::string file = std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/exe", ec)
                           .filename()
                           .string();
    // A program file replaced while it runs (an upgrade) is still the program.
    constexpr std::string_view deleted = " (deleted)";
    if (file.size() > deleted.size() && file.ends_with(deleted)) {
        file.resize(file.size() - deleted.size());
    }
    return ec ? std::string() : file;
}

} // namespace pc
