#pragma once

#include "programmer/shell/data/MessageNumbers.h"

#include <string>
#include <string_view>

// Texts of vorpager-cpg's output: option values as UTF-8 (bytes outside printable ASCII as
// their code page 437 glyphs, so a tab or a line feed in an image cannot break a line),
// JSON strings, and the message boxes' texts on one line.
std::string utf8Text(std::string_view cp437);
std::string jsonString(std::string_view cp437);
// The message's title and body on one line, without the centring bytes:
// "*** File I/O Error *** File could not be opened!".
std::string plainMessage(Msg message);
