/*
 * Drives TNcursesTerminal over a pseudo terminal in both directions: bytes typed at the pty must
 * come out of next() as events, and cells, cursor and mouse calls must come out of the pty as
 * escape sequences. The NcursesOnPty fixture holds both ends, and its open() takes the startup
 * bytes away, so that a later pty.output() shows what the test itself caused. Tests that draw call
 * flush() before they read the pty. Window changes and continues are raised as real signals in the
 * test process, and their effect is looked for after the following next().
 */
#include "platform/terminal/ncurses/TNcursesTerminal.h"
#include "platform/terminal/KeyCodes.h"
#include "tools/instruments/TPseudoTerminal.h"
#include "tools/instruments/VisibleBytes.h"

#include <gtest/gtest.h>

#include <termios.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

// The tests compare these strings as a whole, so the order of the modes counts too: they are
// switched off in the reverse of the order in which they were switched on.
const std::string mouseOn = "\x1b[?1000h\x1b[?1002h\x1b[?1006h";
const std::string mouseOff = "\x1b[?1006l\x1b[?1002l\x1b[?1000l";

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Turns control bytes into readable text, ESC into \e for one, so that a failure message does not
// switch modes on the developer's own terminal.
std::string visible(const std::string& bytes) {
    return visibleBytes(bytes);
}

// Holds a pty of 80 by 25 and the driver on it; the driver is not opened by the constructor, so
// that a test can choose the entry and look at the pty beforehand.
class NcursesOnPty : public testing::Test {
protected:
    NcursesOnPty() : pty(80, 25) {}

    // Returns void because the ASSERT macros demand it; the driver is handed over in the member
    // instead.
    void open(const std::string& term) {
        ASSERT_TRUE(pty.ok());
        TNcursesOptions options;
        options.ttyPath = pty.slavePath();
        options.term = term;
        std::string error;
        terminal = TNcursesTerminal::open(options, error);
        ASSERT_TRUE(terminal) << error;
        // Kept for the tests that look at the startup sequences, and read here so that they do not
        // show up in the next output().
        startup = pty.output();
    }

    // An xterm-256color driver that took its Esc wait from ESCDELAY.
    void openWithEscapeDelay(const char* ms) {
        // The variable is there only while the driver opens; removing it afterwards keeps the
        // delay from reaching later tests in the same process.
        setenv("ESCDELAY", ms, 1);
        open("xterm-256color");
        unsetenv("ESCDELAY");
    }

    // Makes one cell of each byte, so the text holds the screen's character codes and not UTF-8.
    // The cast matters for codes from 0x80 up: where char is signed, 0xC4 would otherwise be -60.
    std::vector<ScreenCell> row(const std::string& text, uint8_t attr) {
        std::vector<ScreenCell> cells;
        for (char c : text) {
            cells.push_back({static_cast<uint8_t>(c), attr});
        }
        return cells;
    }

    // Writes the whole screen but does not flush, so the caller decides when the frame goes out.
    void fill(char ch, uint8_t attr) {
        const auto cells = row(std::string(80, ch), attr);
        for (int y = 0; y < 25; ++y) {
            terminal->writeCells(0, y, cells.data(), 80);
        }
    }

    TPseudoTerminal pty;
    // Declared after pty and so destroyed before it: the driver closes while its terminal still
    // exists.
    std::unique_ptr<TNcursesTerminal> terminal;
    std::string startup;
};

TEST_F(NcursesOnPty, OpensWithTheTerminalsSize) {
    open("xterm-256color");
    EXPECT_EQ(terminal->width(), 80);
    EXPECT_EQ(terminal->height(), 25);
    EXPECT_EQ(terminal->termName(), "xterm-256color");
}

