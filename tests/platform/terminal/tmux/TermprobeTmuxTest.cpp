// termprobe under tmux, once for each TERM the programmer is tested with: what only a real
// terminal shows (key sequences as tmux sends them, glyphs, colours, resize, restore).

#include "tests/platform/terminal/Cp437Listing.h"
#include "tests/platform/terminal/TUnicodeText.h"
#include "tests/platform/terminal/tmux/TStyledScreen.h"
#include "tests/platform/terminal/tmux/TTmuxSession.h"

#include "tests/support/TParamName.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Runs the probe in a session of its own for each test, with TERM as the parameter. Tests call
// startProbe() first, then send input and compare what awaitEvent() reads from the status row.
// events and height mirror the probe's event count and the window's height, and a test has to keep
// them in step.
class Termprobe : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        if (!TTmuxSession::available()) {
            GTEST_SKIP() << "tmux is not installed";
        }
    }

    std::string probeCommand() const {
        // env sets TERM inside the pane, over the value tmux gives the programs it starts.
        return std::string("env TERM=") + GetParam() + " LC_ALL=C.UTF-8 " + TERMPROBE_PATH;
    }

    void startProbe(const std::string& command) {
        ASSERT_TRUE(session.start(command)) << "tmux new-session";
        // Waits for the first picture, so that no key is sent before the probe is up. An ASSERT
        // leaves only this function, not the test that called it.
        ASSERT_TRUE(session.waitForText("no event yet")) << session.lastScreen();
    }

    // Counted from 0: row 24 of 25. After a resize height must be set before the next
    // awaitEvent().
    int statusRow() const { return height - 1; }

    // Sends one key (a tmux key name) and waits for the probe to count it; returns what the
    // probe says of it ("key=3F00 shift=03").
    std::string press(const std::string& key) {
        // The result is not looked at: a key that was not sent shows up as a missing event when
        // the wait ends.
        session.sendKeys({key});
        return awaitEvent();
    }

    // Waits for the next event number at the start of the status row and returns the rest without
    // trailing blanks: " #1 key=3B00 shift=00  " gives "key=3B00 shift=00". The number tells a new
    // event from an equal one before it. Call it once for each event the probe counts; one event
    // too many and the expected number may be gone before it is seen.
    std::string awaitEvent() {
        // The blank after the number keeps " #1 " from matching " #10 ".
        const std::string prefix = " #" + std::to_string(++events) + " ";
        std::string status;
        const bool seen = session.waitFor([&](const std::vector<std::string>& rows) {
            if (rows.size() <= static_cast<size_t>(statusRow())) {
                return false;
            }
            status = rows[static_cast<size_t>(statusRow())];
            return status.rfind(prefix, 0) == 0;
        });
        if (!seen) {
            // Returned and not asserted, so that the caller's EXPECT_EQ prints it beside the
            // expected text.
            return "no event #" + std::to_string(events) + ", status row: " + status;
        }
        status = status.substr(prefix.size());
        while (!status.empty() && status.back() == ' ') {
            status.pop_back();
        }
        return status;
    }

    int probePid() {
        const std::string title = session.row(0);
        const size_t at = title.find("pid=");
        // Skips the four characters of "pid=" and reads digits up to the first other character. -1
        // means that the title row has no pid.
        return at == std::string::npos ? -1 : std::atoi(title.c_str() + at + 4);
    }

    TTmuxSession session;
    // Events awaited so far, raised by awaitEvent() before it looks.
    int events = 0;
    // The default height of TTmuxSession::start(); the two must agree.
    int height = 25;
};

// A key by its tmux name and the text press() must return for it.
struct KeyCase {
    const char* tmuxKey;
    const char* decoded;
};

