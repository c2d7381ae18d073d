#include "platform/dos/PrivateAppend.h"

#include "platform/dos/DosFiles.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dos {

int openPrivateAppend(const std::filesystem::path& path, std::string& error) {
    std::filesystem::path target;
    if (!writeTarget(path, target)) {
        error = "a link that may not be followed";
        return -1;
    }
    // Non-blocking: a FIFO there would otherwise hold the open until someone reads it. It
    // changes nothing for the regular file that is all this takes.
    const int fd = ::open(
        target.c_str(),
        O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC | O_NONBLOCK, 0600);
    if (fd < 0) {
        // ENXIO: a FIFO that nobody reads.
        error = errno == ENXIO ? "not a regular file" : std::strerror(errno);
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        error = "not a regular file";
        return -1;
    }
    if (st.st_uid != ::geteuid()) {
        ::close(fd);
        error = "owned by another user";
        return -1;
    }
    if ((st.st_mode & 077) != 0 && ::fchmod(fd, st.st_mode & 0700) != 0) {
        ::close(fd);
        error = std::strerror(errno);
        return -1;
    }
    return fd;
}

bool appendAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

} // namespace dos
