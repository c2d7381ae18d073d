#pragma once

#include "platform/views/ViewTypes.h"

#include <cstddef>
#include <string_view>

// Maps the WordStar control keys to the cursor keys: Ctrl-S Left, Ctrl-D Right, Ctrl-E Up,
// Ctrl-X Down, Ctrl-A Home, Ctrl-F End, Ctrl-G Del, Ctrl-V Ins, Ctrl-R PgUp, Ctrl-C PgDn,
// Ctrl-H Backspace. Other codes are returned unchanged.
ushort ctrlToArrow(ushort keyCode);
// The letter or digit of an Alt key code ('\xF0' for Alt-Space), or 0.
char getAltChar(ushort keyCode);
// The Alt key code of a letter or digit, or 0.
ushort getAltCode(char c);
// Length of a text without its '~' highlight markers.
std::size_t cstrlen(const char* s);
// The upper-cased letter after the first '~' of a text, or 0.
char hotKey(const char* s);
// A list item's text for TListViewer::getText: at most maxLen characters of text and a
// terminator into dest (nothing but the terminator when maxLen is not positive).
void copyItemText(char* dest, std::string_view text, int maxLen);
