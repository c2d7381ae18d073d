// Help in the real programmer under tmux, 80 x 25, with the help file the build made beside
// it, as a new user meets it: the start without a help-disabled box, F1 on the desktop, on
// File, Load and on Code B of the Address window, F1 inside the help window, scrolling to
// the end of a topic and sideways along its widest line, Esc. The topics are compared with
// their sources in data/help; and without the help file help stays off.
#include "tests/platform/terminal/tmux/TTmuxSession.h"
#include "tests/programmer/options/tmux/TScreenText.h"
#include "tools/instruments/TRunCopy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string statusKeys =
    " F1 Help  F3 Read  F4 Program  F5 Menu  F7 Save  F8 Load  F9 Setup  F10 Exit";
const std::string scrollHint = "\u2502 \u2191\u2193\u2190\u2192 Move single  "
                               "Page-Up/Page-Down Scroll";

// The help window's text area: 64 columns by 14 rows from (8, 5).
constexpr int textX = 8;
constexpr int textY = 5;
constexpr int textWidth = 64;
constexpr int textRows = 14;

// The lines of the source of a help context in data/help.
std::vector<std::string> topicLines(int context) {
    char prefix[8];
    std::snprintf(prefix, sizeof prefix, "%04d-", context);
    for (const auto& entry : fs::directory_iterator(VORPAGER_HELP_SOURCES)) {
        if (entry.path().filename().string().rfind(prefix, 0) == 0) {
            std::ifstream in(entry.path());
            std::vector<std::string> lines;
            for (std::string line; std::getline(in, line);) {
                lines.push_back(line);
            }
            return lines;
        }
    }
    return {};
}

// What a text area row shows of a line scrolled by `column` columns.
std::string shown(const std::string& line, int column) {
    std::string part = static_cast<int>(line.size()) > column ? line.substr(column) : "";
    part.resize(textWidth, ' ');
    return part;
}

class HelpTmuxTest : public testing::Test {
protected:
    void SetUp() override {
        if (!TTmuxSession::available()) {
            GTEST_SKIP() << "tmux is not installed";
        }
        ASSERT_TRUE(run.ok()) << "no copy of the run directory";
        ASSERT_TRUE(run.exists("Vorpager.hlp")) << "the build made no help file";
    }

    void start() { ASSERT_TRUE(session.start(run.command(""))) << "tmux new-session"; }
    void key(const std::string& name) { session.sendKeys({name}); }
    bool waitScreen(const std::function<bool(const TScreenText&)>& condition) {
        return session.waitFor(
            [&](const std::vector<std::string>& rows) { return condition(TScreenText(rows)); });
    }
    bool see(const std::string& text) { return session.waitForText(text); }
    bool rowIs(int y, const std::string& text) { return session.waitForRow(y, text); }
    // The help window shows the line at text row r, scrolled by `column` columns.
    bool showsLine(int r, const std::string& line, int column = 0) {
        return waitScreen([&](const TScreenText& s) {
            return s.text(textX, textY + r, textWidth) == shown(line, column);
        });
    }
    std::string screen() { return TScreenText(session.capture()).dump(); }
    // Whether the screen shows the text now, without waiting for it.
    bool showsNow(const std::string& text) { return session.shows(text); }

    TRunCopy run;
    TTmuxSession session;
};

} // namespace

