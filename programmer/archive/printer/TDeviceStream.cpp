#include "programmer/archive/printer/TDeviceStream.h"

#include "platform/dos/DosFiles.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::string_view deviceFolder = "/dev/";

} // namespace

std::unique_ptr<TDeviceStream> TDeviceStream::open(const std::string& path, const TClock& clock,
                                                   TClock::duration stallTime) {
    // A link is followed only where the kernel's protected-symlinks rule would follow it, as
    // for a save. The kernel then opens the path itself, so that /dev/stdout and the like
    // (links into /proc) still name what they name; a path that was no link is opened
    // without following one put there since.
    std::filesystem::path target;
    if (!dos::writeTarget(path, target)) {
        return nullptr;
    }
    const bool throughLink = target != std::filesystem::path(path);
    int flags = O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (throughLink ? 0 : O_NOFOLLOW);
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) {
            return nullptr;
        }
        if (S_ISREG(st.st_mode)) {
            flags |= O_TRUNC;
        }
    } else if (errno == ENOENT && target.string().rfind(deviceFolder, 0) != 0) {
        flags |= O_CREAT | O_TRUNC;
    } else {
        return nullptr;
    }
    // A FIFO without a reader answers ENXIO here instead of blocking.
    const int fd = ::open(path.c_str(), flags, 0666);
    if (fd < 0) {
        return nullptr;
    }
    return std::make_unique<TDeviceStream>(fd, true, clock, stallTime);
}

TDeviceStream::TDeviceStream(int fd, bool owned, const TClock& clock, TClock::duration stallTime)
    : fd_(fd), owned_(owned), clock_(clock), stallTime_(stallTime) {
    if (!owned_) {
        return;
    }
    const int flags = fcntl(fd_, F_GETFL);
    if (flags >= 0) {
        fcntl(fd_, F_SETFL, flags | O_NONBLOCK);
    }
}

TDeviceStream::~TDeviceStream() {
    if (owned_ && fd_ >= 0) {
        ::close(fd_);
    }
}

bool TDeviceStream::write(std::string_view bytes) {
    auto deadline = clock_.now() + stallTime_;
    while (!bytes.empty()) {
        if (fd_ < 0) {
            return false;
        }
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(n));
            deadline = clock_.now() + stallTime_;
            continue;
        }
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
            return false; // EPIPE, ENOSPC, EIO, ENODEV: the device or its reader is gone
        }
        if (clock_.now() >= deadline) {
            return false;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock_.now());
        pollfd fd{fd_, POLLOUT, 0};
        ::poll(&fd, 1, static_cast<int>(std::clamp<long long>(left.count(), 0, 10)));
    }
    return true;
}

bool TDeviceStream::finish() {
    if (!owned_ || fd_ < 0) {
        return true;
    }
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
}
