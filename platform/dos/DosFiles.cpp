#include "platform/dos/DosFiles.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <linux/msdos_fs.h>
#include <pwd.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace dos {

namespace {

constexpr mode_t kWriteBits = S_IWUSR | S_IWGRP | S_IWOTH;

// Built on first use, so it is ready even during static initialisation. While it is empty,
// companion files are looked up in the current directory.
fs::path& companionFolder() {
    static fs::path folder;
    return folder;
}

bool inGroup(gid_t gid) {
    if (gid == ::getegid()) {
        return true;
    }
    // The call with 0 only asks for the count. The list may omit the effective group, which is why
    // that one is compared first.
    const int count = ::getgroups(0, nullptr);
    if (count <= 0) {
        return false;
    }
    std::vector<gid_t> groups(static_cast<std::size_t>(count));
    const int got = ::getgroups(count, groups.data());
    return got > 0 && std::find(groups.begin(), groups.begin() + got, gid) != groups.begin() + got;
}

} // namespace

bool sameName(std::string_view a, std::string_view b) {
    // Folds A to Z alone, whatever the locale; other bytes must be equal.
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return lower(x) == lower(y); });
}

fs::path findCaseInsensitive(const fs::path& dir, std::string_view name) {
    const fs::path exact = dir / fs::path(std::string(name));
    std::error_code ec;
    // The exact spelling wins over any other match, and a link counts as present even if its
    // target is missing.
    if (fs::exists(fs::symlink_status(exact, ec))) {
        return exact;
    }
    for (fs::directory_iterator it(dir.empty() ? fs::path(".") : dir, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        if (sameName(entry, name)) {
            return dir / entry;
        }
    }
    // With no match or an unreadable directory the name comes back as asked, so the caller must
    // still test that the file exists.
    return exact;
}

fs::path companionFile(std::string_view name) {
    return findCaseInsensitive(companionFolder(), name);
}

void setCompanionDirectory(fs::path directory) {
    companionFolder() = std::move(directory);
}

const fs::path& companionDirectory() {
    return companionFolder();
}

bool writableDirectory(const fs::path& dir) {
    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        return false;
    }
    // Only the first class that fits counts, as in the kernel: an owner without the write bit is
    // refused even if others may write. The mode bits alone decide, so root's privileges are not
    // considered.
    if (st.st_uid == ::geteuid()) {
        return (st.st_mode & S_IWUSR) != 0;
    }
    if (inGroup(st.st_gid)) {
        return (st.st_mode & S_IWGRP) != 0;
    }
    return (st.st_mode & S_IWOTH) != 0;
}

bool makePrivateDirectories(const fs::path& dir) {
    struct stat st {};
    // A directory that already exists keeps its mode; 0700 is for those made here.
    if (::stat(dir.c_str(), &st) == 0) {
        return S_ISDIR(st.st_mode);
    }
    if (errno != ENOENT || dir.empty() || !dir.has_relative_path()) {
        return false;
    }
    const fs::path parent = dir.parent_path();
    // Parents come first: for /a/b/c where only /a exists, b is made and then c.
    if (!parent.empty() && parent != dir && !makePrivateDirectories(parent)) {
        return false;
    }
    if (::mkdir(dir.c_str(), 0700) != 0) {
        // Made meanwhile by someone else: it stays as it is.
        return errno == EEXIST && ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    }
    // mkdir takes the umask's bits away; the owner keeps all three whatever it says.
    return ::chmod(dir.c_str(), 0700) == 0;
}

bool isReadOnly(const fs::path& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && (st.st_mode & kWriteBits) == 0;
}

bool setReadOnly(const fs::path& path, bool readOnly) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        return false;
    }
    mode_t mode = st.st_mode & 07777;
    // Write permission is taken from all three classes but given back to the owner alone: 0664
    // becomes 0444, and then 0644.
    mode = readOnly ? (mode & ~kWriteBits) : (mode | S_IWUSR);
    return ::chmod(path.c_str(), mode) == 0;
}

bool isHidden(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    __u32 attr = 0;
    // Only FAT file systems answer this request; elsewhere it fails and the file counts as not
    // hidden.
    const bool ok = ::ioctl(fd, FAT_IOCTL_GET_ATTRIBUTES, &attr) == 0;
    ::close(fd);
    return ok && (attr & ATTR_HIDDEN) != 0;
}

bool setHidden(const fs::path& path, bool hidden) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    __u32 attr = 0;
    // Read first, so that the other attribute bits are written back unchanged.
    bool ok = ::ioctl(fd, FAT_IOCTL_GET_ATTRIBUTES, &attr) == 0;
    if (ok) {
        attr = hidden ? (attr | ATTR_HIDDEN) : (attr & ~__u32(ATTR_HIDDEN));
        ok = ::ioctl(fd, FAT_IOCTL_SET_ATTRIBUTES, &attr) == 0;
    }
    ::close(fd);
    return ok;
}

TFreeBlocks freeBlocks(const fs::path& path) {
    struct statvfs st {};
    if (::statvfs(path.c_str(), &st) != 0) {
        return {};
    }
    return {static_cast<std::uint64_t>(st.f_frsize), static_cast<std::uint64_t>(st.f_bavail)};
}

std::uint64_t TFreeBlocks::blocksFor(std::uintmax_t bytes) const {
    return blockSize == 0 ? 0 : (bytes + blockSize - 1) / blockSize;
}

