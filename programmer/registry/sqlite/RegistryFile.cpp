#include "programmer/registry/sqlite/RegistryFile.h"

#include "platform/dos/DosFiles.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

bool refuse(TRegistryStatus& status, TRegistryFault fault, const fs::path& file,
            const std::string& why) {
    status = TRegistryStatus::failure(fault, file.string() + ": " + why);
    return false;
}

TRegistryFault faultOfErrno(int error) {
    switch (error) {
    case EROFS:
        return TRegistryFault::readOnly;
    case ENOSPC:
    case EDQUOT:
        return TRegistryFault::full;
    default:
        return TRegistryFault::cannotOpen;
    }
}

} // namespace

bool prepareRegistryFile(const fs::path& file, fs::path& target, TRegistryStatus& status) {
    // The links on the way first: a missing folder is made where the path really leads, and
    // never below a link that may not be followed.
    if (!dos::writeTarget(file, target)) {
        return refuse(status, TRegistryFault::cannotOpen, file,
                      "a link that may not be followed (another user's, in a shared folder)");
    }
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0) {
        if (errno != ENOENT || !dos::makePrivateDirectories(folder)) {
            return refuse(status, faultOfErrno(errno), file,
                          "the folder cannot be made: " + std::string(std::strerror(errno)));
        }
    } else if (!S_ISDIR(st.st_mode)) {
        return refuse(status, TRegistryFault::cannotOpen, file, "its folder is not a folder");
    }
    // SQLite makes its write-ahead log and shared-memory file beside the file: a link in their
    // place would lead its writes elsewhere.
    for (const char* companion : {"-wal", "-shm", "-journal"}) {
        const fs::path beside = target.string() + companion;
        if (::lstat(beside.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
            return refuse(status, TRegistryFault::cannotOpen, file,
                          beside.filename().string() +
                              " beside it is not a regular file (a link?)");
        }
    }
    // Non-blocking: a FIFO there would hold the open until someone opened its other end.
    constexpr int flags = O_RDWR | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC | O_NONBLOCK;
    bool created = true;
    int fd = ::open(target.c_str(), flags | O_CREAT | O_EXCL, 0600);
    if (fd < 0 && errno == EEXIST) {
        created = false;
        fd = ::open(target.c_str(), flags);
    }
    if (fd < 0) {
        const int error = errno;
        if (error == ELOOP) {
            return refuse(status, TRegistryFault::cannotOpen, file,
                          "a link that may not be followed");
        }
        if (error == ENXIO) {
            return refuse(status, TRegistryFault::cannotOpen, file, "not a regular file");
        }
        return refuse(status, faultOfErrno(error), file,
                      "the registry cannot be opened: " + std::string(std::strerror(error)));
    }
    const auto done = [&](bool ok) {
        ::close(fd);
        if (!ok && created) {
            ::unlink(target.c_str());
        }
        return ok;
    };
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        return done(refuse(status, TRegistryFault::cannotOpen, file, "not a regular file"));
    }
    if (st.st_uid != ::geteuid()) {
        return done(refuse(status, TRegistryFault::cannotOpen, file, "owned by another user"));
    }
    // A new file is exactly 0600 whatever the umask; an old one keeps its owner's bits.
    const mode_t mode = created ? mode_t(0600) : (st.st_mode & 0700);
    if ((st.st_mode & 0777) != mode && ::fchmod(fd, mode) != 0) {
        return done(
            refuse(status, TRegistryFault::cannotOpen, file,
                   "its mode cannot be made private: " + std::string(std::strerror(errno))));
    }
    return done(true);
}
