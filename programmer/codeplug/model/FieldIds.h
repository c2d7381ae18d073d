#pragma once

#include <cstdint>

// The option fields that code reaches by id; the built-in tables name every field by its
// number. A field id is the option's number everywhere: its field map line, its descriptor,
// its control or cluster item (item i of a cluster with id f is field f + i), its status
// hint and its help topic.
namespace fieldId {
inline constexpr uint16_t outOfRangeIndicator = 3006; // Standard, item 2: byte 3, bit 3
inline constexpr uint16_t inventory = 3043;
inline constexpr uint16_t frequency = 3044; // its text is the frequency in Hz
inline constexpr uint16_t phase = 3045;
inline constexpr uint16_t codeA = 3053;
inline constexpr uint16_t frameA = 3054;
inline constexpr uint16_t codeB = 3058;
inline constexpr uint16_t frameB = 3059;
inline constexpr uint16_t typeOfCodeB = 3060;
inline constexpr uint16_t secondAddress = 3064;
inline constexpr uint16_t serialNumber = 3065; // read only: the pager keeps its own
} // namespace fieldId
