#pragma once

#include "platform/terminal/ncurses/TNcursesTerminal.h"
#include "platform/views/TScreenBuffer.h"
#include "tools/instruments/TPseudoTerminal.h"
#include "tools/instruments/TVtermScreen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// The real terminal driver on a pseudo-terminal, the screen buffer the event loop would hand
// it, and a terminal emulator that every byte the driver writes is replayed into: after a
// flush the emulator must show exactly what the buffer holds.
//
//     TScreenReplay replay("xterm-256color");
//     replay.buffer().write(0, 0, cells, 10);
//     replay.flush();
//     EXPECT_EQ(replay.firstDifference(), "");
class TScreenReplay {
public:
    explicit TScreenReplay(const std::string& term, int columns = 80, int rows = 25);

    bool ok() const { return terminal_ != nullptr; }
    const std::string& error() const { return error_; }
    TNcursesTerminal& terminal() { return *terminal_; }
    TScreenBuffer& buffer() { return buffer_; }
    TVtermScreen& emulator() { return *emulator_; }
    TPseudoTerminal& pty() { return pty_; }

    // The buffer's changes through the driver into the emulator; returns the bytes.
    std::string flush();
    // Replays what the driver wrote meanwhile (outside a flush) and returns it.
    std::string replayPending();
    // A terminal that lost what it showed: a blank emulator.
    void resetEmulator();
    // The terminal changed size: the emulator follows.
    void resizeEmulator(int columns, int rows);
    // "" when the emulator shows the buffer, cursor included (its visibility where the terminal
    // can hide it); else the first cell that
    // differs: "cell (12, 4): expected U+2500 fg 0 bg 7, shown U+0020 fg 7 bg 0".
    std::string firstDifference() const;
    // What a cell of the buffer must look like on this terminal.
    TVtermScreen::Cell expected(const ScreenCell& cell) const;

    // A terminal type as a test name: xterm_256color.
    static std::string termName(const testing::TestParamInfo<const char*>& info);

private:
    TPseudoTerminal pty_;
    std::unique_ptr<TNcursesTerminal> terminal_;
    TScreenBuffer buffer_;
    std::unique_ptr<TVtermScreen> emulator_;
    std::string error_;
    bool canHide_ = true; // vt100 has no way to hide the cursor
};
