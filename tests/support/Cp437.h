#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Readable forms of screen bytes for failure messages and golden files: each code page 437
// byte as the UTF-8 of its glyph (0x00 as U+2400 so that it differs from a blank).
const char* cp437Glyph(std::uint8_t byte);
std::string cp437ToUtf8(std::string_view bytes);
