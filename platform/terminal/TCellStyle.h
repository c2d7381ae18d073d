#pragma once

// How a terminal shows one PC attribute: colour numbers in the ANSI/curses order (1 red,
// 4 blue; 8 to 15 the bright ones), or -1 for the terminal's default colours.
struct TCellStyle {
    int fg = -1;
    int bg = -1;
    bool bold = false;
    bool reverse = false;
    bool underline = false;
    bool operator==(const TCellStyle&) const = default;
};
