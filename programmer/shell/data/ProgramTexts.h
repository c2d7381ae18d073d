#pragma once

#include <string_view>

// The title line of the programmer's screen.
inline constexpr std::string_view titleText = "VORELLA Pager Programming Software";

// The About box text, laid out for the 62 by 15 message box, whose text area is 57 columns
// by 10 rows: centred lines naming the program, its version and its maker.
std::string_view aboutText();

// The program's version, "1.2.0", as the About box shows it.
std::string_view programVersion();
