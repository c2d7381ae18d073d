#pragma once

// Helpers shared by the archive and pager service tests: a scratch directory, whole-file
// reads and writes, an S-record line builder of its own (so the reader is not tested against
// its own writer only), running a check without root's privileges, and a file size limit
// that makes writes really fail.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <grp.h>
#include <signal.h>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace archive_test {

namespace fs = std::filesystem;

class TempDir {
public:
    TempDir() {
        char pattern[] = "/tmp/vorpager-archive.XXXXXX";
        if (::mkdtemp(pattern) != nullptr) {
            path_ = pattern;
            // Reachable by the unprivileged user of runUnprivileged.
            ::chmod(path_.c_str(), 0755);
        }
    }
    ~TempDir() {
        std::error_code ec;
        ::chmod(path_.c_str(), 0755);
        fs::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const fs::path& path() const { return path_; }
    fs::path operator/(const std::string& name) const { return path_ / name; }

private:
    fs::path path_;
};

inline void writeFile(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

inline std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline std::string hexByte(unsigned byte) {
    static const char digits[] = "0123456789ABCDEF";
    return {digits[(byte >> 4) & 15], digits[byte & 15]};
}

// One record line without its line end.
inline std::string srecLine(int type, unsigned address, const std::vector<uint8_t>& data) {
    unsigned sum = unsigned(data.size() + 3) + (address >> 8) + (address & 0xFF);
    std::string line = "S" + std::to_string(type) + hexByte(unsigned(data.size() + 3)) +
                       hexByte(address >> 8) + hexByte(address & 0xFF);
    for (uint8_t b : data) {
        line += hexByte(b);
        sum += b;
    }
    return line + hexByte(0xFF - (sum & 0xFF));
}

inline std::vector<uint8_t> bytesOf(const std::string& text) {
    return {text.begin(), text.end()};
}

inline std::string headerLine(const std::string& name = "MERIDOTEX") {
    return srecLine(0, 0, bytesOf(name));
}

inline std::string endLine(unsigned address) {
    return srecLine(9, address, bytesOf("QUILLO"));
}

// Lines joined, each followed by the line end.
inline std::string joinLines(const std::vector<std::string>& lines, const std::string& end) {
    std::string text;
    for (const auto& line : lines) {
        text += line + end;
    }
    return text;
}

// Runs check in a child process without root's privileges (as nobody when the tests run as
// root, which otherwise passes every permission test) and returns its result, or -1.
inline int runUnprivileged(const std::function<int()>& check) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)) {
            ::_exit(255);
        }
        ::_exit(check() & 0xFF);
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status) == 255 ? -1 : WEXITSTATUS(status);
}

// While it lives, no file of this process can grow beyond `bytes`: writes past it fail with
// EFBIG, as on a full disk, for root too.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        ::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    sighandler_t oldHandler_ = SIG_DFL;
};

// The names in dir, sorted, to see what a save left behind.
inline std::vector<std::string> entriesOf(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace archive_test
