#pragma once

#include <cstdint>
#include <string_view>

// What a status of a transfer or a programming means, in a few plain words, for the
// protocol trace and the programming log ("no line-echo: an echo is missing or short").
// The message boxes say the same in the message table's words. "unknown status" for a code
// that has no meaning.
std::string_view transferStatusText(uint16_t status);
