#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

// DOS drive letters on a Linux file system: each letter that is mapped stands for a host
// directory, and a DOS path on it ("C:\VORPAGER\VORPAGER.EXE") is that directory followed by
// the path with every backslash read as a folder separator. A: is the directory of the
// program's own file (the installation "diskette"), C: the user's home directory;
// VORPAGER_DRIVES adds letters or replaces them:
//
//     VORPAGER_DRIVES="D=/media/usb;E=/opt/pagers"
//
//     dos::TDriveTable drives = dos::TDriveTable::fromEnvironment(dos::programDirectory());
//     std::filesystem::path host;
//     if (drives.resolve("C:\\VORPAGER", host) == dos::TDriveTable::resolved) ... // ~/VORPAGER
//
// A letter that is not mapped is an invalid drive. A typed path cannot leave its drive's
// directory: a ".." part is refused rather than followed.
class TDriveTable {
public:
    static constexpr const char* variable = "VORPAGER_DRIVES";

    enum Resolution {
        resolved,
        invalidDrive, // no letter and colon, or a letter that is not mapped
        invalidPath,  // a ".." part
    };

    TDriveTable() = default;
    // A: ownDirectory, C: home (each when not empty), then the entries of `drives`.
    TDriveTable(const std::filesystem::path& ownDirectory, const std::filesystem::path& home,
                std::string_view drives = {});
    // The same with the user's home directory (HOME, else the password file's entry) and
    // VORPAGER_DRIVES from the environment.
    static TDriveTable fromEnvironment(const std::filesystem::path& ownDirectory);

    // Maps a letter (either case) to an absolute directory, replacing what it stood for.
    // False, and nothing changed, for a character that is no letter or a relative directory.
    bool map(char letter, const std::filesystem::path& directory);
    // Maps the entries of a VORPAGER_DRIVES value, "L=/directory" separated by ';'. An entry
    // that cannot be used is left out and kept in refused(); empty entries are skipped.
    void addEntries(std::string_view drives);
    const std::vector<std::string>& refused() const { return refused_; }

    bool mapped(char letter) const;
    // The directory a letter stands for; empty when it is not mapped.
    std::filesystem::path directory(char letter) const;

    // The host path of a DOS path "L:\PART\PART" (backslashes or slashes; empty and "."
    // parts are skipped, so "C:\." is the drive's directory itself).
    Resolution resolve(std::string_view dosPath, std::filesystem::path& host) const;

    // The folder names of a DOS path without its drive ("\TOOLS\PAGER"), as resolve reads
    // them: split at backslashes and slashes, empty and "." parts left out. False for a path
    // with a ".." part.
    static bool splitPath(std::string_view path, std::vector<std::string>& parts);

private:
    static int slot(char letter);

    std::array<std::filesystem::path, 26> drives_;
    std::vector<std::string> refused_;
};

} // namespace dos
