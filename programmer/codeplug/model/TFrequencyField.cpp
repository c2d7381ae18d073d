#include "programmer/codeplug/model/TFrequencyField.h"

#include "programmer/codeplug/model/TClockCode.h"
#include "programmer/codeplug/model/TControlData.h"
#include "programmer/codeplug/model/decimalLong.h"

#include <charconv>
#include <cstdio>

void TFrequencyField::get(void* data, std::size_t room) const {
    char text[10];
    for (std::size_t i = 0; i < 8; ++i) {
        const uint8_t b = i / 2 < byteCount() ? bytes()[i / 2] : 0;
        const unsigned nibble = i % 2 == 0 ? b >> 4 : b & 0x0Fu;
        text[i] = static_cast<char>('0' + nibble);
    }
    text[8] = '0';
    TControlData::writeText(data, room, std::string_view(text, 9));
}

bool TFrequencyField::checkBand(int32_t frequency) {
    for (std::size_t i = 0; i < bands.size(); ++i) {
        if (frequency >= bands[i].low && frequency <= bands[i].high) {
            band_ = static_cast<uint16_t>(i);
            setOutOfRange(false);
            return true;
        }
    }
    band_ = 0;
    setOutOfRange(true);
    return false;
}

void TFrequencyField::set(const void* data, std::size_t room) {
    int32_t f = decimalLong(TControlData::readText(data, room));
    if (!checkBand(f)) {
        f = 0;
    }
    // Pack the digits of the accepted number, not the typed characters: a nine-digit text
    // packs the same, and blanks, signs or a short text cannot leave non-digit nibbles.
    char digits[16];
    std::snprintf(digits, sizeof digits, "%09ld", static_cast<long>(f));
    uint8_t* b = buffer();
    for (std::size_t i = 0; i < 4 && i < byteCount(); ++i) {
        b[i] = static_cast<uint8_t>((digits[2 * i] - '0') << 4 | (digits[2 * i + 1] - '0'));
    }
    propagate();
}

int64_t TFrequencyField::frequency() const {
    int64_t f = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        const uint8_t b = i / 2 < byteCount() ? bytes()[i / 2] : 0;
        f = f * 10 + (i % 2 == 0 ? b >> 4 : b & 0x0F);
    }
    return f * 10;
}

void TFrequencyField::propagate() {
    TFieldDescriptor* clock = dependent(0);
    TFieldDescriptor* timer = dependent(1);
    // The timer value as the old clock code reads it, before the clock code changes.
    char timerText[16] = "";
    if (timer != nullptr && timer->dataSize() > sizeof timerText) {
        timer = nullptr; // not a timer field this can carry over
    }
    if (timer != nullptr) {
        timer->get(timerText, sizeof timerText);
    }
    if (clock != nullptr) {
        char own[16];
        get(own, sizeof own);
        const uint8_t code = TClockCode::select(decimalLong(TControlData::readText(own, 16)));
        char codeText[8];
        const auto end = std::to_chars(codeText, codeText + sizeof codeText - 1, code).ptr;
        *end = '\0';
        clock->set(codeText, sizeof codeText);
    }
    if (timer != nullptr) {
        timer->set(timerText, sizeof timerText);
    }
}
