#pragma once

#include <string>
#include <vector>

// The rows of `tmux capture-pane -e`: the characters with the colours the SGR sequences
// before them set (colour numbers as ANSI counts them, -1 for the default). tmux writes only
// what changes from one cell to the next, across the ends of rows too.
struct TStyledCell {
    char32_t ch = U' ';
    int fg = -1;
    int bg = -1;
    bool bold = false;
};

class TStyledScreen {
public:
    static std::vector<std::vector<TStyledCell>> parse(const std::vector<std::string>& rows);
};
