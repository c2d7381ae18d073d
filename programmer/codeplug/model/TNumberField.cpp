#include "programmer/codeplug/model/TNumberField.h"

#include "programmer/codeplug/model/TControlData.h"
#include "programmer/codeplug/model/decimalLong.h"

#include <charconv>

void TNumberField::get(void* data, std::size_t room) const {
    putNumber(data, room, bytes()[0]);
}

void TNumberField::set(const void* data, std::size_t room) {
    setValue(limit(parse(data, room)) & 0xFFu);
    propagate();
}

uint32_t TNumberField::limit(uint32_t value) {
    setOutOfRange(false);
    if (value > maximum_) {
        setOutOfRange(true);
        return maximum_;
    }
    if (value < minimum_) {
        setOutOfRange(true);
        return minimum_;
    }
    return value;
}

uint32_t TNumberField::parse(const void* data, std::size_t room) {
    return static_cast<uint32_t>(decimalLong(TControlData::readText(data, room)));
}

void TNumberField::putNumber(void* data, std::size_t room, long number) {
    char text[24];
    const auto result = std::to_chars(text, text + sizeof text, number);
    TControlData::writeText(data, room, std::string_view(text, result.ptr - text));
}
