#include "programmer/codeplug/model/TTextField.h"

#include "programmer/codeplug/model/TControlData.h"

void TTextField::get(void* data, std::size_t room) const {
    if (data == nullptr || room == 0) {
        return;
    }
    char* out = static_cast<char*>(data);
    const std::size_t n = length() < room ? length() : room - 1;
    for (std::size_t i = 0; i < n; ++i) {
        out[i] = shown(bytes()[i], i);
    }
    out[n] = '\0';
}

void TTextField::set(const void* data, std::size_t room) {
    const std::string_view text = TControlData::readText(data, room);
    uint8_t* b = buffer();
    for (std::size_t i = 0; i < length(); ++i) {
        b[i] = stored(i < text.size() ? text[i] : padding(), i);
    }
    propagate();
}
