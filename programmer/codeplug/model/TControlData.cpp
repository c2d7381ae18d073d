#include "programmer/codeplug/model/TControlData.h"

#include <cstring>

bool TControlData::readWord(const void* data, std::size_t room, uint16_t& word) {
    if (data == nullptr || room < sizeof word) {
        return false;
    }
    std::memcpy(&word, data, sizeof word);
    return true;
}

void TControlData::writeWord(void* data, std::size_t room, uint16_t word) {
    if (data != nullptr && room >= sizeof word) {
        std::memcpy(data, &word, sizeof word);
    }
}

std::string_view TControlData::readText(const void* data, std::size_t room) {
    if (data == nullptr) {
        return {};
    }
    const char* text = static_cast<const char*>(data);
    const void* end = std::memchr(text, 0, room);
    return {text, end ? static_cast<std::size_t>(static_cast<const char*>(end) - text) : room};
}

void TControlData::writeText(void* data, std::size_t room, std::string_view text) {
    if (data == nullptr || room == 0) {
        return;
    }
    const std::size_t n = text.size() < room ? text.size() : room - 1;
    char* out = static_cast<char*>(data);
    std::memmove(out, text.data(), n); // the text may lie in the same record
    out[n] = '\0';
}
