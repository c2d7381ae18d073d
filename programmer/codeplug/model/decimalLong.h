#pragma once

#include <cstdint>
#include <string_view>

// The decimal conversion every table field and every typed number goes through: leading white
// space is skipped, then an optional sign, then digits up to the first non-digit; no digits give
// 0. The result is a 32-bit long; a number beyond its range saturates at the nearest end, so
// an overlong digit string is limited like any other large value instead of wrapping.
int32_t decimalLong(std::string_view text);
