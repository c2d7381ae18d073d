/*
 * Reads, writes and counts up the serial number held as text in the codeplug. The position comes
 * from one lookup in the field list, and next builds on parse, so what it counts is already
 * checked and padded.
 */
#include "tools/pagersim/TSerialNumber.h"

#include "programmer/codeplug/model/FieldIds.h"
#include "programmer/codeplug/model/TFieldList.h"

#include <algorithm>

namespace {

struct TPlace {
    std::size_t byte = 0;
    std::size_t width = 0;
};

// Taken from the field map itself, so that the simulator and the programmer never disagree.
const TPlace& place() {
    // Built once, on the first call. The field's width is in bits, so 80 gives 10 characters;
    // without the field the width is 0 and parse refuses every number.
    static const TPlace found = [] {
        TFieldList fields;
        fields.build();
        const TFieldDescriptor* field = fields.find(fieldId::serialNumber);
        return field == nullptr ? TPlace{} : TPlace{field->byte(), field->width() / 8u};
    }();
    return found;
}

} // namespace

std::size_t TSerialNumber::byte() {
    return place().byte;
}

std::size_t TSerialNumber::width() {
    return place().width;
}

std::optional<std::string> TSerialNumber::parse(std::string_view number) {
    const bool digits =
        std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (number.empty() || number.size() > width() || !digits) {
        return std::nullopt;
    }
    return std::string(width() - number.size(), '0') + std::string(number);
}

std::optional<std::string> TSerialNumber::next(std::string_view serial) {
    std::optional<std::string> counted = parse(serial);
    if (!counted) {
        return std::nullopt;
    }
    // Adds one from the right with a carry: in "0012345679" the 9 turns to 0 and the 7 to 8. Only
    // a number of all nines runs through the whole loop.
    for (auto digit = counted->rbegin(); digit != counted->rend(); ++digit) {
        if (*digit != '9') {
            ++*digit;
            return counted;
        }
        *digit = '0';
    }
    return std::nullopt;
}

std::string TSerialNumber::of(const Codeplug& codeplug) {
    const auto first = codeplug.begin() + static_cast<std::ptrdiff_t>(byte());
    return std::string(first, first + static_cast<std::ptrdiff_t>(width()));
}

void TSerialNumber::put(Codeplug& codeplug, std::string_view serial) {
    // A shorter serial leaves the rest of the field unchanged; a longer one is cut.
    std::copy_n(serial.begin(), std::min(serial.size(), width()),
                codeplug.begin() + static_cast<std::ptrdiff_t>(byte()));
}
