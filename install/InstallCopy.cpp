/*
 * Streams a source file into a temporary output and makes it the destination only at commit. The
 * size is read first because the percentages depend on it. Each failure before the commit returns
 * false and leaves the destination's name alone; attributes follow the commit, since they are set
 * on the destination itself.
 */
#include "install/InstallCopy.h"

#include "install/InstallFileTable.h"
#include "platform/dos/DosFiles.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string_view>

namespace fs = std::filesystem;

namespace {

constexpr std::size_t pieceSize = 1024;

// Lets unique_ptr close the source on each return path; it does not call the deleter for a null
// pointer.
struct TCloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

} // namespace

bool copyInstallFile(const fs::path& source, const fs::path& destination, const TInstallFile& row,
                     const TCopyProgress& progress) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(source, error);
    if (error) {
        return false;
    }
    const std::unique_ptr<std::FILE, TCloseFile> in(std::fopen(source.c_str(), "rb"));
    if (in == nullptr) {
        return false;
    }
    dos::TAtomicFile out(destination, dos::newFileMode(row.program ? 0777 : 0666));
    if (!out.isOpen()) {
        return false;
    }
    std::uintmax_t copied = 0;
    int last = -1;
    char piece[pieceSize];
    for (;;) {
        // An empty source would divide by zero. For 3000 bytes the reports are 0, 34, 68 and 100;
        // the cap at 100 covers a source that grows while it is read.
        if (size > 0) {
            const int percent =
                static_cast<int>(std::min<std::uintmax_t>(100, copied * 100 / size));
            if (percent != last) {
                progress(percent);
                last = percent;
            }
        }
        const std::size_t got = std::fread(piece, 1, sizeof piece, in.get());
        // A count of zero means end of file or a read error; ferror tells them apart below, before
        // commit can replace the destination.
        if (got == 0) {
            break;
        }
        copied += got;
        if (!out.write(std::string_view(piece, got))) {
            return false;
        }
    }
    if (std::ferror(in.get()) != 0 || !out.commit()) {
        return false;
    }
    // Still needed when the source was empty or turned out shorter than its first size.
    if (last != 100) {
        progress(100);
    }
    if ((row.attributes & faReadOnly) != 0) {
        dos::setReadOnly(destination, true);
    }
    // Only a FAT file system keeps the hidden bit; elsewhere it is dropped.
    if ((row.attributes & faHidden) != 0) {
        dos::setHidden(destination, true);
    }
    return true;
}
