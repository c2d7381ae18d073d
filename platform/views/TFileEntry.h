#pragma once

#include <cstdint>
#include <string>

// What a path is, as far as the file dialog cares: regular files can be chosen and
// directories entered; anything else (devices, pipes, sockets) is neither.
enum class TFileKind { none, file, directory, other };

// One entry of a directory listing. `name` holds the file system's own bytes, which need
// not be valid UTF-8. A symbolic link counts as what it points to; a link that points
// nowhere is a file whose size and time are unknown.
struct TFileEntry {
    std::string name;
    TFileKind kind = TFileKind::file;
    bool statusKnown = true;
    std::uint64_t size = 0;
    std::int64_t modified = 0; // seconds since 1970
};
