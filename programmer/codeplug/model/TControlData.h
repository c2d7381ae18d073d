#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// Access to one control's place in a window's data record. A cluster keeps a 16-bit word in
// native byte order there, an input line a NUL-terminated text. `room` is the number of bytes
// the caller guarantees at that place; nothing here reads or writes beyond it, and the place
// need not be aligned.
class TControlData {
public:
    // False (and the word untouched) when there is no room for a word.
    static bool readWord(const void* data, std::size_t room, uint16_t& word);
    static void writeWord(void* data, std::size_t room, uint16_t word);
    // The text up to its terminator, or up to `room` bytes when none comes first.
    static std::string_view readText(const void* data, std::size_t room);
    // Cut to room - 1 characters and terminated; nothing is written when room is 0.
    static void writeText(void* data, std::size_t room, std::string_view text);
};
