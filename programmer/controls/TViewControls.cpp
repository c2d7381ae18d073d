/*
 * Answers questions about controls, and fills them, through their data records alone. Each method
 * looks the view up by field id and sizes a temporary record by dataSize(); a missing view gives a
 * neutral result or no action.
 */
#include "programmer/controls/TViewControls.h"

#include "platform/views/TView.h"
#include "programmer/controls/TQueryMode.h"

#include <algorithm>
#include <cstring>
#include <vector>

bool TViewControls::hasControl(uint16_t id) {
    return controlView(id) != nullptr;
}

int TViewControls::itemState(uint16_t id, uint16_t item) {
    TView* v = controlView(id);
    if (v == nullptr) {
        return 0;
    }
    // A cluster answers in a 16-bit word; any other control fills its whole record.
    std::vector<char> rec(std::max<std::size_t>(v->dataSize(), sizeof(uint16_t)), '\0');
    // The record carries the question in and the answer out, so the item id must be in place
    // before getData.
    std::memcpy(rec.data(), &item, sizeof item);
    {
        TQueryMode query(*v);
        v->getData(rec.data());
    }
    uint16_t answer = 0;
    std::memcpy(&answer, rec.data(), sizeof answer);
    // Anything but exactly 1 counts as not marked.
    return answer == 1 ? 1 : 0;
}

std::string TViewControls::controlText(uint16_t id) {
    TView* v = controlView(id);
    if (v == nullptr || v->dataSize() == 0) {
        return {};
    }
    // The extra zero ends the text even when a control fills its whole record without a
    // terminator.
    std::vector<char> rec(static_cast<std::size_t>(v->dataSize()) + 1, '\0');
    v->getData(rec.data());
    return std::string(rec.data());
}

void TViewControls::giveWord(uint16_t id, uint16_t word) {
    TView* v = controlView(id);
    if (v == nullptr || v->dataSize() == 0) {
        return;
    }
    std::vector<char> rec(std::max<std::size_t>(v->dataSize(), sizeof word), '\0');
    std::memcpy(rec.data(), &word, sizeof word);
    v->setData(rec.data());
}

void TViewControls::giveText(uint16_t id, std::string_view text) {
    TView* v = controlView(id);
    if (v == nullptr || v->dataSize() == 0) {
        return;
    }
    std::vector<char> rec(v->dataSize(), '\0');
    // Keeps the last byte zero: a record of 10 takes at most 9 characters. The size is at least 1
    // here, so the subtraction cannot wrap.
    std::memcpy(rec.data(), text.data(), std::min(text.size(), rec.size() - 1));
    v->setData(rec.data());
}

bool TViewControls::isDisabled(uint16_t id) {
    TView* v = controlView(id);
    return v != nullptr && (v->state & sfDisabled) != 0;
}