TEST(NcursesColours, FollowTheTerminfoEntry) {
    struct Case {
        const char* term;
        int colors;
    };
    // Entries without colours, such as vt100 and dumb, must report 1 and not 0 or a negative
    // number.
    const Case cases[] = {{"xterm-256color", 256},
                          {"xterm-16color", 16},
                          {"screen", 8},
                          {"linux", 8},
                          {"vt100", 1},
                          {"dumb", 1}};
    for (const Case& c : cases) {
        TPseudoTerminal pty(80, 25);
        ASSERT_TRUE(pty.ok());
        TNcursesOptions options;
        options.ttyPath = pty.slavePath();
        options.term = c.term;
        std::string error;
        auto terminal = TNcursesTerminal::open(options, error);
        // Only an unknown entry is passed over; with any other error the assertion below fails and
        // shows it.
        if (!terminal && error.find("unknown terminal type") != std::string::npos) {
            continue; // this machine lacks the entry (ncurses-term)
        }
        ASSERT_TRUE(terminal) << c.term << ": " << error;
        EXPECT_EQ(terminal->colors(), c.colors) << c.term;
    }
}

TEST_F(NcursesOnPty, KeysComeThroughTheDecoder) {
    open("xterm-256color");
    // Four keys in one write with nothing between them, so the decoder has to find where each
    // sequence ends: ESC [15;2~ is Shift-F5, ESC O P is F1, then come a plain letter and a
    // carriage return.
    pty.type("\x1b[15;2~\x1bOPa\r");
    const uint16_t expected[] = {kb::ShiftF5, kb::F1, 'a', kb::Enter};
    for (uint16_t key : expected) {
        InputEvent ev;
        ASSERT_TRUE(terminal->next(ev, 10000));
        EXPECT_EQ(ev.kind, InputEvent::Kind::Key);
        EXPECT_EQ(ev.keyCode, key);
    }
}

TEST_F(NcursesOnPty, TerminfoKeysOfTheEntryAreKnown) {
    open("linux"); // its Shift-Tab is ESC Tab
    // ESC Tab could also be read as Esc followed by Tab, and ESC [[C as a broken cursor key; the
    // strings of the entry have to win.
    pty.type("\x1b\t\x1b[[C");
    InputEvent ev;
    ASSERT_TRUE(terminal->next(ev, 10000));
    EXPECT_EQ(ev.keyCode, kb::ShiftTab);
    ASSERT_TRUE(terminal->next(ev, 10000));
    EXPECT_EQ(ev.keyCode, kb::F3);
}

TEST_F(NcursesOnPty, LoneEscActsWithinItsShortTimeout) {
    open("xterm-256color");
    pty.type("\x1b");
    InputEvent ev;
    // The wait allowed is far longer than the escape timeout: Esc must not wait for it.
    ASSERT_TRUE(terminal->next(ev, 60000));
    EXPECT_EQ(ev.keyCode, kb::Esc);
}

TEST(NcursesEscapeDelay, FollowsTheEnvironmentAsNcursesProgramsDo) {
    struct Case {
        const char* value;
        int ms;
    };
    // Whole numbers from 0 to 10000 are taken as they are. Unset, empty, negative, too large
    // (10001) and text with anything but digits (12ms) all fall back to 20.
    const Case cases[] = {{nullptr, 20}, {"", 20},      {"35", 35},   {"0", 0},    {"10000", 10000},
                          {"-5", 20},    {"10001", 20}, {"12ms", 20}, {"fast", 20}};
    for (const Case& c : cases) {
        EXPECT_EQ(TNcursesOptions::escapeTimeoutFrom(c.value), c.ms)
            << (c.value ? c.value : "unset");
    }
    EXPECT_EQ(TInputDecoder::defaultEscapeTimeoutMs, 20);
}