// In a code the high byte is the scan code and the low byte the character: Enter is 1C and 0D,
// while F1 has no character and ends in 00. The shift value in this table is 03 with Shift, 04
// with Ctrl and 08 with Alt. Each key is awaited before the next is sent, so Escape cannot run
// together with the following bytes into an Alt key.
TEST_P(Termprobe, KeysDecodeToBiosCodes) {
    startProbe(probeCommand());
    const KeyCase keys[] = {
        {"F1", "key=3B00 shift=00"},     {"F5", "key=3F00 shift=00"},
        {"F9", "key=4300 shift=00"},     {"F12", "key=8600 shift=00"},
        {"S-F4", "key=5700 shift=03"},   {"S-F5", "key=5800 shift=03"},
        {"S-F6", "key=5900 shift=03"},   {"S-F9", "key=5C00 shift=03"},
        {"S-F10", "key=5D00 shift=03"},  {"C-F5", "key=6200 shift=04"},
        {"C-F8", "key=6500 shift=04"},   {"M-F3", "key=6A00 shift=08"},
        {"M-f", "key=2100 shift=08"},    {"M-o", "key=1800 shift=08"},
        {"M-r", "key=1300 shift=08"},    {"M-w", "key=1100 shift=08"},
        {"Escape", "key=011B shift=00"}, {"Enter", "key=1C0D shift=00"},
        {"Tab", "key=0F09 shift=00"},    {"BTab", "key=0F00 shift=03"},
        {"BSpace", "key=0E08 shift=00"}, {"Up", "key=4800 shift=00"},
        {"Down", "key=5000 shift=00"},   {"Left", "key=4B00 shift=00"},
        {"Right", "key=4D00 shift=00"},  {"S-Up", "key=4800 shift=03"},
        {"C-Left", "key=7300 shift=04"}, {"Home", "key=4700 shift=00"},
        {"End", "key=4F00 shift=00"},    {"PPage", "key=4900 shift=00"},
        {"NPage", "key=5100 shift=00"},  {"IC", "key=5200 shift=00"},
        {"DC", "key=5300 shift=00"},     {"C-a", "key=0001 shift=04"},
        {"x", "key=0078 shift=00"},      {"Escape", "key=011B shift=00"},
    };
    for (const KeyCase& k : keys) {
        // If the probe misses a key, events stays one ahead of its count and the keys after it
        // fail as well; look at the first failure.
        EXPECT_EQ(press(k.tmuxKey), k.decoded) << GetParam() << ": " << k.tmuxKey;
    }
}

TEST_P(Termprobe, LinuxConsoleAndMouseBytes) {
    startProbe(probeCommand());
    session.sendBytes("\x1b[[E"); // the Linux console's F5
    EXPECT_EQ(awaitEvent(), "key=3F00 shift=00");
    // SGR mouse report: button, column and row, with M for press and m for release. Columns and
    // rows count from 1, so 10;5 is x=9 y=4.
    session.sendBytes("\x1b[<0;10;5M");
    EXPECT_EQ(awaitEvent(), "down x=9 y=4 buttons=1 shift=00");
    // 32 added to the button number marks motion with the button held.
    session.sendBytes("\x1b[<32;12;6M");
    EXPECT_EQ(awaitEvent(), "move x=11 y=5 buttons=1 shift=00");
    session.sendBytes("\x1b[<0;12;6m");
    EXPECT_EQ(awaitEvent(), "up x=11 y=5 buttons=0 shift=00");
    // 64 marks the wheel, and 64 + 1 is one step down.
    session.sendBytes("\x1b[<65;1;1M");
    EXPECT_EQ(awaitEvent(), "wheeldown x=0 y=0 buttons=0 shift=00");
    // The two UTF-8 bytes must make one event, the sixth of this test.
    session.sendBytes("\xc3\xa9"); // é, typed: code page byte 82
    EXPECT_EQ(awaitEvent(), "key=0082 shift=00");
}

