#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

// Stand-ins for the DOS file services the programmer relies on, on a Linux file system.
namespace dos {

// The entry of `dir` whose name equals `name` ignoring ASCII case (an exact match first),
// or `dir / name` when there is none. Installed companion files carry upper-case names
// while the program opens them by mixed-case names.
std::filesystem::path findCaseInsensitive(const std::filesystem::path& dir, std::string_view name);

// A companion file opened by bare name: looked up in the current directory.
std::filesystem::path companionFile(std::string_view name);

// The read-only attribute is the absence of every write permission bit. Permission bits are
// tested rather than access(2), which grants root every write.
bool isReadOnly(const std::filesystem::path& path);
bool setReadOnly(const std::filesystem::path& path, bool readOnly);

// The hidden attribute, where the file system holds one (FAT); elsewhere it is dropped and
// these answer false.
bool isHidden(const std::filesystem::path& path);
bool setHidden(const std::filesystem::path& path, bool hidden);

// Free bytes on the file system that holds `path`, or -1.
long long freeSpace(const std::filesystem::path& path);

// The directory that holds the running program's own file.
std::filesystem::path programDirectory();

// Writes a file through a temporary file in the same directory that is renamed over the
// target only by commit(), so a failed write leaves the old file as it was.
class TAtomicFile {
public:
    explicit TAtomicFile(std::filesystem::path target, unsigned mode = 0644);
    ~TAtomicFile(); // removes the temporary file unless committed
    TAtomicFile(const TAtomicFile&) = delete;
    TAtomicFile& operator=(const TAtomicFile&) = delete;

    bool isOpen() const { return file_ != nullptr; }
    std::FILE* stream() { return file_; }
    bool write(std::string_view bytes);
    // Flushes, syncs and renames over the target; false (and the target untouched) on any
    // error seen while writing or now.
    bool commit();

private:
    std::filesystem::path target_;
    std::filesystem::path temp_;
    std::FILE* file_ = nullptr;
    bool failed_ = false;
};

} // namespace dos
