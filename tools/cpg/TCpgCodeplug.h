#pragma once

#include "programmer/codeplug/model/TByteBuffer.h"
#include "programmer/codeplug/model/TFieldList.h"
#include "programmer/codeplug/tables/TOptionGroups.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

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
    // Stores the field list into the image and writes it in 16-byte records; the file is
    // replaced only once the whole new archive is written.
    uint16_t save(const std::filesystem::path& path);

    std::vector<TCpgOption> options() const;
    bool built() const { return built_; }

    TByteBuffer image{TFieldList::imageSize, 0xFF};
    TFieldList fields;
    TOptionGroups groupTable;

private:
    bool built_ = false;
};
