#pragma once

#include "platform/terminal/ncurses/TTerminalCaps.h"

#include <string>
#include <vector>

// The shortest way to move the terminal's cursor with what its entry offers: an absolute
// move, home, or a vertical and a horizontal part (single steps, a counted move, a move to
// a row or column, carriage return). Filled-in strings are kept per count.
class TCursorMotion {
public:
    explicit TCursorMotion(const TTerminalCaps& caps);

    // The bytes that move the cursor from (fromX, fromY) to (x, y); an absolute move when
    // the position is not known.
    std::string move(bool known, int fromX, int fromY, int x, int y);
    // Their length, for comparing a move with writing the cells in between.
    size_t cost(bool known, int fromX, int fromY, int x, int y) {
        return move(known, fromX, fromY, x, y).size();
    }

private:
    // A parameterised string filled in with n, kept in cache.
    const std::string& counted(const std::string& cap, std::vector<std::string>& cache, int n);
    // The shortest of: `single` n times, `multi` with n, `absolute` with `to`.
    std::string best(const std::string& single, const std::string& multi,
                     std::vector<std::string>& multiCache, const std::string& absolute,
                     std::vector<std::string>& absoluteCache, int n, int to);
    std::string vertical(int fromY, int y);
    std::string horizontal(int fromX, int x);

    const TTerminalCaps& caps_;
    std::vector<std::string> cuf_, cub_, cuu_, cud_, hpa_, vpa_;
};
