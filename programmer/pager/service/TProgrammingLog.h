#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// An audit trail of programmed pagers: one JSON line per pager (TProgrammingRecord) appended
// to a file that only its owner may read (dos::openPrivateAppend: 0600, no planted links).
// Each line goes out in one write, so two programs that log into one file at once do not
// mix their lines.
//
//     TProgrammingLog log;
//     if (!log.open(backup.logPath(), error)) { ... }
//     log.append(record.jsonLine());
class TProgrammingLog {
public:
    TProgrammingLog() = default;
    ~TProgrammingLog();
    TProgrammingLog(const TProgrammingLog&) = delete;
    TProgrammingLog& operator=(const TProgrammingLog&) = delete;

    // False with the reason in `error`.
    bool open(const std::filesystem::path& path, std::string& error);
    bool isOpen() const { return fd_ >= 0; }
    const std::filesystem::path& path() const { return path_; }
    // The line and a line feed; false when it could not be written whole.
    bool append(std::string_view line);

private:
    int fd_ = -1;
    std::filesystem::path path_;
};
