#pragma once

#include "programmer/codeplug/model/TByteBuffer.h"
#include "programmer/pager/service/TMaskRange.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// Which bits of the pager's own codeplug survive a programming. Built from text lines
// "first,last,mask" (decimal, decimal, two hexadecimal digits), in table order; a lookup
// takes the first range that holds the byte.
//
//     TMaskTable table;
//     table.applyMask(pagerImage, desktop);        // merge before programming
//     table.verifyMask(programmedImage, desktop);  // 0, or 15 at the first difference
class TMaskTable {
public:
    // The built-in table; the list ends at the empty line.
    static constexpr std::array<std::string_view, 23> builtInLines = {
        "0,0,00",   "1,1,FF",    "2,2,7F",     "3,3,EF",     "4,6,FF",   "7,8,00",
        "9,9,33",   "10,10,00",  "11,12,FF",   "13,13,00",   "14,18,FF", "19,19,00",
        "20,20,FF", "21,26,00",  "27,29,FF",   "30,35,00",   "36,52,FF", "53,59,00",
        "60,91,FF", "92,101,00", "102,105,FF", "106,255,00", "",
    };

    TMaskTable();
    explicit TMaskTable(std::span<const std::string_view> lines);

    // The first range that holds `index`, or none.
    const TMaskRange* lookup(uint16_t index) const;
    // The mask of the byte; 0 (keep the pager's byte) when no range holds it.
    uint8_t maskOf(uint16_t index) const;

    // image[i] takes the masked bits of desktop[i], for every byte of the image.
    void applyMask(TByteBuffer& image, const TByteBuffer& desktop) const;
    // 0 when every byte agrees with the desktop under its mask, else 15.
    uint16_t verifyMask(const TByteBuffer& image, const TByteBuffer& desktop) const;

    const std::vector<TMaskRange>& ranges() const { return ranges_; }

private:
    static TMaskRange parseLine(std::string_view line);

    std::vector<TMaskRange> ranges_;
};
