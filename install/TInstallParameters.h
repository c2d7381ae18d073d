#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// What the installer installs from and to, as four zero-terminated strings in one record of
// 166 bytes: the origin drive, the destination drive (one letter each), the destination path
// and the origin path (up to 80 characters each). The first three, 85 bytes, are also the
// data record of the parameters dialog.
struct TInstallParameters {
    static constexpr std::size_t pathLength = 80;
    static constexpr std::size_t dialogRecordSize = 85;

    char originDrive[2] = {};
    char destinationDrive[2] = {};
    char destinationPath[pathLength + 1] = {};
    char originPath[pathLength + 1] = {};

    // The defaults from the installer's start path "A:\": the origin is the part before the
    // first colon and the rest after it, the destination C:\VORPAGER.
    static TInstallParameters fromStartPath(std::string_view startPath);

    std::string_view origin() const { return originDrive; }
    std::string_view destination() const { return destinationDrive; }
    std::string_view path() const { return destinationPath; }
    std::string_view originFolder() const { return originPath; }
    // Sets the destination path, cut at 80 characters.
    void setPath(std::string_view text);

    // The DOS paths the installer builds by plain concatenation: the origin drive, ":", the
    // origin path and the name ("A:\ZYRA1.DAT"); the destination drive, ":", the destination
    // path and the name ("C:\VORPAGER\VORPAGER.EXE").
    std::string sourcePath(std::string_view name) const;
    std::string destinationPathOf(std::string_view name) const;
};

static_assert(sizeof(TInstallParameters) == 166);
