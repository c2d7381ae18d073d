/*
 * Adds query answers to the standard radio buttons: with sfDefault set, getData tests one item and
 * setData writes text out instead of loading a choice.
 */
#include "programmer/controls/TFieldRadioButtons.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

TFieldRadioButtons::TFieldRadioButtons(const TRect& bounds, ushort aHelpCtx, TSItem* aStrings)
    : TRadioButtons(bounds, aStrings) {
    helpCtx = aHelpCtx;
}

void TFieldRadioButtons::getData(void* rec) {
    if ((state & sfDefault) == 0) {
        TRadioButtons::getData(rec);
        return;
    }
    uint16_t field = 0;
    std::memcpy(&field, rec, sizeof field);
    // With helpCtx 3045, field 3047 gives i = 2, and the answer is 1 when value is 2. The id was
    // read first because the base getData reuses rec.
    const int i = static_cast<int>(field) - static_cast<int>(helpCtx);
    TRadioButtons::getData(rec);
    const uint16_t answer = (i >= 0 && value == i) ? 1 : 0;
    std::memcpy(rec, &answer, sizeof answer);
}

void TFieldRadioButtons::setData(void* rec) {
    if ((state & sfDefault) == 0) {
        TRadioButtons::setData(rec);
        return;
    }
    char* text = static_cast<char*>(rec);
    if (value < strings.size()) {
        const std::string& item = strings[value];
        std::memcpy(text, item.c_str(), item.size() + 1);
    } else {
        *text = '\0';
    }
}

// The longest item plus its zero: items of 3 and 7 characters give 8.
std::size_t TFieldRadioButtons::queryTextSize() const {
    std::size_t n = 0;
    for (const std::string& s : strings) {
        n = std::max(n, s.size());
    }
    return n + 1;
}
