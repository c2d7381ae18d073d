/*
 * Sorts an SQLite result code into a registry fault and words its cause: the location, what went
 * wrong, what was being done in brackets, then a detail where one helps. The low byte of the code
 * picks the case; the errno splits the I/O errors further, and the whole code splits the
 * constraint errors.
 */
#include "programmer/registry/sqlite/SqliteFault.h"

#include <cerrno>
#include <cstring>
#include <sqlite3.h>

namespace {

// Whole seconds read as seconds, the rest as milliseconds: 5000 gives "5 s", 1500 gives "1500 ms".
std::string waitText(std::chrono::milliseconds wait) {
    const auto ms = wait.count();
    return ms % 1000 == 0 ? std::to_string(ms / 1000) + " s" : std::to_string(ms) + " ms";
}

} // namespace

TRegistryStatus sqliteFault(int code, int systemErrno, std::string_view message,
                            const std::string& location, std::string_view doing,
                            std::chrono::milliseconds busyWait) {
    const std::string at = location + ": ";
    const std::string while_ = doing.empty() ? "" : " (" + std::string(doing) + ")";
    const std::string said = message.empty() ? "" : ": " + std::string(message);
    // An extended code keeps its family in the low byte: SQLITE_IOERR_WRITE is 778, and 778 & 0xFF
    // is 10, SQLITE_IOERR.
    switch (code & 0xFF) {
    case SQLITE_FULL:
        return {TRegistryFault::full, at + "the disk is full" + while_};
    case SQLITE_IOERR:
        // A full disk can also surface as an I/O error, which only the errno tells apart; a
        // used-up quota counts as full too.
        if (systemErrno == ENOSPC || systemErrno == EDQUOT) {
            return {TRegistryFault::full, at + "the disk is full" + while_};
        }
        if (systemErrno == EFBIG) {
            return {TRegistryFault::full, at + "the file has reached the file-size limit" + while_};
        }
        if (systemErrno == EROFS) {
            return {TRegistryFault::readOnly, at + "the file system is read-only" + while_};
        }
        // The system's own words win over SQLite's message, which is used only when no errno is
        // known.
        return {TRegistryFault::failed,
                at + "could not be read or written" + while_ +
                    (systemErrno != 0 ? ": " + std::string(std::strerror(systemErrno)) : said)};
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return {TRegistryFault::damaged,
                at + "the file is damaged or is not a registry" + while_ + said};
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return {TRegistryFault::busy, at +
                                          "another program holds the registry locked and did "
                                          "not let go within " +
                                          waitText(busyWait) + while_};
    case SQLITE_READONLY:
        return {TRegistryFault::readOnly, at + "the registry cannot be written" + while_ + said};
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return {TRegistryFault::cannotOpen,
                at + "the registry cannot be opened" + while_ +
                    (systemErrno != 0 ? ": " + std::string(std::strerror(systemErrno)) : said)};
    case SQLITE_CONSTRAINT:
        // Needs the extended code: a plain SQLITE_CONSTRAINT (19), a failed CHECK or a trigger's
        // RAISE falls through to `failed`.
        if (code == SQLITE_CONSTRAINT_PRIMARYKEY || code == SQLITE_CONSTRAINT_UNIQUE) {
            return {TRegistryFault::taken, at + "a number is held already" + while_ + said};
        }
        return {TRegistryFault::failed,
                at + "a rule of the registry refused a change" + while_ + said};
    case SQLITE_NOMEM:
        return {TRegistryFault::failed, at + "out of memory" + while_};
    default:
        return {TRegistryFault::failed, at + "SQLite failed" + while_ + said};
    }
}