TEST_F(HelpTmuxTest, F1ShowsTheTopicOfWhatIsHighlightedAndEscClosesIt) {
    const std::vector<std::string> general = topicLines(0);
    const std::vector<std::string> load = topicLines(1007);
    const std::vector<std::string> codeB = topicLines(3058);
    ASSERT_GE(general.size(), 30u);
    ASSERT_FALSE(load.empty());
    ASSERT_GE(codeB.size(), 30u) << "the Code B topic is the one scrolled to its end";

    start();
    // The help file is there: the About box is the first box.
    ASSERT_TRUE(see("Copyright")) << screen();
    EXPECT_FALSE(showsNow("Help Disabled"));
    key("Enter");
    ASSERT_TRUE(rowIs(24, statusKeys)) << screen();

    // The empty desktop: the general topic, and only Esc on the status line.
    key("F1");
    ASSERT_TRUE(showsLine(0, general[0])) << screen();
    EXPECT_TRUE(showsLine(1, general[1]));
    EXPECT_TRUE(rowIs(24, " Esc Close Help " + scrollHint)) << screen();
    key("Escape");
    ASSERT_TRUE(rowIs(24, statusKeys)) << screen();

    // File, Load: context 1007, topic 11; F1 in the window goes to the general topic.
    key("M-f");
    key("Down");
    ASSERT_TRUE(see("Load a pager personality archive from disk")) << screen();
    key("F1");
    ASSERT_TRUE(showsLine(0, load[0])) << screen();
    EXPECT_TRUE(rowIs(24, " F1 General Help  Esc Close Help " + scrollHint)) << screen();
    key("F1");
    ASSERT_TRUE(showsLine(0, general[0])) << screen();
    EXPECT_TRUE(rowIs(24, " Esc Close Help " + scrollHint)) << screen();
    key("Escape");
    ASSERT_TRUE(rowIs(24, " F1 Help \u2502 Load a pager personality archive from disk"))
        << screen();
    key("Escape");
    key("Escape");
    ASSERT_TRUE(rowIs(24, statusKeys)) << screen();

    // Code B of the Address window: New Codeplug, the three windows in front of Address
    // closed, Second Address on.
    key("M-f");
    key("n");
    ASSERT_TRUE(see("Time and Date Options")) << screen();
    for (const char* title : {"Time and Date Options", "Standard Options", "Alert Options"}) {
        key("M-F3");
        ASSERT_TRUE(waitScreen([&](const TScreenText& s) { return !s.contains(title); }))
            << title << "\n"
            << screen();
    }
    key("M-c");
    key("Space");
    key("M-b");
    ASSERT_TRUE(see("Enter the pager Code B (Numeric - see HELP for valid ranges)")) << screen();
    key("F1");
    ASSERT_TRUE(showsLine(0, codeB[0])) << screen();
    EXPECT_TRUE(see("002101249 to 999999999")) << "the valid range of a Code B\n" << screen();

    // Scrolled page by page to its last line.
    const int last = static_cast<int>(codeB.size()) - 1;
    for (int i = 0; i < (last + 12) / 13; ++i) {
        key("NPage");
    }
    ASSERT_TRUE(showsLine(textRows - 1, codeB[static_cast<size_t>(last)])) << screen();
    EXPECT_TRUE(showsLine(0, codeB[static_cast<size_t>(last - textRows + 1)]));
    key("NPage");
    EXPECT_TRUE(showsLine(textRows - 1, codeB[static_cast<size_t>(last)])) << screen();

    key("Escape");
    ASSERT_TRUE(see("Enter the pager Code B (Numeric - see HELP for valid ranges)")) << screen();
    EXPECT_FALSE(showsNow(codeB[0]));
}

TEST_F(HelpTmuxTest, ALineOf74CharactersScrollsBy11Columns) {
    const std::vector<std::string> general = topicLines(0);
    int wide = -1;
    for (size_t i = 0; i < general.size() && wide < 0; ++i) {
        if (general[i].size() == 74) {
            wide = static_cast<int>(i);
        }
    }
    ASSERT_GE(wide, 0) << "the general topic has a line of 74 characters";

    start();
    ASSERT_TRUE(see("Copyright")) << screen();
    key("Enter");
    ASSERT_TRUE(rowIs(24, statusKeys)) << screen();
    key("F1");
    ASSERT_TRUE(showsLine(0, general[0])) << screen();
    // Pages of 13 lines until the wide line is in view.
    const int lastTop = static_cast<int>(general.size()) - textRows;
    int top = 0;
    while (wide >= top + textRows) {
        key("NPage");
        top = std::min(top + 13, lastTop);
    }
    ASSERT_TRUE(showsLine(wide - top, general[static_cast<size_t>(wide)])) << screen();
    key("Right");
    ASSERT_TRUE(showsLine(wide - top, general[static_cast<size_t>(wide)], 1)) << screen();
    key("End");
    ASSERT_TRUE(showsLine(wide - top, general[static_cast<size_t>(wide)], 11)) << screen();
    key("Right");
    EXPECT_TRUE(showsLine(wide - top, general[static_cast<size_t>(wide)], 11)) << screen();
    key("Home");
    EXPECT_TRUE(showsLine(wide - top, general[static_cast<size_t>(wide)])) << screen();
    key("Escape");
    ASSERT_TRUE(rowIs(24, statusKeys)) << screen();
}

TEST_F(HelpTmuxTest, WithoutTheHelpFileTheStartSaysSoAndF1DoesNothing) {
    std::error_code error;
    fs::remove(run.path() / "Vorpager.hlp", error);
    start();
    ASSERT_TRUE(see("*** Help Disabled ***")) << screen();
    EXPECT_TRUE(see("Help file was not found!"));
    key("Enter");
    ASSERT_TRUE(see("Copyright")) << screen();
    key("Enter");
    ASSERT_TRUE(rowIs(24, statusKeys)) << screen();
    key("F1");
    // The keys are taken in order: once the Windows menu is open, F1 has been and gone.
    key("M-w");
    ASSERT_TRUE(see("Move/Resize")) << screen();
    EXPECT_FALSE(showsNow(topicLines(0).at(0))) << screen();
    key("Escape");
    ASSERT_TRUE(rowIs(24, statusKeys)) << screen();
}