TEST_P(Termprobe, GlyphsAreTheCodePage) {
    startProbe(probeCommand());
    const std::u32string control = unicodetext::fromUtf8(cp437listing::controlGlyphs);
    std::string high;
    for (int b = 0x80; b < 0x100; ++b) {
        high.push_back(static_cast<char>(b));
    }
    const std::u32string upper = unicodetext::fromCp437(high);
    // The glyph expected for a byte. The control glyphs start at byte 1, hence b - 1, and the
    // upper half starts at byte 80.
    auto expectedGlyph = [&](int b) -> char32_t {
        if (b == 0) {
            return U' ';
        }
        if (b < 0x20) {
            return control[static_cast<size_t>(b - 1)];
        }
        if (b == 0x7F) {
            return unicodetext::fromUtf8(cp437listing::deleteGlyph)[0];
        }
        if (b < 0x80) {
            return static_cast<char32_t>(b);
        }
        return upper[static_cast<size_t>(b - 0x80)];
    };
    const auto rows = session.capture();
    // The grid takes rows 2 to 17, so 18 rows are needed before any of them is indexed.
    ASSERT_GE(rows.size(), 18u) << session.lastScreen();
    for (int r = 0; r < 16; ++r) {
        // Decoded to one element per character, so that the index is a screen column. Byte 41 is
        // r=4, c=1: row 6, column 4.
        std::u32string shown = unicodetext::fromUtf8(rows[static_cast<size_t>(2 + r)]);
        shown.resize(19, U' '); // tmux leaves out blanks at the end of a row
        for (int c = 0; c < 16; ++c) {
            const int b = r * 16 + c;
            const char32_t got = shown[static_cast<size_t>(3 + c)];
            // U+00A0 (byte FF) may come back as a plain blank.
            if (b == 0xFF && got == U' ') {
                continue;
            }
            EXPECT_EQ(static_cast<uint32_t>(got), static_cast<uint32_t>(expectedGlyph(b)))
                << GetParam() << ": byte " << std::hex << b;
        }
    }
    EXPECT_NE(rows[2].find("╔════"), std::string::npos) << "the double frame";
    EXPECT_NE(rows[11].find("░░▒▒▓▓██▄▀▌▐ ◄─┘ Done"), std::string::npos) << rows[11];
}

