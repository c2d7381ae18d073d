#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The position-dependent shift over a fixed 37-character alphabet (capital letters, digits
// and the blank) shared with the pager firmware: the character at index i moves i + 1
// places forward to scramble and back to unscramble, wrapping around the alphabet.
// It stores the Pager Password field of the codeplug and encodes the download password.
class TPasswordScramble {
public:
    static constexpr std::string_view alphabet = "EUGPQDWRZHONLV7FMCT 80BY693IJ5AKX1S24";

    // Characters outside the alphabet (bytes of a blank image, say) pass through unchanged,
    // so neither direction can fail.
    static std::string scramble(std::string_view text);
    static std::string unscramble(std::string_view text);

    // One character at position `index` of its text, for callers that must not allocate.
    static char scrambleChar(char c, std::size_t index) { return shift(c, index, +1); }
    static char unscrambleChar(char c, std::size_t index) { return shift(c, index, -1); }

private:
    static char shift(char c, std::size_t index, int direction);
};
