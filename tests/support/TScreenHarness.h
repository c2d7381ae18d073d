#pragma once

#include "platform/clock/TManualClock.h"
#include "platform/terminal/headless/THeadlessTerminal.h"
#include "platform/views/TPlatformContext.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

class TGroup;
class TProgram;
class TView;

// Runs views on a headless 80 x 25 terminal with a manual clock, driven by a script of
// steps: input (keys, text, mouse, resize), checks of the screen and the views, actions,
// idle turns and clock moves. The event loop consumes the script as it asks for input, so
// checks and actions run inside nested modal loops exactly when the loop reaches them. Before
// a check, the loop has idled and flushed the screen since the last input or action.
//
//     TScreenHarness h;
//     TApplication app(h.context());
//     h.press(kb::F10).press(kb::Right).expectRow(24, "...").expectAttr(23, 0, 0x1F);
//     h.run(app);
//
// When the script runs out the loops are ended; that is a failure if modal views other than
// the one being run are still open (allowOpenModalsAtEnd() says it is expected). Steps the
// program never reached are a failure too. Failures name the script line.
class TScreenHarness {
public:
    // The script line a step was written on. (The compiler builtins rather than
    // std::source_location, which not every compiler of this project provides yet.)
    struct Where {
        const char* file;
        int line;
        static Where current(const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
            return Where{file, line};
        }
        const char* file_name() const { return file; }
        int lineNumber() const { return line; }
    };

    explicit TScreenHarness(int width = 80, int height = 25, int colors = 16);
    ~TScreenHarness();
    TScreenHarness(const TScreenHarness&) = delete;
    TScreenHarness& operator=(const TScreenHarness&) = delete;

    THeadlessTerminal& terminal() { return terminal_; }
    const THeadlessTerminal& terminal() const { return terminal_; }
    TManualClock& clock() { return clock_; }
    TPlatformContext& context() { return context_; }

    // Input steps.
    TScreenHarness& press(std::uint16_t keyCode, std::uint8_t shiftState = 0,
                          Where where = Where::current());
    TScreenHarness& press(std::initializer_list<std::uint16_t> keyCodes,
                          Where where = Where::current());
    TScreenHarness& type(std::string_view text, Where where = Where::current());
    TScreenHarness& click(int x, int y, std::uint8_t buttons = 1, Where where = Where::current());
    TScreenHarness& doubleClick(int x, int y, Where where = Where::current());
    TScreenHarness& mouseDown(int x, int y, std::uint8_t buttons = 1,
                              Where where = Where::current());
    TScreenHarness& mouseMove(int x, int y, std::uint8_t buttons = 1,
                              Where where = Where::current());
    TScreenHarness& mouseUp(int x, int y, Where where = Where::current());
    TScreenHarness& resize(int width, int height, Where where = Where::current());
    // Lets the loop find no input once, so that it idles.
    TScreenHarness& idle(Where where = Where::current());
    TScreenHarness& advanceClock(std::uint64_t ms, Where where = Where::current());

    // Check steps. A row is compared without its trailing blanks.
    TScreenHarness& expectRow(int y, std::string_view text, Where where = Where::current());
    TScreenHarness& expectText(int x, int y, std::string_view text, Where where = Where::current());
    TScreenHarness& expectAttr(int x, int y, std::uint8_t attr, Where where = Where::current());
    TScreenHarness& expectAttrs(int x, int y, int count, std::uint8_t attr,
                                Where where = Where::current());
    TScreenHarness& expectCursor(int x, int y, Where where = Where::current());
    TScreenHarness& expectGolden(const std::string& name, Where where = Where::current());
    // Any assertions, run at that point of the script.
    TScreenHarness& check(std::function<void()> fn, Where where = Where::current());
    // Any action (change a view, end a modal view...), run at that point of the script.
    TScreenHarness& act(std::function<void()> fn, Where where = Where::current());

    // Running.
    void run(TProgram& app);
    // owner.execView(view); no value when the script ran out first.
    std::optional<unsigned short> exec(TGroup& owner, TView* view);
    // Runs any code that runs modal loops of its own (a command handler, executeDialog...).
    // False when the script ran out first.
    bool drive(const std::function<void()>& body);
    void allowOpenModalsAtEnd() { allowOpenModals_ = true; }
    bool scriptRanOut() const { return ranOut_; }
    // Modal views still running when the script ran out (the one being run not counted).
    int modalsOpenAtEnd() const { return modalsOpenAtEnd_; }
    std::size_t stepsLeft() const { return steps_.size(); }
    // How long the loop last said it would wait for input, in milliseconds (-1: until input
    // comes): what it would sleep on a real terminal.
    int lastWaitMs() const { return lastWaitMs_; }

    // Immediate checks of what the terminal shows now.
    ::testing::AssertionResult rowIs(int y, std::string_view text) const;
    ::testing::AssertionResult textIs(int x, int y, std::string_view text) const;
    ::testing::AssertionResult attrIs(int x, int y, std::uint8_t attr) const;
    ::testing::AssertionResult cursorIs(int x, int y) const;
    ::testing::AssertionResult matchesGolden(const std::string& name) const;
    // Whether a row shows the text: any row of the screen, or rows first to end - 1 (the rows
    // a box covers, say). Either way the message names the row and holds the screen, so
    // that EXPECT_TRUE and EXPECT_FALSE both say what was there.
    ::testing::AssertionResult shows(std::string_view text) const;
    ::testing::AssertionResult shows(std::string_view text, int first, int end) const;
    // How many rows of the screen show the text.
    int rowsShowing(std::string_view text) const;
    // The screen as UTF-8 with row numbers, for failure messages.
    std::string screenText() const;
    // Where expectGolden finds its files: name + ".txt" in this folder.
    void setGoldenDir(std::string dir) { goldenDir_ = std::move(dir); }

private:
    enum class Kind { Input, Check, Act, Idle, Advance };
    struct Step {
        Kind kind;
        InputEvent event;
        std::function<void()> fn;
        std::uint64_t ms = 0;
        std::string what;
        Where where;
    };

    TScreenHarness& add(Step step);
    TScreenHarness& addInput(const InputEvent& e, std::string what, Where where);
    bool supply(InputEvent& event, int timeoutMs);
    void finish(int baseline, const char* how);

    THeadlessTerminal terminal_;
    TManualClock clock_;
    TPlatformContext context_;
    std::deque<Step> steps_;
    bool barrierPassed_ = false;
    bool ranOut_ = false;
    bool started_ = false;
    bool allowOpenModals_ = false;
    int lastWaitMs_ = 0;
    int depthAtEnd_ = 0;
    int modalsOpenAtEnd_ = 0;
    std::string topViewAtEnd_;
    std::string goldenDir_;
};
