#pragma once

#include "programmer/registry/TRegistryStatus.h"

#include <chrono>
#include <string>
#include <string_view>

// The registry fault and the cause in words of an SQLite result code (extended codes
// included), with the system's errno of a failed read or write (sqlite3_system_errno) and
// SQLite's own message: a full disk or file-size limit, a damaged file or one that is no
// database, a lock that did not clear within the wait, a read-only file.
TRegistryStatus sqliteFault(int code, int systemErrno, std::string_view message,
                            const std::string& location, std::string_view doing,
                            std::chrono::milliseconds busyWait);
