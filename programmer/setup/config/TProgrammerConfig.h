#pragma once

#include "programmer/setup/config/TConfigRecord.h"
#include "programmer/setup/config/TPaletteSet.h"
#include "programmer/setup/config/TProgrammerSettings.h"

#include <filesystem>
#include <string>
#include <string_view>

// The programmer's settings for the whole run, kept in Vorpager.cfg: the hard-contact port,
// the printer port, the sound switch, the file-name mask of the file dialogs, the programmer
// password and the three application palettes.
//
// The file is opened by bare name (whatever its case) in the configuration directory, which
// is the current directory at each use unless one is given; it is read once on creation and
// written again by set settings, after Setup Color and on destruction. It is written through
// a temporary file renamed over it, readable by its owner alone: mode 0600 while written,
// 0400 (read-only) and hidden, where the file system has that attribute, between uses (less
// whatever else the umask takes away).
//
// The password is stored only as a salted one-way hash. Its clear text is held in memory only
// once the user has typed it and it matched, so that Setup General can show it masked.
class TProgrammerConfig {
public:
    static constexpr std::string_view fileName = "Vorpager.cfg";
    // Open status of the last read or write.
    static constexpr int statusOpened = 0;
    static constexpr int statusNotOpened = 2;

    // Reads the file into the fields and `palettes`; when it cannot be opened, sets the
    // defaults and creates it. `palettes` must outlive the configuration.
    explicit TProgrammerConfig(TPaletteSet& palettes, std::filesystem::path directory = {});
    // Writes the file.
    ~TProgrammerConfig();
    TProgrammerConfig(const TProgrammerConfig&) = delete;
    TProgrammerConfig& operator=(const TProgrammerConfig&) = delete;

    // Both return the open status. A failed write is not shown to the user: the previous file
    // stays as it was and the settings stay in memory.
    int read();
    int write();
    int openStatus() const { return openStatus_; }
    std::filesystem::path filePath() const;

    int port() const { return port_; }
    int printer() const { return printer_; }
    int sound() const { return sound_; }

    const std::string& fileMask() const { return mask_; }
    // False, and the mask unchanged, for a mask the file could not hold (empty, longer than
    // 83 characters, or with blanks or control bytes).
    bool setFileMask(std::string_view mask);

    // Port, printer, sound and the typed password (empty when it was not typed).
    TProgrammerSettings getSettings() const;
    // Copies port, printer and sound (values out of their ranges are left as they were) and
    // the password, then writes the file; returns the write's open status. A new password is
    // hashed, the typed one keeps its hash, an empty one clears the password.
    int setSettings(const TProgrammerSettings& settings);
    // The same, but the password stays as it is whatever the record holds: for a dialog that
    // showed a stored password it never knew, which the user left untouched.
    int setSettingsKeepingPassword(const TProgrammerSettings& settings);

    bool hasPassword() const { return !passwordHash_.empty(); }
    // With no password set only the empty text matches.
    bool passwordMatches(std::string_view typed) const;
    // Keeps the clear text when it matches the stored password; true when it did.
    bool rememberTypedPassword(std::string_view typed);
    std::string_view typedPassword() const { return typedPassword_; }

    TPaletteSet& palettes() { return palettes_; }
    const TPaletteSet& palettes() const { return palettes_; }
    // The palette of an appPalette value.
    TPaletteSet::Entries& palette(int index) { return palettes_.palette(index); }

private:
    void apply(const TConfigRecord& record);
    void applyChoices(const TProgrammerSettings& settings);
    void forgetTypedPassword();

    TPaletteSet& palettes_;
    std::filesystem::path directory_;
    int openStatus_ = statusNotOpened;
    int port_ = TConfigRecord::defaultPort;
    int printer_ = TConfigRecord::defaultPrinter;
    int sound_ = TConfigRecord::defaultSound;
    std::string mask_{TConfigRecord::defaultMask};
    std::string passwordHash_;
    std::string typedPassword_;
};
