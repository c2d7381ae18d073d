#pragma once

#include "programmer/codeplug/model/TByteBuffer.h"
#include "programmer/codeplug/model/TFieldList.h"
#include "programmer/codeplug/tables/TOptionGroups.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class TArchiveFile;
class TControlDef;

// One option as an option window shows it: its window, its label and its value, which is the
// text the window's own control shows (the frequency with its point, "929.93750"; the marked
// items of check boxes, "Time Stamping / Date Enabled").
struct TCpgOption {
    const TControlDef* def = nullptr;
    std::string group;   // the window title, "Standard Options"
    std::string label;   // the label without tildes
    std::string value;   // the shown text; a masked line's clear text
    bool masked = false; // shown as one '*' per character

    std::string shownValue() const;
};

// A codeplug archive as the programmer holds it: the image, the field list loaded from it and
// the option group table of the windows, with the same archive code as the programmer.
class TCpgCodeplug {
public:
    // Every option of the five windows, in window and table order (the address code displays
    // are no options and are left out).
    static constexpr uint16_t groups[] = {1000, 1001, 1002, 1003, 1004};

    TCpgCodeplug();

    // The archive status (0, or 1 to 8: message status + 4).
    uint16_t load(const std::filesystem::path& path);
    // The same from an archive's bytes (what came on standard input).
    uint16_t loadBytes(std::string bytes);
    // Stores the field list into the image and writes it in 16-byte records; the file is
    // replaced only once the whole new archive is written.
    uint16_t save(const std::filesystem::path& path);

    // Why the last load or save failed, as the system says it (TArchiveFile::cause).
    const std::string& cause() const { return cause_; }

    std::vector<TCpgOption> options() const;
    bool built() const { return built_; }

    TByteBuffer image{TFieldList::imageSize, 0xFF};
    TFieldList fields;
    TOptionGroups groupTable;

private:
    uint16_t loaded(const TArchiveFile& archive, uint16_t status);

    bool built_ = false;
    std::string cause_;
};
