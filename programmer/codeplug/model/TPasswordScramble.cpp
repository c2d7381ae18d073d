#include "programmer/codeplug/model/TPasswordScramble.h"

static_assert(TPasswordScramble::alphabet.size() == 37);

std::string TPasswordScramble::scramble(std::string_view text) {
    std::string out(text);
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = scrambleChar(out[i], i);
    }
    return out;
}

std::string TPasswordScramble::unscramble(std::string_view text) {
    std::string out(text);
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = unscrambleChar(out[i], i);
    }
    return out;
}

char TPasswordScramble::shift(char c, std::size_t index, int direction) {
    const int n = static_cast<int>(alphabet.size());
    const auto p = alphabet.find(c);
    if (p == std::string_view::npos) {
        return c;
    }
    // The shift grows with the position; reduce it so long texts wrap correctly too.
    const int step = static_cast<int>((index + 1) % n);
    const int q = ((static_cast<int>(p) + direction * step) % n + n) % n;
    return alphabet[q];
}
