/*
 * Shifts each character of a text along a 37-character alphabet by its position counted from 1;
 * unscrambling shifts back by the same amounts.
 */
#include "programmer/codeplug/TPasswordScramble.h"

static_assert(TPasswordScramble::alphabet.size() == 37);

std::string TPasswordScramble::scramble(std::string_view text) {
    return shift(text, +1);
}

std::string TPasswordScramble::unscramble(std::string_view text) {
    return shift(text, -1);
}

std::string TPasswordScramble::shift(std::string_view text, int direction) {
    const int n = static_cast<int>(alphabet.size());
    std::string out(text);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto p = alphabet.find(out[i]);
        if (p == std::string_view::npos) {
            // A character outside the alphabet stays as it is but still counts as a position, so
            // both directions stay in step.
            continue;
        }
        // The shift grows with the position; reduce it so long texts wrap correctly too.
        const int step = static_cast<int>((i + 1) % n);
        // The remainder can be negative, hence the added n: index 0 shifted by -1 gives -1, then
        // 36.
        const int q = ((static_cast<int>(p) + direction * step) % n + n) % n;
        out[i] = alphabet[q];
    }
    return out;
}
