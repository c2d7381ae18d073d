/*
 * Keeps one host directory per drive letter and turns a DOS path into a host path by appending its
 * folder parts to that directory. An empty slot means the letter is unmapped. Nothing here checks
 * that a directory or a resulting path exists, so a successful resolve speaks only for the form of
 * the path.
 */
#include "platform/dos/TDriveTable.h"

#include "platform/dos/DosFiles.h"

#include <cstdlib>

namespace fs = std::filesystem;

namespace dos {

TDriveTable::TDriveTable(const fs::path& ownDirectory, const fs::path& home,
                         std::string_view drives) {
    if (!ownDirectory.empty()) {
        map('A', ownDirectory);
    }
    if (!home.empty()) {
        map('C', home);
    }
    // Entries come last, so one for A or C replaces the default set above.
    addEntries(drives);
}

TDriveTable TDriveTable::fromEnvironment(const fs::path& ownDirectory) {
    const char* drives = std::getenv(variable);
    return TDriveTable(ownDirectory, homeDirectory(), drives != nullptr ? drives : "");
}

int TDriveTable::slot(char letter) {
    if (letter >= 'a' && letter <= 'z') {
        return letter - 'a';
    }
    if (letter >= 'A' && letter <= 'Z') {
        return letter - 'A';
    }
    return -1;
}

bool TDriveTable::map(char letter, const fs::path& directory) {
    const int n = slot(letter);
    if (n < 0 || !directory.is_absolute()) {
        return false;
    }
    drives_[static_cast<std::size_t>(n)] = directory;
    return true;
}

void TDriveTable::addEntries(std::string_view drives) {
    while (!drives.empty()) {
        const std::size_t end = drives.find(';');
        const std::string_view entry = drives.substr(0, end);
        // Moves past the entry before it is checked, so the continue below cannot loop forever on
        // ";;".
        drives = end == std::string_view::npos ? std::string_view() : drives.substr(end + 1);
        if (entry.empty()) {
            continue;
        }
        // "D=" is refused here for its length; "D=media" passes and is refused by map as relative.
        const bool wellFormed = entry.size() > 2 && entry[1] == '=';
        if (!wellFormed || !map(entry[0], fs::path(std::string(entry.substr(2))))) {
            refused_.emplace_back(entry);
        }
    }
}

bool TDriveTable::mapped(char letter) const {
    return !directory(letter).empty();
}

fs::path TDriveTable::directory(char letter) const {
    const int n = slot(letter);
    return n < 0 ? fs::path() : drives_[static_cast<std::size_t>(n)];
}

bool TDriveTable::splitPath(std::string_view path, std::vector<std::string>& parts) {
    parts.clear();
    while (!path.empty()) {
        const std::size_t end = path.find_first_of("\\/");
        const std::string_view part = path.substr(0, end);
        path = end == std::string_view::npos ? std::string_view() : path.substr(end + 1);
        // For "A\..\B" this returns with "A" already in parts, so the list means nothing after
        // false.
        if (part == "..") {
            return false;
        }
        if (!part.empty() && part != ".") {
            parts.emplace_back(part);
        }
    }
    return true;
}

TDriveTable::Resolution TDriveTable::resolve(std::string_view dosPath, fs::path& host) const {
    if (dosPath.size() < 2 || dosPath[1] != ':' || !mapped(dosPath[0])) {
        return invalidDrive;
    }
    std::vector<std::string> parts;
    if (!splitPath(dosPath.substr(2), parts)) {
        return invalidPath;
    }
    // Written only after both checks, so a refused path leaves the caller's host unchanged. No
    // part holds a slash, so /= never meets an absolute part, which would replace the drive's
    // directory.
    host = directory(dosPath[0]);
    for (const std::string& part : parts) {
        host /= part;
    }
    return resolved;
}

} // namespace dos
