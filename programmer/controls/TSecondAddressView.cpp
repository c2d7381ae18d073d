/*
 * Allows the short form of the second address by checking it against the first address's display
 * and values, found through the last three field ids.
 */
#include "programmer/controls/TSecondAddressView.h"

bool TSecondAddressView::matchesShortForm(int32_t address, int16_t frame, uint16_t) {
    const std::vector<uint16_t>& ids = fieldIds();
    if (ids.size() < 3) {
        return false;
    }
    auto* first = dynamic_cast<TAddressView*>(control(ids.back()));
    if (first == nullptr || first == this || !first->showsShortForm()) {
        return false;
    }
    const auto firstFrame = static_cast<int16_t>(valueOf(ids[ids.size() - 2]));
    const int32_t codeA = valueOf(ids[ids.size() - 3]);
    // Unsigned subtraction wraps instead of overflowing; 1001 after 1000 gives 1.
    return static_cast<uint32_t>(address) - static_cast<uint32_t>(codeA) == 1 &&
           frame == firstFrame;
}
