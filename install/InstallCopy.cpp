/*
 * Streams the source through a stdio file into a dos::TAtomicFile in pieces of 1024 bytes, and
 * sorts the outcome into copied, failed or noSpace. The size is read first, only to work out
 * percentages; the end of the data is decided by the reads. The destination changes at commit, so
 * the attributes, which are set by name, come after it.
 */
#include "install/InstallCopy.h"

#include "install/InstallFileTable.h"
#include "platform/dos/DosFiles.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string_view>

namespace fs = std::filesystem;

namespace {

constexpr std::size_t pieceSize = 1024;

// unique_ptr skips its deleter for a null pointer, so fclose never gets one when fopen fails.
struct TCloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// Why the destination could not be written.
TCopyResult writeFailure(const dos::TAtomicFile& out) {
    return out.error() == ENOSPC || out.error() == EDQUOT ? TCopyResult::noSpace
                                                          : TCopyResult::failed;
}

} // namespace

TCopyResult copyInstallFile(const fs::path& source, const fs::path& destination,
                            const TInstallFile& row, const TCopyProgress& progress) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(source, error);
    if (error) {
        return TCopyResult::failed;
    }
    const std::unique_ptr<std::FILE, TCloseFile> in(std::fopen(source.c_str(), "rb"));
    if (in == nullptr) {
        return TCopyResult::failed;
    }
    dos::TAtomicFile out(destination, dos::newFileMode(row.program ? 0777 : 0666));
    if (!out.isOpen()) {
        return writeFailure(out);
    }
    std::uintmax_t copied = 0;
    // No percentage equals -1, so 0 is reported before the first read.
    int last = -1;
    char piece[pieceSize];
    for (;;) {
        if (size > 0) {
            // With 3000 bytes the calls report 0, 34, 68 and 100; the cap holds if the source
            // grows meanwhile.
            const int percent =
                static_cast<int>(std::min<std::uintmax_t>(100, copied * 100 / size));
            if (percent != last) {
                progress(percent);
                last = percent;
            }
        }
        const std::size_t got = std::fread(piece, 1, sizeof piece, in.get());
        if (got == 0) {
            break;
        }
        copied += got;
        if (!out.write(std::string_view(piece, got))) {
            return writeFailure(out);
        }
    }
    // fread returns 0 at a read error as well as at the end; without this test a truncated copy
    // would be committed.
    if (std::ferror(in.get()) != 0) {
        return TCopyResult::failed;
    }
    if (!out.commit()) {
        return writeFailure(out);
    }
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
    return TCopyResult::copied;
}
