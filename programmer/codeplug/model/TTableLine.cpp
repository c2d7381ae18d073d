#include "programmer/codeplug/model/TTableLine.h"

#include "programmer/codeplug/model/decimalLong.h"

TTableLine::TTableLine(std::string_view line) : line_(line) {
    std::size_t start = 0;
    while (start <= line.size() && count_ < maxFields) {
        std::size_t end = line.find(',', start);
        if (end == std::string_view::npos) {
            end = line.size();
        }
        if (end > start) {
            fields_[count_++] = line.substr(start, end - start);
        }
        start = end + 1;
    }
}

std::string_view TTableLine::field(std::size_t i) const {
    return i < count_ ? fields_[i] : std::string_view();
}

int32_t TTableLine::number(std::size_t i) const {
    return decimalLong(field(i));
}

std::string_view TTableLine::rest(std::size_t i) const {
    if (i >= count_) {
        return {};
    }
    return line_.substr(static_cast<std::size_t>(fields_[i].data() - line_.data()));
}