fs::path homeDirectory() {
    const char* home = std::getenv("HOME");
    // A relative HOME would depend on the current directory, so it is passed over for the user
    // database.
    if (home != nullptr && home[0] == '/') {
        return home;
    }
    const passwd* entry = ::getpwuid(::geteuid());
    if (entry != nullptr && entry->pw_dir != nullptr && entry->pw_dir[0] == '/') {
        return entry->pw_dir;
    }
    return {};
}

fs::path programDirectory() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path(ec) : self.parent_path();
}

unsigned newFileMode(unsigned mode) {
    // The umask can only be read by setting it; the program has a single thread.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // For example, 0666 under a umask of 022 gives 0644.
    return mode & ~static_cast<unsigned>(mask) & 07777;
}

namespace {

// Whether the kernel's protected-symlinks rule lets this user follow `link` (its lstat),
// which lies in the folder `dir`: anywhere but in a sticky world-writable folder, and there
// the user's own links and the folder owner's.
bool mayFollow(const struct stat& link, const fs::path& dir) {
    struct stat folder {};
    if (::stat(dir.c_str(), &folder) != 0) {
        return false;
    }
    const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
    return !shared || link.st_uid == ::geteuid() || link.st_uid == folder.st_uid;
}

} // namespace

bool writeTarget(const fs::path& path, fs::path& target) {
    // As many links as the kernel follows in one path.
    constexpr int maxLinks = 40;
    if (path.empty()) {
        target = path;
        return true;
    }
    // The path is walked part by part as the kernel walks it: `walked` holds no link, and
    // `ahead` the parts still to walk, the next one last. What a link holds takes its place.
    fs::path walked = path.root_path();
    std::vector<fs::path> ahead;
    const auto walkAlso = [&ahead](const fs::path& parts) {
        const std::size_t at = ahead.size();
        for (const fs::path& part : parts.relative_path()) {
            ahead.push_back(part);
        }
        std::reverse(ahead.begin() + static_cast<std::ptrdiff_t>(at), ahead.end());
    };
    walkAlso(path);
    int links = 0;
    while (!ahead.empty()) {
        const fs::path part = ahead.back();
        ahead.pop_back();
        if (part.empty() || part == ".") {
            continue; // "a//b", "a/./b", a slash at the end
        }
        if (part == "..") {
            // What has been walked holds no link, so its parent is the folder above it.
            if (walked.empty() || walked.filename() == "..") {
                walked /= part; // above the current folder
            } else if (walked != walked.root_path()) {
                walked = walked.parent_path();
            }
            continue;
        }
        const fs::path next = walked / part;
        struct stat st {};
        if (::lstat(next.c_str(), &st) != 0) {
            // Nothing there (or nothing this user may look at): no link below it either, and
            // the write meets what the path names.
            walked = next;
            while (!ahead.empty()) {
                walked /= ahead.back();
                ahead.pop_back();
            }
            break;
        }
        if (!S_ISLNK(st.st_mode)) {
            walked = next;
            continue;
        }
        if (++links > maxLinks || !mayFollow(st, walked.empty() ? fs::path(".") : walked)) {
            return false;
        }
        std::error_code ec;
        const fs::path points = fs::read_symlink(next, ec);
        if (ec || points.empty()) {
            return false;
        }
        if (points.is_absolute()) {
            walked = points.root_path();
        }
        walkAlso(points);
    }
    target = walked.empty() ? fs::path(".") : walked;
    if (!path.has_filename()) {
        target /= ""; // "FOLDER/" names a folder, never a file to be made
    }
    return true;
}

TAtomicFile::TAtomicFile(fs::path target, unsigned mode) : target_(std::move(target)) {
    // Not derived from the target's name, which may already take all 255 bytes a name has.
    const std::string name = ".vorpager-save.XXXXXX";
    std::string pattern =
        target_.has_parent_path() ? (target_.parent_path() / name).string() : name;
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        error_ = errno;
        return;
    }
    ::fchmod(fd, mode);
    temp_ = pattern;
    file_ = ::fdopen(fd, "wb");
    if (file_ == nullptr) {
        error_ = errno;
        ::close(fd);
        ::unlink(temp_.c_str());
        temp_.clear();
    }
}

TAtomicFile::~TAtomicFile() {
    if (file_ != nullptr) {
        std::fclose(file_);
    }
    if (!temp_.empty()) {
        ::unlink(temp_.c_str());
    }
}

bool TAtomicFile::write(std::string_view bytes) {
    if (file_ == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
        noteFailure();
    }
    return !failed_;
}

void TAtomicFile::noteFailure() {
    if (!failed_ && error_ == 0) {
        error_ = errno != 0 ? errno : EIO;
    }
    failed_ = true;
}

bool TAtomicFile::commit() {
    if (file_ == nullptr) {
        return false;
    }
    bool ok = !failed_ && std::ferror(file_) == 0 && std::fflush(file_) == 0 &&
              ::fsync(::fileno(file_)) == 0;
    if (!ok) {
        noteFailure();
    }
    if (std::fclose(file_) != 0 && ok) {
        noteFailure();
        ok = false;
    }
    file_ = nullptr;
    if (ok && ::rename(temp_.c_str(), target_.c_str()) == 0) {
        temp_.clear();
        return true;
    }
    if (ok) {
        noteFailure();
    }
    return false;
}

} // namespace dos
