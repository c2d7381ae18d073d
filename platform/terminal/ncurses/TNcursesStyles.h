#pragma once

#include <curses.h>

#include <array>
#include <cstdint>

// The curses attributes and colour pair of each PC attribute byte, worked out on first use.
// A pair is allocated per (foreground, background) with alloc_pair, so 16 x 16 combinations
// need no pre-declared table; pair numbers can exceed 255 and must go through the wide API.
class TNcursesStyles {
public:
    // colors as the screen driver reports it (1, 8, 16 or more). Forgets what was worked out.
    void reset(int colors);
    void get(uint8_t attr, attr_t& attrs, int& pair);

private:
    struct Entry {
        bool ready = false;
        attr_t attrs = A_NORMAL;
        int pair = 0;
    };
    int colors_ = 1;
    std::array<Entry, 256> cache_{};
};
