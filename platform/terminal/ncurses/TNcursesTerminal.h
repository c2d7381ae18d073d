#pragma once

#include "platform/terminal/InputDriver.h"
#include "platform/terminal/ScreenDriver.h"
#include "platform/terminal/TInputDecoder.h"
#include "platform/terminal/ncurses/TNcursesOptions.h"
#include "platform/terminal/ncurses/TResizeSignal.h"

#include <termios.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class TNcursesStyles;
struct screen;

// The real terminal, through ncursesw: cells of code page 437 bytes and PC attributes go out
// as Unicode glyphs and curses colour pairs, and the bytes the terminal sends come in through
// TInputDecoder (ncurses does the output only; this class reads the terminal itself, with
// poll(), so that Esc acts at once and the mouse has one decoder).
//
// The terminal is given back as it was on destruction, at exit() and on fatal signals. One
// instance at a time: curses and the signal handlers are process-wide. This header keeps
// curses.h (and its macros) away from its users.
//
//     std::string error;
//     auto terminal = TNcursesTerminal::open({}, error);
//     if (!terminal) { fprintf(stderr, "%s\n", error.c_str()); return 1; }
//     terminal->writeCells(0, 0, cells, 80);
//     terminal->flush();
//     InputEvent ev;
//     if (terminal->next(ev, 50)) ...
class TNcursesTerminal final : public ScreenDriver, public InputDriver {
public:
    // Null, with a message in error, when the terminal cannot be opened.
    static std::unique_ptr<TNcursesTerminal> open(const TNcursesOptions& options,
                                                  std::string& error);
    ~TNcursesTerminal() override;
    TNcursesTerminal(const TNcursesTerminal&) = delete;
    TNcursesTerminal& operator=(const TNcursesTerminal&) = delete;

    int width() const override { return width_; }
    int height() const override { return height_; }
    int colors() const override { return colors_; }
    void writeCells(int x, int y, const ScreenCell* cells, int count) override;
    void setCursor(int x, int y, CursorShape shape) override;
    void flush() override;
    void bell() override;

    bool next(InputEvent& event, int timeoutMs) override;
    void suspendMouse() override;
    void resumeMouse() override;

    // The terminfo entry in use.
    const std::string& termName() const { return term_; }

private:
    explicit TNcursesTerminal(const TNcursesOptions& options);
    bool start(const TNcursesOptions& options, std::string& error);
    void close();
    static void closeAtExit();

    void pollInput(int timeoutMs);
    void readInput();
    void hungUp();
    bool checkSize();
    void continued();
    void setMouse(bool on);
    void applyCursorShape();
    void writeDirect(const std::string& bytes);
    std::string ownModesOff() const;
    std::string undoBytes() const;
    static uint64_t nowMs();

    std::string term_;
    int fd_ = -1;
    FILE* out_ = nullptr;
    FILE* in_ = nullptr;
    struct screen* screen_ = nullptr;
    termios saved_{};
    int width_ = 0, height_ = 0, colors_ = 1;

    bool mouseSupported_ = false, mouseOn_ = false;
    bool inputClosed_ = false;
    bool resizePending_ = false;

    int cursorX_ = 0, cursorY_ = 0;
    CursorShape shape_ = CursorShape::Hidden;
    int shownVisibility_ = -1; // what curs_set was last given
    int shownStyle_ = -1;      // the DECSCUSR style last sent
    std::string setShape_, resetShape_;
    bool xtermModes_ = false;

    std::array<wchar_t, 256> glyphs_{};
    std::unique_ptr<TNcursesStyles> styles_;
    TInputDecoder decoder_;
    std::unique_ptr<TResizeSignal> signals_;
};
