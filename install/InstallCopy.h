#pragma once

#include <filesystem>
#include <functional>

struct TInstallFile;

// What the installation window shows while a file is copied: the share copied, 0 to 100.
using TCopyProgress = std::function<void(int percent)>;

enum class TCopyResult {
    copied,
    failed,  // the source cannot be read, or the destination cannot be written
    noSpace, // the destination's file system ran full (or the user's quota)
};

// Copies one file of the table from `source` to `destination` in pieces of 1024 bytes,
// reporting each new whole percentage from 0 on, and 100 at the end (an empty source shows
// 100 at once); then gives it the row's attributes (the program its execute bits).
//
// The copy goes to a temporary file beside the destination that replaces it only once it is
// complete, so a source that cannot be read or a destination that cannot be written (a full
// disk, a file-size limit, a folder in the way) leaves no part of the copy behind, under the
// destination's name or any other, and whatever was there before stays.
TCopyResult copyInstallFile(const std::filesystem::path& source,
                            const std::filesystem::path& destination, const TInstallFile& row,
                            const TCopyProgress& progress);
