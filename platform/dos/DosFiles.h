#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

// Stand-ins for the DOS file services the programmer relies on, on a Linux file system.
namespace dos {

// Whether two file names are the same name for DOS: ASCII letters compared without case.
bool sameName(std::string_view a, std::string_view b);

// The entry of `dir` whose name equals `name` ignoring ASCII case (an exact match first),
// or `dir / name` when there is none. Installed companion files carry upper-case names
// while the program opens them by mixed-case names.
std::filesystem::path findCaseInsensitive(const std::filesystem::path& dir, std::string_view name);

// A companion file opened by bare name: looked up in the companion directory, which is the
// current directory unless the program has set another (a system-wide install keeps its
// companion files apart from the program).
std::filesystem::path companionFile(std::string_view name);
// Empty: the current directory at each look-up.
void setCompanionDirectory(std::filesystem::path directory);
const std::filesystem::path& companionDirectory();

// The read-only attribute is the absence of every write permission bit. Permission bits are
// tested rather than access(2), which grants root every write.
bool isReadOnly(const std::filesystem::path& path);
bool setReadOnly(const std::filesystem::path& path, bool readOnly);

// The hidden attribute, where the file system holds one (FAT); elsewhere it is dropped and
// these answer false.
bool isHidden(const std::filesystem::path& path);
bool setHidden(const std::filesystem::path& path, bool hidden);

// Whether this user may create files in the directory `dir`, by the write bit of its mode
// that applies to the user (owner, group or others), as the read-only attribute is tested.
bool writableDirectory(const std::filesystem::path& dir);

// Creates `dir` and every folder above it that is missing with mode 0700, whatever the
// umask; folders that exist are left as they are. True when `dir` is a directory at the end.
bool makePrivateDirectories(const std::filesystem::path& dir);

// The room on a file system as statvfs tells it: its block size (the fragment size, in which
// space is counted) and the blocks this user may still take (those kept for root left out).
struct TFreeBlocks {
    std::uint64_t blockSize = 0; // 0: not known
    std::uint64_t available = 0;

    // The blocks a file of `bytes` takes: whole blocks, one for any part of one.
    std::uint64_t blocksFor(std::uintmax_t bytes) const;
};

// The room on the file system that holds `path`; a block size of 0 when it cannot be told.
TFreeBlocks freeBlocks(const std::filesystem::path& path);

// The user's home directory: HOME when it is absolute, else the password file's entry; empty
// when neither gives one.
std::filesystem::path homeDirectory();

// The directory that holds the running program's own file.
std::filesystem::path programDirectory();

// The permission bits a file created with `mode` gets: `mode` less the process's umask.
unsigned newFileMode(unsigned mode = 0666);

// The file that a write to `path` replaces, with every link on the way resolved. The path
// is walked part by part as the kernel walks it, and each symbolic link met, a folder's as
// much as the file's, is followed only where the kernel's protected-symlinks rule lets this
// user follow it: outside a world-writable sticky directory (/tmp, a shared folder), or when
// the link belongs to the user or to the directory's owner. So a link that another user
// planted in /tmp never steers a save into one of the user's own files or folders. The
// target holds no link, and only one who may write a folder on it could put one there
// since: in a shared folder, the owner of a folder there, whose links the rule follows
// anyway. A link that points nowhere gives the path it points to, which the write then
// creates. False for a link that may not be followed or a chain of more than 40 links.
bool writeTarget(const std::filesystem::path& path, std::filesystem::path& target);

// Writes a file through a temporary file in the same directory that is renamed over the
// target only by commit(), so a failed write leaves the old file as it was. The file gets
// exactly `mode`. The temporary name has a fixed length, so a target name of up to 255
// bytes can be written.
class TAtomicFile {
public:
    explicit TAtomicFile(std::filesystem::path target, unsigned mode = newFileMode());
    ~TAtomicFile(); // removes the temporary file unless committed
    TAtomicFile(const TAtomicFile&) = delete;
    TAtomicFile& operator=(const TAtomicFile&) = delete;

    bool isOpen() const { return file_ != nullptr; }
    std::FILE* stream() { return file_; }
    bool write(std::string_view bytes);
    // Flushes, syncs and renames over the target; false (and the target untouched) on any
    // error seen while writing or now.
    bool commit();
    // The errno of the first failure (ENOSPC for a full disk); 0 while there was none.
    int error() const { return error_; }

private:
    void noteFailure();

    std::filesystem::path target_;
    std::filesystem::path temp_;
    std::FILE* file_ = nullptr;
    bool failed_ = false;
    int error_ = 0;
};

} // namespace dos
