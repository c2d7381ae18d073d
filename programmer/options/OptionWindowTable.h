#pragma once

#include <cstdint>
#include <span>

// The five option windows: group, the Options menu command that opens it, title and size.
struct TOptionWindowInfo {
    uint16_t group;
    uint16_t command;
    const char* title;
    int width;
    int height;
};

// Every window, Standard to Terminal; the one place that pairs a group with its command.
std::span<const TOptionWindowInfo> optionWindowTable();
// The window of the group, or nullptr for a group that has none.
const TOptionWindowInfo* optionWindowInfo(uint16_t group);
// The window that the Options menu command opens, or nullptr for any other command.
const TOptionWindowInfo* optionWindowOfCommand(uint16_t command);
