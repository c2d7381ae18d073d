/*
 * Appends text lines to a log file through one descriptor that the object owns and closes.
 */
#include "programmer/pager/service/TProgrammingLog.h"

#include "platform/dos/PrivateAppend.h"

#include <unistd.h>

TProgrammingLog::~TProgrammingLog() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

bool TProgrammingLog::open(const std::filesystem::path& path, std::string& error) {
    // An earlier file is closed first, so a failed reopening leaves the log closed.
    if (fd_ >= 0) {
        ::close(fd_);
    }
    fd_ = dos::openPrivateAppend(path, error);
    path_ = path;
    return fd_ >= 0;
}

bool TProgrammingLog::append(std::string_view line) {
    if (fd_ < 0) {
        return false;
    }
    std::string whole(line);
    whole += '\n';
    return dos::appendAll(fd_, whole);
}
