/*
 * Holds a list of index ranges with a bit mask each, parsed from text lines, and uses it to decide
 * which bits of a byte image come from the desktop's copy. applyMask merges those bits in and
 * verifyMask compares them; both get the mask of each index from maskOf.
 */
#include "programmer/pager/TMaskTable.h"

#include "programmer/archive/THexDigits.h"

#include <algorithm>
#include <cctype>

namespace {

// Leading digits as a decimal number, as the conversion of the original reads them.
uint16_t decimal(std::string_view text) {
    unsigned value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            break;
        }
        value = value * 10 + static_cast<unsigned>(c - '0');
        // Stopping here keeps the next multiplication from overflowing: "70000" reaches 70000 at
        // its last digit and gives 65535. Text without a leading digit gives 0.
        if (value > UINT16_MAX) {
            return UINT16_MAX;
        }
    }
    return static_cast<uint16_t>(value);
}

} // namespace

TMaskTable::TMaskTable() : TMaskTable(builtInLines) {}

TMaskTable::TMaskTable(std::span<const std::string_view> lines) {
    for (std::string_view line : lines) {
        if (line.empty()) {
            // The first empty line ends the table; lines after it are not read.
            break;
        }
        ranges_.push_back(parseLine(line));
    }
}

TMaskRange TMaskTable::parseLine(std::string_view line) {
    // "10,20,F0" gives first 10, last 20 and the mask from the digits F0. When commas are missing
    // the remaining fields are empty, so their numbers become 0 and the mask digits '\0'.
    std::string_view fields[3];
    for (int i = 0; i < 3; ++i) {
        const auto comma = line.find(',');
        fields[i] = line.substr(0, comma);
        line = comma == std::string_view::npos ? std::string_view() : line.substr(comma + 1);
    }
    TMaskRange range;
    range.first = decimal(fields[0]);
    range.last = decimal(fields[1]);
    const std::string_view mask = fields[2];
    const char digits[2] = {mask.size() > 0 ? mask[0] : '\0', mask.size() > 1 ? mask[1] : '\0'};
    range.mask = THexDigits::digitsToByte(digits);
    return range;
}

const TMaskRange* TMaskTable::lookup(uint16_t index) const {
    // Where ranges overlap, the earlier line wins. The result points into ranges_.
    const auto found = std::find_if(ranges_.begin(), ranges_.end(),
                                    [index](const TMaskRange& r) { return r.contains(index); });
    return found == ranges_.end() ? nullptr : &*found;
}

uint8_t TMaskTable::maskOf(uint16_t index) const {
    const TMaskRange* range = lookup(index);
    // Mask 0 means an index outside the ranges is left alone by applyMask and cannot fail
    // verifyMask.
    return range != nullptr ? range->mask : 0;
}

void TMaskTable::applyMask(TByteBuffer& image, const TByteBuffer& desktop) const {
    const uint16_t n = std::min(image.size(), desktop.size());
    for (uint16_t i = 0; i < n; ++i) {
        const uint8_t mask = maskOf(i);
        // With mask 0xF0, image 0x12 and desktop 0x34 the result is 0x32: high digit from the
        // desktop, low digit kept.
        image[i] = static_cast<uint8_t>((image[i] & ~mask) | (desktop[i] & mask));
    }
}

uint16_t TMaskTable::verifyMask(const TByteBuffer& image, const TByteBuffer& desktop) const {
    const uint16_t n = std::min(image.size(), desktop.size());
    for (uint16_t i = 0; i < n; ++i) {
        const uint8_t mask = maskOf(i);
        if ((desktop[i] & mask) != (image[i] & mask)) {
            return stNotProgrammed;
        }
    }
    return 0;
}
