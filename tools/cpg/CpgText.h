#pragma once

#include "programmer/shell/data/MessageNumbers.h"

#include <string>
#include <string_view>

// Texts of vorpager-cpg: option values as UTF-8 for its output (bytes outside printable
// ASCII as their code page 437 glyphs, so a tab or a line feed in an image cannot break a
// line), JSON strings, the message boxes' texts on one line, and the comparisons that match
// the names and items an edit gives.
std::string utf8Text(std::string_view cp437);
std::string jsonString(std::string_view cp437);
// The message's title and body on one line, without the centring bytes:
// "*** File I/O Error *** File could not be opened!".
std::string plainMessage(Msg message);
// The text without the white space around it.
std::string_view trimmed(std::string_view text);
// Equal but for the case of letters: "phase" names Phase.
bool sameText(std::string_view a, std::string_view b);
