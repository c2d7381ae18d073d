/*
 * Drives the programmer through a tmux session and judges it by the captured screen alone. start()
 * creates the session that the key, click and screen functions use, so it must run before them.
 * Input goes out without waiting for its effect; the checks then poll through waitScreen, which
 * hands each capture to a condition until it holds or the wait gives up. A failed check adds what
 * the screen shows to its message, taken from a new capture.
 */
#include "tests/programmer/options/tmux/TOptionsTmuxFixture.h"

#include <algorithm>

// Compared with the blanks at the end cut off on both sides; the leading blank counts.
const std::string TOptionsTmuxFixture::statusKeys =
    " F1 Help  F3 Read  F4 Program  F5 Menu  F7 Save  F8 Load  F9 Setup  F10 Exit";

namespace {

// The words of a text, one blank between each.
std::string words(const std::string& text) {
    // Starting as if after a blank, and adding a blank only once there is output, drops blanks at
    // both ends: "  a   b " becomes "a b".
    std::string out;
    bool blank = true;
    for (char c : text) {
        if (c == ' ') {
            blank = true;
            continue;
        }
        if (blank && !out.empty()) {
            out += ' ';
        }
        blank = false;
        out += c;
    }
    return out;
}

std::string trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ') {
        s.pop_back();
    }
    return s;
}

} // namespace

void TOptionsTmuxFixture::SetUp() {
    if (!TTmuxSession::available()) {
        GTEST_SKIP() << "tmux is not installed";
    }
    ASSERT_TRUE(run.ok()) << "no copy of the run directory";
}

void TOptionsTmuxFixture::start() {
    session = std::make_unique<TTmuxSession>();
    ASSERT_TRUE(session->start(run.command("", term))) << "tmux new-session";
    ASSERT_TRUE(see("Copyright"));
    key("Enter");
    ASSERT_TRUE(waitScreen([](const TScreenText& s) {
        return trimmed(s.row(24)) == trimmed(statusKeys);
    })) << screen().dump();
}

void TOptionsTmuxFixture::newCodeplug() {
    keys({"M-f", "n"});
    ASSERT_TRUE(onTop(timeDateWindow));
}

void TOptionsTmuxFixture::quit() {
    key("F10");
    // The question must be on the screen before Enter goes out, so that the key answers it and not
    // whatever had the focus before.
    ASSERT_TRUE(see(" Are you sure you wish to Quit? "));
    key("Enter");
    ASSERT_TRUE(see("exit=0"));
}

void TOptionsTmuxFixture::key(const std::string& tmuxName) {
    session->sendKeys({tmuxName});
}

void TOptionsTmuxFixture::keys(const std::vector<std::string>& tmuxNames) {
    session->sendKeys(tmuxNames);
}

void TOptionsTmuxFixture::typeText(const std::string& text) {
    session->sendLiteral(text);
}

void TOptionsTmuxFixture::click(int x, int y) {
    // SGR mouse reports: press and release of button 0, cells counted from 1.
    const std::string at = std::to_string(x + 1) + ";" + std::to_string(y + 1);
    // The final M marks the press and m the release. Cell (0, 0) is sent as 1;1 in both reports.
    session->sendBytes("\x1b[<0;" + at + "M\x1b[<0;" + at + "m");
}

void TOptionsTmuxFixture::click(const TWindowPlace& window, int x, int y) {
    click(window.x() + x, window.y() + y);
}

TScreenText TOptionsTmuxFixture::screen() {
    // One capture, taken at once: right for failure messages, but a check made on it could see a
    // half-drawn screen.
    return TScreenText(session->capture());
}

bool TOptionsTmuxFixture::waitScreen(const std::function<bool(const TScreenText&)>& condition) {
    return session->waitFor(
        [&](const std::vector<std::string>& rows) { return condition(TScreenText(rows)); });
}

