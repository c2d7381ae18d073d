/*
 * Parses text lines into byte ranges with masks, then uses them to merge two codeplug images or
 * compare them. Merging and comparing both get each byte's mask from the same first-match lookup,
 * so they agree on which bits count. The ranges are filled only during construction.
 */
#include "programmer/pager/service/TMaskTable.h"

#include "programmer/archive/file/THexDigits.h"
#include "programmer/codeplug/model/TTableLine.h"
#include "programmer/port/TransferStatus.h"

#include <algorithm>

TMaskTable::TMaskTable() : TMaskTable(builtInLines) {}

TMaskTable::TMaskTable(std::span<const std::string_view> lines) {
    for (std::string_view line : lines) {
        if (line.empty()) {
            break;
        }
        ranges_.push_back(parseLine(line));
    }
}

// The table's lines follow the grammar of the other built-in tables: decimal conversion of
// the first two fields, the archive format's hexadecimal conversion of the mask.
TMaskRange TMaskTable::parseLine(std::string_view line) {
    const TTableLine fields(line);
    const std::string_view mask = fields.field(2);
    // A mask field shorter than two characters is filled with NUL, so the conversion always gets
    // two.
    const char digits[2] = {mask.size() > 0 ? mask[0] : '\0', mask.size() > 1 ? mask[1] : '\0'};
    TMaskRange range;
    // Clamping comes before narrowing: 70000 becomes 65535 instead of wrapping to 4464.
    range.first = static_cast<uint16_t>(std::clamp<int32_t>(fields.number(0), 0, UINT16_MAX));
    range.last = static_cast<uint16_t>(std::clamp<int32_t>(fields.number(1), 0, UINT16_MAX));
    range.mask = THexDigits::digitsToByte(digits);
    return range;
}

const TMaskRange* TMaskTable::lookup(uint16_t index) const {
    const auto found = std::find_if(ranges_.begin(), ranges_.end(),
                                    [index](const TMaskRange& r) { return r.contains(index); });
    // The pointer refers into the table's own vector, so it must not outlive the table.
    return found == ranges_.end() ? nullptr : &*found;
}

uint8_t TMaskTable::maskOf(uint16_t index) const {
    const TMaskRange* range = lookup(index);
    return range != nullptr ? range->mask : 0;
}

void TMaskTable::applyMask(TByteBuffer& image, const TByteBuffer& desktop) const {
    const uint16_t n = std::min(image.size(), desktop.size());
    for (uint16_t i = 0; i < n; ++i) {
        const uint8_t mask = maskOf(i);
        // With mask 7F, image 80 and desktop 15 (hexadecimal) give 95: bit 7 stays, the rest is
        // replaced.
        image[i] = static_cast<uint8_t>((image[i] & ~mask) | (desktop[i] & mask));
    }
}

uint16_t TMaskTable::verifyMask(const TByteBuffer& image, const TByteBuffer& desktop) const {
    const uint16_t n = std::min(image.size(), desktop.size());
    for (uint16_t i = 0; i < n; ++i) {
        const uint8_t mask = maskOf(i);
        // Bits outside the mask are ignored, so 95 and 15 agree under 7F.
        if ((desktop[i] & mask) != (image[i] & mask)) {
            return transferStatus::notProgrammed;
        }
    }
    return 0;
}