TEST_P(Termprobe, AttributeGridColours) {
    startProbe(probeCommand());
    // Decides which branch below applies: with 8 colours the bright half has to be shown in
    // another way.
    const int colors = std::string(GetParam()) == "screen" ? 8 : 256;
    EXPECT_NE(session.row(0).find("colors=" + std::to_string(colors)), std::string::npos)
        << session.row(0);
    // PC attributes have blue in bit 0 and red in bit 2, ANSI colours the other way round: 1
    // becomes 4, 3 becomes 6, and bright 9 becomes 12.
    const int ansi[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
    const auto rows = TStyledScreen::parse(session.captureEscapes());
    ASSERT_GE(rows.size(), 18u);
    for (int bg = 0; bg < 16; ++bg) {
        const auto& cells = rows[static_cast<size_t>(2 + bg)];
        // 16 digits two columns apart from column 22 on: 22 + 32 = 54.
        ASSERT_GE(cells.size(), 54u) << "row " << 2 + bg;
        for (int fg = 0; fg < 16; ++fg) {
            const TStyledCell& cell = cells[static_cast<size_t>(22 + 2 * fg)];
            const std::string where = std::string(GetParam()) + ": attribute " +
                                      "0123456789ABCDEF"[bg] + "0123456789ABCDEF"[fg];
            // Stops at a wrong digit, since the colours of a shifted grid would be compared with
            // the wrong attributes.
            ASSERT_EQ(cell.ch, static_cast<char32_t>("0123456789ABCDEF"[fg])) << where;
            if (colors >= 16) {
                EXPECT_EQ(cell.fg, ansi[fg]) << where;
                EXPECT_EQ(cell.bg, ansi[bg]) << where;
                EXPECT_FALSE(cell.bold) << where;
            } else {
                // With 8 colours a bright foreground becomes bold and a bright background loses
                // its brightness. Attribute 9E: background 9 & 7 = 1 gives 4, foreground E & 7 = 6
                // gives 3, in bold.
                EXPECT_EQ(cell.fg, ansi[fg & 7]) << where;
                EXPECT_EQ(cell.bg, ansi[bg & 7]) << where;
                EXPECT_EQ(cell.bold, fg >= 8) << where;
            }
        }
    }
}

TEST_P(Termprobe, ResizeIsReported) {
    startProbe(probeCommand());
    ASSERT_TRUE(session.resize(100, 30));
    // Before awaitEvent(), which would otherwise look for the status line in row 24 and not in row
    // 29.
    height = 30;
    EXPECT_EQ(awaitEvent(), "resize 100x30");
    // Drawn again at the new size: the bottom row is the status line.
    EXPECT_NE(session.row(29).find("resize 100x30"), std::string::npos);
    ASSERT_TRUE(session.resize(80, 25));
    height = 25;
    EXPECT_EQ(awaitEvent(), "resize 80x25");
}

TEST_P(Termprobe, ModesWhileRunning) {
    startProbe(probeCommand());
    EXPECT_EQ(session.format("#{alternate_on} #{mouse_sgr_flag} #{mouse_button_flag}"), "1 1 1");
    EXPECT_EQ(session.format("#{cursor_flag}"), "0") << "the cursor starts hidden";
    // press() returns only when the probe has counted the key, so the flag is asked for after the
    // key was handled.
    EXPECT_EQ(press("m"), "key=006D shift=00");
    EXPECT_EQ(session.format("#{mouse_any_flag}"), "0") << "mouse suspended";
    EXPECT_EQ(press("m"), "key=006D shift=00");
    EXPECT_EQ(session.format("#{mouse_any_flag}"), "1") << "mouse resumed";
    EXPECT_EQ(press("c"), "key=0063 shift=00");
    // Visible, at column 7 of row 22, both counted from 0.
    EXPECT_EQ(session.format("#{cursor_flag} #{cursor_x} #{cursor_y}"), "1 7 22");
}

// The probe runs from a shell that notes the terminal settings before and after it and its
// exit status, so that the restore can be checked from outside.
class TermprobeEnding : public Termprobe {
protected:
    void SetUp() override {
        Termprobe::SetUp();
        // A skip in the base class returns only from its own SetUp(), so it has to be asked for
        // here.
        if (IsSkipped()) {
            return;
        }
        // An array and not a pointer to a literal: mkdtemp writes the chosen name into it.
        char pattern[] = "/tmp/vp-termprobe-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        // TearDown() runs even after a skipped or failed SetUp(), when dir is still empty.
        if (!dir.empty()) {
            std::filesystem::remove_all(dir);
        }
    }

    void startWrapped() {
        // The order matters: $? must be read straight after the probe, and probe-finished comes
        // last, so both files are complete once it shows. cat then keeps the window open for the
        // questions about its modes.
        startProbe("stty -g > " + dir + "/before; " + probeCommand() + "; echo $? > " + dir +
                   "/rc; stty -g > " + dir + "/after; echo probe-finished; exec cat");
    }

    // A file that cannot be opened reads as empty text.
    std::string file(const char* name) {
        std::ifstream in(dir + "/" + name);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    void expectRestored(const char* rc) {
        ASSERT_TRUE(session.waitForText("probe-finished")) << session.lastScreen();
        EXPECT_EQ(file("rc"), std::string(rc) + "\n");
        // Without this, two missing files would compare as equal settings.
        EXPECT_FALSE(file("before").empty());
        EXPECT_EQ(file("after"), file("before")) << "terminal settings as the shell had them";
        EXPECT_EQ(session.format("#{alternate_on} #{mouse_any_flag} #{cursor_flag} "
                                 "#{keypad_cursor_flag}"),
                  "0 0 1 0")
            << "normal screen, mouse off, cursor on, normal cursor keys";
    }

    std::string dir;
};

TEST_P(TermprobeEnding, QuitRestoresTheTerminal) {
    startWrapped();
    press("c"); // the cursor visible, as a program leaves it
    // Not press(): the probe ends on this key, so there is no status row left to wait for.
    session.sendKeys({"q"});
    expectRestored("0");
}

TEST_P(TermprobeEnding, F10EndsToo) {
    startWrapped();
    session.sendKeys({"F10"});
    expectRestored("0");
}

TEST_P(TermprobeEnding, SigtermRestoresTheTerminal) {
    startWrapped();
    const int pid = probePid();
    // Also keeps -1 away from kill(), where it would mean every process we may signal.
    ASSERT_GT(pid, 0) << session.lastScreen();
    ASSERT_EQ(kill(pid, SIGTERM), 0);
    expectRestored("143"); // 128 + SIGTERM: the signal still ends the program
}

INSTANTIATE_TEST_SUITE_P(Terms, Termprobe,
                         testing::Values("tmux-256color", "screen", "xterm-256color"),
                         TTextParam());
// A derived fixture is a suite of its own and does not take over the values given to Termprobe.
INSTANTIATE_TEST_SUITE_P(Terms, TermprobeEnding,
                         testing::Values("tmux-256color", "screen", "xterm-256color"),
                         TTextParam());

} // namespace
