#pragma once

#include <filesystem>

// Where the programmer finds its companion files (Vorpager.ini, vorpager.sys, Vorpager.hlp)
// and keeps what it writes (Vorpager.cfg, the backups of programmed pagers).
//
// Run from a directory of its own that it can write (the installer's ~/VORPAGER, build/bin)
// it works as it always has: companions and the configuration by bare name in the current
// directory, its own directory entered after start, backups/ beside the program.
//
// Installed system-wide (the program in a bin/ directory beside share/vorpager/, as the
// Debian package puts it: /usr/bin and /usr/share/vorpager), or run from any directory it
// cannot write, it is shared: the companions stay read-only where they are, the current
// directory stays the user's, and what it writes goes to the user's own directories:
//
//     $XDG_CONFIG_HOME/vorpager/Vorpager.cfg     (default ~/.config/vorpager/)
//     $XDG_STATE_HOME/vorpager/backups/          (default ~/.local/state/vorpager/backups/)
//
// each made with mode 0700 when missing.
struct TRunPlaces {
    // What the environment says; a relative XDG directory counts as unset.
    struct TEnvironment {
        std::filesystem::path home;
        std::filesystem::path configHome; // XDG_CONFIG_HOME
        std::filesystem::path stateHome;  // XDG_STATE_HOME

        // HOME (else the password file's entry), XDG_CONFIG_HOME and XDG_STATE_HOME.
        static TEnvironment current();
    };

    static TRunPlaces find(const std::filesystem::path& programDirectory,
                           const TEnvironment& environment = TEnvironment::current());

    // Makes the configuration directory of a shared run (mode 0700, and the missing folders
    // above it); a local run makes nothing. False when it could not be made: the programmer
    // runs all the same, as on a full disk. The backup directory is made (alike) by the
    // first backup.
    bool prepare() const;

    bool shared = false;
    // The program's own directory; a local run makes it current.
    std::filesystem::path startDirectory;
    // Empty: the current directory at each use.
    std::filesystem::path companions;
    std::filesystem::path configuration;
    std::filesystem::path backups;
};
