#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct VTerm;
struct VTermScreen;

// A terminal emulator in memory (libvterm): the bytes a program sends go in, and the cells
// come out as a real terminal would show them. Used to check that the driver's output
// reproduces its picture, and by the benchmarks to count the cells a key changes.
class TVtermScreen {
public:
    struct Cell {
        char32_t ch = ' ';
        int fg = -1; // colour index, -1 for the terminal's default colour
        int bg = -1;
        bool bold = false;
        bool underline = false;
        bool reverse = false;
        bool operator==(const Cell&) const = default;
    };

    TVtermScreen(int columns, int rows);
    ~TVtermScreen();
    TVtermScreen(const TVtermScreen&) = delete;
    TVtermScreen& operator=(const TVtermScreen&) = delete;

    void feed(std::string_view bytes);
    void resize(int columns, int rows);
    int columns() const { return columns_; }
    int rows() const { return rows_; }
    Cell cell(int x, int y) const;
    int cursorX() const;
    int cursorY() const;
    bool cursorVisible() const { return cursorVisible_; }
    // Whether the emulator was told to switch the alternate screen on.
    bool altScreen() const { return altScreen_; }

    // The cell as text, for failure messages: "'x' fg 7 bg 4 bold".
    static std::string describe(const Cell& cell);

private:
    friend struct TVtermCallbacks;

    VTerm* vt_ = nullptr;
    VTermScreen* screen_ = nullptr;
    int columns_;
    int rows_;
    bool cursorVisible_ = true;
    bool altScreen_ = false;
};
