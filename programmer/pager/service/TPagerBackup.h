#pragma once

#include "programmer/codeplug/model/TByteBuffer.h"

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>

// Keeps the codeplug just read from a pager as an archive before a programming overwrites
// most of it, so a pager programmed by mistake can be restored with Load and Program.
// Each backup is a file of its own, named by the time and the pager's serial number:
// backups/20261222-101530-0012345678.cpg.
struct TProgrammingRecord;

class TPagerBackup {
public:
    static constexpr uint16_t recordLength = 16;

    // The folder beside the program's own file.
    static std::filesystem::path defaultFolder();

    explicit TPagerBackup(std::filesystem::path folder = defaultFolder());

    // Writes the image; answers the archive status (0, or the code whose message is
    // code + 4). A codeplug carries the pager's download password: each backup is 0600, in
    // a folder of mode 0700, made on first use; a folder that others can read is made
    // private first, and one that cannot be made private is not written to (cannotOpen).
    uint16_t save(const TByteBuffer& image, std::time_t when);
    // Why the last save failed, as the system says it (TArchiveFile::cause); empty when it
    // did not fail or had no such cause.
    const std::string& cause() const { return cause_; }
    // Where the last successful save went.
    const std::filesystem::path& lastPath() const { return lastPath_; }
    const std::filesystem::path& folder() const { return folder_; }
    // The programming log beside the backups (TProgrammingLog).
    std::filesystem::path logPath() const { return folder_ / logName; }
    static constexpr const char* logName = "programming.log";

    // The folder exists, is a folder and is private to its owner (made so when it can be).
    bool prepareFolder() const;
    // Whether a backup can go in now: the folder prepared and a backup file made in it (and
    // removed again); the status save would answer for it (0 or cannotOpen), cause() why.
    uint16_t testSave();
    // Appends the record's line to the programming log beside the backups (made in a
    // private folder, as a backup is); false when it could not be written.
    bool appendToLog(const TProgrammingRecord& record) const;

    // The serial number bytes as a file-name part: letters and digits only, since they come
    // from the pager and must not steer the path; "unknown" when none are left.
    static std::string serialPart(const TByteBuffer& image);

private:
    std::filesystem::path folder_;
    std::filesystem::path lastPath_;
    std::string cause_;
};
