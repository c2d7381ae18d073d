#pragma once

#include <cstdint>

// Bytes first..last (inclusive) of the codeplug and the mask programming applies to them:
// a 1 bit is taken from the desktop codeplug, a 0 bit stays as the pager has it.
struct TMaskRange {
    uint16_t first = 0;
    uint16_t last = 0;
    uint8_t mask = 0;

    bool contains(uint16_t index) const { return first <= index && index <= last; }
};
