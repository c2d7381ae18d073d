#pragma once

#include "platform/terminal/InputDriver.h"
#include "platform/terminal/ScreenDriver.h"
#include "platform/terminal/TInputDecoder.h"
#include "platform/terminal/ncurses/TNcursesOptions.h"
#include "platform/terminal/ncurses/TResizeSignal.h"

#include <termios.h>

#include <cstdint>
#include <memory>
#include <string>

class TFrameWriter;
struct TTerminalCaps;

// The real terminal, described by its terminfo entry (ncursesw's setupterm and tparm): cells
// of code page 437 bytes and PC attributes go out as Unicode glyphs and colours through
// TFrameWriter, one write() per frame with only what changed, and the bytes the terminal
// sends come in through TInputDecoder (this class reads the terminal itself, with poll(), so
// that Esc acts within its short wait and the mouse has one decoder).
//
// The terminal is given back as it was on destruction, at exit() and on fatal signals. One
// instance at a time: the terminfo entry and the signal handlers are process-wide. This
// header keeps curses.h (and its macros) away from its users.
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

    // Waits at most timeoutNs (-1: no limit) for input or a signal, and takes it in.
    void pollInput(int64_t timeoutNs);
    void readInput();
    void hungUp();
    bool checkSize();
    void continued();
    void setMouse(bool on);
    bool setRawMode();
    void applyCursorShape(std::string& out);
    void writeDirect(const std::string& bytes);
    std::string modesOn() const;
    std::string ownModesOff() const;
    std::string undoBytes() const;
    static int64_t nowNs();

    std::string term_;
    int fd_ = -1;
    bool terminfoLoaded_ = false;
    bool started_ = false; // the terminal is in the program's modes
    termios saved_{};
    int width_ = 0, height_ = 0, colors_ = 1;

    bool mouseSupported_ = false, mouseOn_ = false;
    bool inputClosed_ = false;
    bool resizePending_ = false;

    int cursorX_ = 0, cursorY_ = 0;
    CursorShape shape_ = CursorShape::Hidden;
    int shownVisibility_ = -1; // 0 hidden, 1 normal, 2 very visible; -1 not known
    int shownStyle_ = -1;      // the DECSCUSR style last sent
    bool xtermModes_ = false;

    std::unique_ptr<TTerminalCaps> caps_;
    std::unique_ptr<TFrameWriter> frame_;
    std::string frameBytes_; // kept between frames, so that its memory is reused
    TInputDecoder decoder_;
    std::unique_ptr<TResizeSignal> signals_;
};
