#include "platform/pc/ProcessTable.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace pc {

namespace {

// The number a /proc entry is named by, or 0 for any other name.
pid_t pidOf(const char* name) {
    char* end = nullptr;
    const long value = std::strtol(name, &end, 10);
    return end != name && *end == '\0' && value > 0 ? static_cast<pid_t>(value) : 0;
}

bool holds(pid_t pid, dev_t device) {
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
            S_ISCHR(st.st_mode) && st.st_rdev == device) {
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

pid_t ProcessTable::otherHolderOf(dev_t device) {
    return firstOther([device](pid_t pid) { return holds(pid, device); });
}

pid_t ProcessTable::findProgram(const std::string& name) {
    return firstOther([&name](pid_t pid) { return !name.empty() && programName(pid) == name; });
}

bool ProcessTable::isAlive(pid_t pid) {
    return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM);
}

std::string ProcessTable::programName(pid_t pid) {
    std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

} // namespace pc
