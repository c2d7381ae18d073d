#pragma once

#include <array>

// The programmer's four files, in copy order: the name each has on the distribution
// directory, the name it gets in the destination (appended to the destination path) and the
// DOS attributes it gets there. Read-only is the absence of every write bit, hidden is kept
// only where the file system has it (FAT), archive needs nothing; the program also gets its
// execute bits.
struct TInstallFile {
    const char* source;
    const char* destination;
    unsigned attributes;
    bool program;
};

inline constexpr unsigned faReadOnly = 0x01;
inline constexpr unsigned faHidden = 0x02;
inline constexpr unsigned faArchive = 0x20;

// The name of the installed program, which RUNIT.EXE is asked to start.
inline constexpr char installedProgramName[] = "VORPAGER.EXE";

inline constexpr std::array<TInstallFile, 4> installFiles = {{
    {"ZYRA1.DAT", "\\VORPAGER.EXE", faArchive, true},
    {"ZYRA2.DAT", "\\VORPAGER.HLP", faReadOnly, false},
    {"ZYRA3.DAT", "\\VORPAGER.INI", faArchive, false},
    {"ZYRA4.DAT", "\\VORPAGER.SYS", faReadOnly | faHidden, false},
}};