TEST(NcursesEscapeDelay, EscIsDecidedAMillisecondEarlySoThatItsFrameIsOutInTime) {
    struct Case {
        int timeoutMs, decisionMs;
    };
    // One millisecond less than the timeout, but a timeout above zero never drops to zero: 20
    // gives 19, 2 gives 1, and 1 stays 1. Only 0 gives 0.
    const Case cases[] = {{20, 19}, {35, 34}, {10000, 9999}, {2, 1}, {1, 1}, {0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(TNcursesOptions::escapeDecisionMs(c.timeoutMs), c.decisionMs) << c.timeoutMs;
    }
}

TEST_F(NcursesOnPty, AnEscapeDelayOfNothingMakesEscActAtOnce) {
    openWithEscapeDelay("0");
    pty.type("\x1b");
    InputEvent ev;
    // Even a call that may not wait has to deliver the key, as there is no delay left to run out.
    ASSERT_TRUE(terminal->next(ev, 0)) << "no wait for a next byte";
    EXPECT_EQ(ev.keyCode, kb::Esc);
}

TEST_F(NcursesOnPty, AnAltLetterSplitAcrossReadsWithinTheWaitIsAlt) {
    // A long wait, so that a slow machine cannot stretch the 5 ms gap past it.
    openWithEscapeDelay("10000");
    pty.type("\x1b");
    InputEvent ev;
    // This call takes the ESC from the pty, so the letter is certain to arrive in a separate read.
    ASSERT_FALSE(terminal->next(ev, 0)) << "the ESC alone is read and waits";
    std::thread feeder([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        pty.type("x");
    });
    const bool got = terminal->next(ev, 30000);
    // Joined before the assertion, because a failed ASSERT leaves the function, and destroying a
    // thread that is still joinable ends the whole program.
    feeder.join();
    ASSERT_TRUE(got);
    EXPECT_EQ(ev.keyCode, kb::AltX);
    EXPECT_EQ(ev.shiftState, kb::AltShift);
}

TEST_F(NcursesOnPty, NothingToReadReturnsAtOnce) {
    open("xterm-256color");
    InputEvent ev;
    EXPECT_FALSE(terminal->next(ev, 0));
}

TEST_F(NcursesOnPty, MouseReportsBecomeEvents) {
    open("xterm-256color");
    // The report counts columns and rows from 1 and events count from 0, so 11;6 becomes x 10, y
    // 5. Button number 0 in the report is the left button, which the event shows as 1.
    pty.type("\x1b[<0;11;6M");
    InputEvent ev;
    ASSERT_TRUE(terminal->next(ev, 10000));
    EXPECT_EQ(ev.kind, InputEvent::Kind::MouseDown);
    EXPECT_EQ(ev.x, 10);
    EXPECT_EQ(ev.y, 5);
    EXPECT_EQ(ev.buttons, 1);
}

TEST_F(NcursesOnPty, WindowChangeBecomesAResizeEvent) {
    open("xterm-256color");
    pty.setSize(100, 30);
    raise(SIGWINCH); // the kernel signals the pty's own process group, which we are not
    InputEvent ev;
    ASSERT_TRUE(terminal->next(ev, 10000));
    EXPECT_EQ(ev.kind, InputEvent::Kind::Resize);
    EXPECT_EQ(ev.x, 100);
    EXPECT_EQ(ev.y, 30);
    EXPECT_EQ(terminal->width(), 100);
    EXPECT_EQ(terminal->height(), 30);
    // Cells in the new area can be written.
    const ScreenCell cell{'Q', 0x07};
    // Column 99 of row 29 is the last cell of the new size and lies outside the old 80 by 25, so
    // it would be clipped if the driver still used the old bounds.
    terminal->writeCells(99, 29, &cell, 1);
    terminal->flush();
    EXPECT_TRUE(contains(pty.output(), "Q"));
}

TEST_F(NcursesOnPty, SignalWithoutSizeChangeGivesNoEvent) {
    open("xterm-256color");
    raise(SIGWINCH);
    InputEvent ev;
    // Gives next() something to return: a resize event queued by the signal would come out ahead
    // of this key or in place of it.
    pty.type("z");
    ASSERT_TRUE(terminal->next(ev, 10000));
    EXPECT_EQ(ev.kind, InputEvent::Kind::Key);
}

TEST_F(NcursesOnPty, ContinuingAfterAStopSetsTheTerminalUpAgain) {
    open("xterm-256color");
    const auto cells = row("kept", 0x1F);
    terminal->writeCells(0, 5, cells.data(), 4);
    terminal->flush();
    // Takes the first drawing away, so that the text found later can only come from the repaint.
    pty.output();
    // The shell had the terminal meanwhile: put it back in cooked mode, as a shell does.
    termios cooked{};
    ASSERT_TRUE(pty.settings(cooked));
    cooked.c_lflag |= ICANON | ECHO;
    ASSERT_TRUE(pty.setSettings(cooked));
    // The process was not stopped; the signal alone has to make the driver set up again.
    raise(SIGCONT);
    InputEvent ev;
    // No key was typed, so there is no event, yet this call gives the driver its chance to act on
    // the signal.
    EXPECT_FALSE(terminal->next(ev, 0));
    const std::string out = pty.output();
    EXPECT_TRUE(contains(out, mouseOn)) << visible(out);
    EXPECT_TRUE(contains(out, "kept")) << "repainted: " << visible(out);
    termios now{};
    ASSERT_TRUE(pty.settings(now));
    EXPECT_EQ(now.c_lflag & (ICANON | ECHO), 0u) << "raw again";
}

TEST_F(NcursesOnPty, GlyphsGoOutAsUnicode) {
    open("xterm-256color");
    // These are code page 437 values. Several lie below 0x20 and would act as control characters
    // if they were sent as they are, 0x1B even as ESC.
    const auto cells = row("\xC4\x18\x19\x1B\x1A\x11\xD9\xDB\x03", 0x07);
    terminal->writeCells(0, 3, cells.data(), static_cast<int>(cells.size()));
    terminal->flush();
    const std::string out = pty.output();
    EXPECT_TRUE(contains(out, "─↑↓←→◄┘█♥")) << visible(out);
}

TEST_F(NcursesOnPty, ColoursGoOutInTheTerminalsOrderInOneSequence) {
    open("xterm-256color");
    const auto cells = row("x", 0x1E); // yellow on blue
    terminal->writeCells(0, 0, cells.data(), 1);
    terminal->flush();
    const std::string out = pty.output();
    // Attribute 0x1E is background 1 and foreground 14. The attribute counts blue as 1 and ANSI
    // counts it as 4, hence 44; bright yellow is ANSI colour 3 in the bright range, hence 93.
    EXPECT_TRUE(contains(out, "\x1b[93;44mx")) << visible(out);
}

TEST_F(NcursesOnPty, EightColoursShowBrightAsBold) {
    open("screen");
    const auto cells = row("x", 0x1E);
    terminal->writeCells(0, 0, cells.data(), 1);
    terminal->flush();
    const std::string out = pty.output();
    // With eight colours there is no 93, so the bright bit of foreground 14 becomes bold (1) and
    // the rest the plain yellow 33.
    EXPECT_TRUE(contains(out, "\x1b[1;33;44mx")) << visible(out);
}

TEST_F(NcursesOnPty, AFrameLeavesTheAttributesOnAndTheNextGoesOnFromThem) {
    open("xterm-256color");
    const auto blue = row("ab", 0x1F);
    terminal->writeCells(10, 5, blue.data(), 2);
    terminal->flush();
    std::string out = pty.output();
    // Looks at the last two bytes alone: an attribute reset after the text would push the letters
    // away from the end.
    EXPECT_EQ(visible(out.substr(out.size() - 2)), "ab") << "no reset at the end: " << visible(out);
    // The same attribute again: the character alone, as the cursor is where it goes.
    const auto next = row("c", 0x1F);
    // The two letters filled columns 10 and 11, so the cursor already stands at 12 and no move is
    // needed.
    terminal->writeCells(12, 5, next.data(), 1);
    terminal->flush();
    EXPECT_EQ(visible(pty.output()), "c");
    // Only the background changes: only the background goes out.
    const auto red = row("d", 0x4F);
    // From 0x1F to 0x4F the foreground stays 15 and the background goes from 1 to 4, which is red
    // and ANSI 41.
    terminal->writeCells(13, 5, red.data(), 1);
    terminal->flush();
    EXPECT_EQ(visible(pty.output()), "\\e[41md");
}

TEST_F(NcursesOnPty, OneCellEditSendsFewBytes) {
    open("xterm-256color");
    fill('.', 0x1F);
    terminal->flush();
    pty.output();
    struct Step {
        const char* what;
        uint8_t ch, attr;
        CursorShape shape;
    };
    // The steps build on each other: the first keeps the colours of the fill, the second changes
    // both, and the third changes them back and also shows the cursor.
    const Step steps[] = {{"same colours", 'y', 0x1F, CursorShape::Hidden},
                          {"new colours", 'z', 0x4E, CursorShape::Hidden},
                          {"cursor shown", 'w', 0x1F, CursorShape::Underline}};
    for (const Step& s : steps) {
        const ScreenCell cell{s.ch, s.attr};
        terminal->writeCells(40, 12, &cell, 1);
        terminal->setCursor(41, 12, s.shape);
        terminal->flush();
        const std::string out = pty.output();
        // A repaint of the screen would take at least 2000 bytes, so the limit leaves room for
        // moves and colours but not for that.
        EXPECT_LT(out.size(), 64u) << s.what << ": " << visible(out);
        EXPECT_TRUE(contains(out, std::string(1, static_cast<char>(s.ch)))) << s.what;
    }
}

TEST_F(NcursesOnPty, UnchangedCellsSendNothing) {
    open("xterm-256color");
    fill('.', 0x1F);
    terminal->flush();
    pty.output();
    // The same content is written again in full; the driver has to compare it with what the
    // terminal already shows.
    fill('.', 0x1F);
    terminal->flush();
    EXPECT_EQ(visible(pty.output()), "");
}

TEST_F(NcursesOnPty, CellsOffTheScreenAreClipped) {
    open("xterm-256color");
    const auto cells = row("abcdefghij", 0x07);
    // Starting at column -3 loses "abc" and leaves "defghij"; starting at column 75 leaves room
    // for five letters, "abcde". Rows 25 and -1 are the first ones outside 0 to 24 and must show
    // nothing.
    terminal->writeCells(-3, 0, cells.data(), 10);
    terminal->writeCells(75, 1, cells.data(), 10);
    terminal->writeCells(0, 25, cells.data(), 10);
    terminal->writeCells(0, -1, cells.data(), 10);
    terminal->flush();
    const std::string out = pty.output();
    EXPECT_TRUE(contains(out, "defghij")) << visible(out);
    EXPECT_TRUE(contains(out, "abcde")) << visible(out);
    EXPECT_FALSE(contains(out, "abcdef")) << visible(out);
}

TEST_F(NcursesOnPty, CursorShapes) {
    open("xterm-256color");
    EXPECT_TRUE(contains(startup, "\x1b[?25l")) << "starts hidden: " << visible(startup);
    terminal->setCursor(5, 5, CursorShape::Block);
    terminal->flush();
    std::string out = pty.output();
    // The shape codes are those of DECSCUSR: 1 is a blinking block, and 3, below, a blinking
    // underline.
    EXPECT_TRUE(contains(out, "\x1b[1 q")) << visible(out);
    EXPECT_TRUE(contains(out, "\x1b[?25h")) << visible(out);
    terminal->setCursor(5, 5, CursorShape::Underline);
    terminal->flush();
    out = pty.output();
    EXPECT_TRUE(contains(out, "\x1b[3 q")) << visible(out);
    terminal->setCursor(5, 5, CursorShape::Hidden);
    terminal->flush();
    out = pty.output();
    EXPECT_TRUE(contains(out, "\x1b[?25l")) << visible(out);
}

TEST_F(NcursesOnPty, BlockCursorWithoutShapeControlIsTheVisibleCursor) {
    open("linux");
    terminal->setCursor(5, 5, CursorShape::Block);
    terminal->flush();
    const std::string out = pty.output();
    // This is the end of the linux entry's string for a very visible cursor, which stands in where
    // no shape can be chosen.
    EXPECT_TRUE(contains(out, "\x1b[?8c")) << visible(out);
}

TEST_F(NcursesOnPty, MouseModesOnAndOffAroundTransfers) {
    open("xterm-256color");
    EXPECT_TRUE(contains(startup, mouseOn)) << visible(startup);
    terminal->suspendMouse();
    // Read without a flush(): the modes must be off as soon as the call returns, before a transfer
    // starts.
    EXPECT_EQ(visible(pty.output()), visible(mouseOff));
    terminal->suspendMouse();
    EXPECT_EQ(pty.output(), "") << "already off";
    terminal->resumeMouse();
    EXPECT_EQ(visible(pty.output()), visible(mouseOn));
}

TEST_F(NcursesOnPty, NoMouseWhereTheEntryHasNone) {
    open("vt100");
    EXPECT_FALSE(contains(startup, "\x1b[?1000h")) << visible(startup);
    terminal->resumeMouse();
    // A resume must not switch on a mouse that the driver never had for this entry.
    EXPECT_EQ(pty.output(), "");
}

TEST_F(NcursesOnPty, BellRings) {
    open("xterm-256color");
    terminal->bell();
    EXPECT_TRUE(contains(pty.output(), "\a"));
}

TEST_F(NcursesOnPty, ClosingRestoresTheTerminal) {
    // Taken before open(), because the driver changes the settings as it opens.
    termios before{};
    ASSERT_TRUE(pty.settings(before));
    open("xterm-256color");
    termios during{};
    ASSERT_TRUE(pty.settings(during));
    EXPECT_EQ(during.c_lflag & ICANON, 0u) << "raw while open";
    terminal->setCursor(1, 1, CursorShape::Block);
    terminal->flush();
    // Empties the pty, so that the sequences checked below come from the closing.
    pty.output();
    // Destroying the driver is what closes it; there is no separate call.
    terminal.reset();
    const std::string out = pty.output();
    EXPECT_TRUE(contains(out, mouseOff)) << visible(out);
    EXPECT_TRUE(contains(out, "\x1b[2 q")) << "cursor shape reset: " << visible(out);
    EXPECT_TRUE(contains(out, "\x1b[?1049l")) << "normal screen: " << visible(out);
    termios after{};
    ASSERT_TRUE(pty.settings(after));
    EXPECT_EQ(after.c_lflag, before.c_lflag);
    EXPECT_EQ(after.c_iflag, before.c_iflag);
    EXPECT_EQ(after.c_oflag, before.c_oflag);
}

TEST_F(NcursesOnPty, OnlyOneAtATime) {
    open("xterm-256color");
    TNcursesOptions options;
    options.ttyPath = pty.slavePath();
    options.term = "xterm-256color";
    std::string error;
    EXPECT_FALSE(TNcursesTerminal::open(options, error));
    EXPECT_FALSE(error.empty());
    // Ends the first driver, which is what lets the next open() succeed on the same pty.
    terminal.reset();
    auto again = TNcursesTerminal::open(options, error);
    EXPECT_TRUE(again) << "free again once closed: " << error;
}

// Tries an unknown entry, a missing device and a device that is no terminal. Each message has to
// name its own cause, and a failure must not block a later open().
TEST(NcursesOpenErrors, SayWhatWentWrongAndLeaveTheTerminalAlone) {
    TPseudoTerminal pty(80, 25);
    ASSERT_TRUE(pty.ok());
    termios before{};
    ASSERT_TRUE(pty.settings(before));
    std::string error;
    TNcursesOptions unknownTerm;
    unknownTerm.ttyPath = pty.slavePath();
    unknownTerm.term = "no-such-terminal-type";
    EXPECT_FALSE(TNcursesTerminal::open(unknownTerm, error));
    EXPECT_NE(error.find("no-such-terminal-type"), std::string::npos) << error;
    termios after{};
    ASSERT_TRUE(pty.settings(after));
    EXPECT_EQ(after.c_lflag, before.c_lflag);

    TNcursesOptions noDevice;
    noDevice.ttyPath = "/nonexistent/tty";
    noDevice.term = "xterm";
    EXPECT_FALSE(TNcursesTerminal::open(noDevice, error));
    EXPECT_NE(error.find("/nonexistent/tty"), std::string::npos) << error;

    TNcursesOptions notATerminal;
    // This path can be opened, unlike the one above, so the failure has to come from the check for
    // a terminal.
    notATerminal.ttyPath = "/dev/null";
    notATerminal.term = "xterm";
    EXPECT_FALSE(TNcursesTerminal::open(notATerminal, error));
    EXPECT_NE(error.find("not a terminal"), std::string::npos) << error;

    // After the failures a terminal opens normally.
    TNcursesOptions good = unknownTerm;
    // The copy keeps the pty's path, so only the entry differs from the first failed attempt.
    good.term = "xterm-256color";
    EXPECT_TRUE(TNcursesTerminal::open(good, error)) << error;
}

} // namespace
