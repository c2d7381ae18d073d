#pragma once

#include "programmer/registry/TRegistryStatus.h"

#include <filesystem>

// Makes the registry file ready for SQLite to open, by the rules every private file of the
// programmer follows: its folder is made 0700 when missing (and the folders above it); a link
// on the way is followed only where the kernel's protected-symlinks rule lets this user
// follow it (dos::writeTarget), so a link another user planted in a shared folder is
// refused; the file is created 0600 whatever the umask, an existing one must be a regular
// file of this user and loses any bits for others. SQLite's companions (-wal, -shm) take the
// file's mode; anything but a regular file in their place is refused.
//
// The file to open in `target` (the link resolved), or false with the cause.
bool prepareRegistryFile(const std::filesystem::path& file, std::filesystem::path& target,
                         TRegistryStatus& status);