testing::AssertionResult TOptionsTmuxFixture::shows(const TWindowPlace& window,
                                                    const std::vector<TCellText>& texts) {
    const auto holds = [&](const TScreenText& s, const TCellText& t) {
        return s.text(window.x() + t.x, window.y() + t.y, TScreenText::cells(t.text)) == t.text;
    };
    // All texts must hold in the same capture; texts that are right only at different moments do
    // not pass.
    if (waitScreen([&](const TScreenText& s) {
            return std::all_of(texts.begin(), texts.end(),
                               [&](const TCellText& t) { return holds(s, t); });
        })) {
        return testing::AssertionSuccess();
    }
    // This capture is later than the last one polled, so a text that arrived in between is not
    // listed as wrong.
    const TScreenText s = screen();
    auto failure = testing::AssertionFailure() << window.title << ":\n";
    for (const TCellText& t : texts) {
        if (!holds(s, t)) {
            failure << "  (" << t.x << "," << t.y << ") expected \"" << t.text << "\", shows \""
                    << s.text(window.x() + t.x, window.y() + t.y, 20) << "\"\n";
        }
    }
    return failure << s.dump();
}

testing::AssertionResult TOptionsTmuxFixture::blank(const TWindowPlace& window, int x, int y,
                                                    int width, int height) {
    if (waitScreen([&](const TScreenText& s) {
            return s.blank(window.x() + x, window.y() + y, width, height);
        })) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << window.title << ": (" << x << "," << y << ") " << width
                                       << " x " << height << " is not blank\n"
                                       << screen().dump();
}

testing::AssertionResult TOptionsTmuxFixture::hint(const std::string& text) {
    const std::string row = " F1 Help \u2502 " + text;
    // The whole row must match, so a hint with more text after the expected words fails. `text`
    // must not end in a blank, because the row has lost its own.
    if (waitScreen([&](const TScreenText& s) { return trimmed(s.row(24)) == row; })) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure()
           << "status line \"" << screen().row(24) << "\", expected \"" << row << "\"";
}

testing::AssertionResult TOptionsTmuxFixture::see(const std::string& text) {
    if (waitScreen([&](const TScreenText& s) { return s.contains(text); })) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "\"" << text << "\" not on the screen\n"
                                       << screen().dump();
}

testing::AssertionResult TOptionsTmuxFixture::gone(const std::string& text) {
    // Holds at once if the text has not appeared yet; to prove that something vanishes, wait for
    // it with see() first.
    if (waitScreen([&](const TScreenText& s) { return !s.contains(text); })) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "\"" << text << "\" still on the screen\n"
                                       << screen().dump();
}

testing::AssertionResult TOptionsTmuxFixture::onTop(const TWindowPlace& window) {
    const int w = window.width;
    const int h = window.height;
    // Leaves five columns on each side. With a width of 30 a title of 25 characters is cut to 20
    // and starts at column 5, right after the close icon in columns 0 to 4.
    const int titleLength = std::min(static_cast<int>(window.title.size()), w - 10);
    std::vector<TCellText> frame = {
        {0, 0, "\u2554\u2550[\u25A0]"},
        {w - 1, 0, "\u2557"},
        {0, h - 1, "\u255A"},
        {w - 1, h - 1, "\u255D"},
        {(w - titleLength) / 2, 0, window.title.substr(0, titleLength)}};
    // Both sides are checked on every row between the corners, so a window lying over any part of
    // the frame makes the check fail.
    for (int y = 1; y < h - 1; ++y) {
        frame.push_back({0, y, "\u2551"});
        frame.push_back({w - 1, y, "\u2551"});
    }
    return shows(window, frame);
}

testing::AssertionResult TOptionsTmuxFixture::messageBox(const std::string& title,
                                                         const std::string& body) {
    const std::string wanted = words(title + " " + body);
    const auto boxText = [](const TScreenText& s) {
        std::string text;
        // The box spans columns 19 to 60 and rows 7 to 17. Only rows 8 to 14 inside the frame are
        // read; rows 15 and 16 are left out of the comparison. The blank put before each row keeps
        // the last word of one line apart from the first of the next.
        for (int y = 8; y < 15; ++y) {
            text += " " + s.text(20, y, 40);
        }
        return words(text);
    };
    if (waitScreen([&](const TScreenText& s) {
            // Two opposite corners must stand in the same capture as the words, which ties the
            // text to a box of the expected size and place.
            return s.text(19, 7, 1) == "\u2554" && s.text(60, 17, 1) == "\u255D" &&
                   boxText(s) == wanted;
        })) {
        return testing::AssertionSuccess();
    }
    const TScreenText s = screen();
    return testing::AssertionFailure()
           << "message box \"" << boxText(s) << "\", expected \"" << wanted << "\"\n"
           << s.dump();
}
