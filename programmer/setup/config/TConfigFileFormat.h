#pragma once

#include "programmer/setup/config/TConfigRecord.h"

#include <string>
#include <string_view>

// The layout of Vorpager.cfg, every line ended by one line feed:
//   1 hard-contact port, 2 printer port, 3 sound (unsigned decimal numbers),
//   4 file-name mask, 5 password hash (empty when there is none),
//   6 to 8 the color, black-and-white and monochrome palettes: one count byte (106), the
//   106 raw attribute bytes (which may include byte 10, so they are read by count), a line feed.
class TConfigFileFormat {
public:
    static std::string format(const TConfigRecord& record);

    // Never fails: whatever cannot be read (a damaged, truncated or foreign file) keeps its
    // default, and everything read before the damage is kept.
    static TConfigRecord parse(std::string_view bytes);
};
