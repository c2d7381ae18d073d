#pragma once

#include "tests/platform/terminal/tmux/TTmuxSession.h"
#include "tests/programmer/options/tmux/TScreenText.h"
#include "tests/programmer/options/tmux/TWindowPlace.h"
#include "tools/instruments/TRunCopy.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// A text expected at a place of a window, in window coordinates.
struct TCellText {
    int x;
    int y;
    std::string text;
};

// The real programmer in tmux (80 x 25, a server of its own) from a temporary copy of its
// run directory, with the steps a user takes to reach the option windows and the checks of
// what the screen shows. Every check looks at the screen until it holds or the session's
// deadline passes; none sleeps for a fixed time.
class TOptionsTmuxFixture : public testing::Test {
protected:
    static const std::string statusKeys;

    void SetUp() override;

    // Starts the programmer and goes past the start-up boxes to the bare desktop.
    void start();
    // File, New Codeplug: the four windows, Time and Date on top.
    void newCodeplug();
    // F10 and Yes: the program ends with status 0 (a crash or a sanitizer report would not).
    void quit();

    void key(const std::string& tmuxName);
    void keys(const std::vector<std::string>& tmuxNames);
    // Characters as typed, one key each.
    void typeText(const std::string& text);
    // A click of the left button at a screen cell (columns and rows from 0).
    void click(int x, int y);
    // A click at a place of a window.
    void click(const TWindowPlace& window, int x, int y);

    TScreenText screen();
    bool waitScreen(const std::function<bool(const TScreenText&)>& condition);
    // Waits until every text stands at its place in the window; names those that do not.
    testing::AssertionResult shows(const TWindowPlace& window, const std::vector<TCellText>& texts);
    // Waits until the window's rectangle (window coordinates) is blank.
    testing::AssertionResult blank(const TWindowPlace& window, int x, int y, int width, int height);
    // Waits until the status line shows the hint of an option window's control.
    testing::AssertionResult hint(const std::string& text);
    testing::AssertionResult see(const std::string& text);
    testing::AssertionResult gone(const std::string& text);
    // Waits until the programmer's message box (42 by 11, centred on the desktop) shows
    // `title` and `body`, its words as the box wraps them.
    testing::AssertionResult messageBox(const std::string& title, const std::string& body);
    // The window's frame and title with the window on top (double frame, close icon).
    testing::AssertionResult onTop(const TWindowPlace& window);

    TRunCopy run;
    std::unique_ptr<TTmuxSession> session;
    // The TERM the programmer runs with; tmux sends its own key sequences whatever it is.
    std::string term = "tmux-256color";
};
