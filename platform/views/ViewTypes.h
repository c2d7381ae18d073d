#pragma once

#include <cstdint>

// The integer widths the view classes use for flags, commands and colours.
using ushort = std::uint16_t;
using uchar = std::uint8_t;
