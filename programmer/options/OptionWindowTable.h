#pragma once

#include <cstdint>

// The five option windows: group, the Options menu command that opens it, title and size.
struct TOptionWindowInfo {
    uint16_t group;
    uint16_t command;
    const char* title;
    int width;
    int height;
};

// The window of the group, or nullptr for a group that has none.
const TOptionWindowInfo* optionWindowInfo(uint16_t group);
