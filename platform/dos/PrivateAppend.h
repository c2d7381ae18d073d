#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace dos {

// Opens a file that only its owner may read (a trace, a log of programmed pagers: they hold
// serial numbers) for appending, and creates it with mode 0600 when it is not there. A link
// on the way is followed only where writeTarget allows it, and the file it leads to must be
// a regular file of this user; one that others could read is made 0600 first. So a link or
// a file another user planted in /tmp never receives the lines. A FIFO or device there is
// refused without waiting for its other end.
//
// The descriptor (close-on-exec), or -1 with the reason in `error` ("a link that may not be
// followed", "not a regular file", "owned by another user", or the system's words).
int openPrivateAppend(const std::filesystem::path& path, std::string& error);

// Writes all of `bytes` with one write where the system allows it, so that lines appended
// by two programs at once do not interleave. False when not all of it was written.
bool appendAll(int fd, std::string_view bytes);

} // namespace dos
