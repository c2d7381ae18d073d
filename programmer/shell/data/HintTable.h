#pragma once

#include <string_view>

// The one-line explanations the hint status line shows for the help context of the focused
// view, as byte strings in the screen's code page (zero-terminated literals).
//
//   0 to 3        drag hints (0, the bare desktop, has none)
//   1000 to 1044  the help window, menus and buttons
//   2000 to 2024  dialog controls
//   3000 to 3065  option fields, by field id
//   4000 and up   "Exit this Dialog Box"
//
// Every other context, including the unused ends of the three ranges, has the empty hint.
std::string_view hintText(unsigned helpCtx);
