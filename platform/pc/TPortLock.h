#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace pc {

// The lock file by which serial programs on Linux (minicom, picocom, the UUCP tools) tell
// each other that they hold a port: LCK..ttyS0 in /run/lock or /var/lock, holding the
// holder's PID in ten characters and a line end. A file whose process is gone (or that holds
// no PID) is stale and is removed. The lock is taken where the lock folder can be written;
// where it cannot, the port is still opened, with flock alone as the guard.
//
//     TPortLock lock;
//     if (lock.acquire("/dev/ttyS0") == TPortLock::Result::busy) { ... lock.holder() ... }
//     ...                                 // the port is used
//     lock.release();                     // also done by the destructor
class TPortLock {
public:
    enum class Result { taken, notTaken, busy };

    TPortLock() = default;
    ~TPortLock();
    TPortLock(const TPortLock&) = delete;
    TPortLock& operator=(const TPortLock&) = delete;

    // busy: a live process other than this one holds a lock file of the device (holder()
    // tells which), or a lock file is there that cannot be read (holder() 0). taken: this
    // process holds the lock file now. notTaken: no holder, but no lock folder could be
    // written.
    Result acquire(const std::string& devicePath);
    // Removes the lock file, if this object took it and it still names this process.
    void release();
    pid_t holder() const { return holder_; }
    const std::string& path() const { return path_; }

    // The names a device's lock file may have: "LCK.." and the last part of the path as
    // given, and of the device it leads to (/dev/pts/3: "LCK..3").
    static std::vector<std::string> lockNames(const std::string& devicePath);
    // The folders looked in, in order; the lock is taken in the first writable one.
    static const std::vector<std::string>& directories();
    // Tests put the lock files where they can look at them; an empty list restores the
    // system's folders.
    static void setDirectoriesForTesting(std::vector<std::string> folders);

private:
    // The PID a lock file holds, or 0 when it holds none; `absent` when there is no such
    // file; -1 when it cannot be read or is no regular file.
    static constexpr pid_t absent = -2;
    static pid_t readPid(const std::string& file);
    // Takes the lock file name in folder; false with the errno in error.
    bool create(const std::string& folder, const std::string& name, int& error);

    pid_t holder_ = 0;
    std::string path_;
};

} // namespace pc
