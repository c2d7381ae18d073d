// The real programmer in a real terminal (tmux, 80 x 25), as a new user meets it: the start-up
// boxes, the desktop, the menus with their hints, Exit, the configuration it leaves, the
// command line, a damaged configuration, a small terminal, and no terminal at all.
#include "tests/platform/terminal/tmux/TStyledScreen.h"
#include "tests/platform/terminal/tmux/TTmuxSession.h"
#include "tools/instruments/TRunCopy.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <regex>
#include <string>
#include <vector>

extern char** environ;

namespace {

const std::string title = std::string(23, ' ') + "VORELLA Pager Programming Software";
const std::string statusKeys =
    " F1 Help  F3 Read  F4 Program  F5 Menu  F7 Save  F8 Load  F9 Setup  F10 Exit";

std::string trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ') {
        s.pop_back();
    }
    return s;
}

class ProgrammerTmuxTest : public testing::Test {
protected:
    void SetUp() override {
        if (!TTmuxSession::available()) {
            GTEST_SKIP() << "tmux is not installed";
        }
        ASSERT_TRUE(run.ok()) << "no copy of the run directory";
    }

    void start(const std::string& arguments = "", int width = 80, int height = 25) {
        ASSERT_TRUE(session.start(run.command(arguments), width, height)) << "tmux new-session";
    }
    bool see(const std::string& text) { return session.waitForText(text); }
    bool rowIs(int y, const std::string& text) { return session.waitForRow(y, text); }
    // Waits until the text has gone from the screen.
    bool gone(const std::string& text) { return session.waitUntilGone(text); }
    void key(const std::string& name) { session.sendKeys({name}); }
    // Past the About box to the bare desktop.
    void toDesktop() {
        ASSERT_TRUE(see("Copyright")) << session.lastScreen();
        key("Enter");
        ASSERT_TRUE(rowIs(24, statusKeys)) << session.lastScreen();
    }
    void quit() {
        key("F10");
        ASSERT_TRUE(see(" Are you sure you wish to Quit? ")) << session.lastScreen();
        key("Enter");
        ASSERT_TRUE(see("exit=0")) << session.lastScreen();
    }

    TRunCopy run;
    TTmuxSession session;
};

} // namespace

TEST_F(ProgrammerTmuxTest, StartsShowsItsDesktopAndMenusAndQuitsWhenAsked) {
    start();
    // The help file is beside the program: the About box is the only start-up box.
    ASSERT_TRUE(see("Copyright (c) TELVANE")) << session.lastScreen();
    EXPECT_EQ(session.lastScreen().find("Help Disabled"), std::string::npos);
    EXPECT_NE(session.row(5).find(" Information "), std::string::npos) << session.lastScreen();
    key("Enter");

    ASSERT_TRUE(rowIs(24, statusKeys)) << session.lastScreen();
    EXPECT_EQ(trimmed(session.row(0)), title);
    const std::string menuRow = session.row(1);
    EXPECT_EQ(menuRow.substr(0, 38), "  File  Options  Read/Program  Windows");
    EXPECT_TRUE(
        std::regex_match(menuRow.substr(70, 9), std::regex("[ 1][0-9]:[0-5][0-9]:[0-6][0-9][AP]")))
        << menuRow;

    key("F5");
    ASSERT_TRUE(rowIs(24, " F1 Help \u2502 File retrieval, archival and configuration setup"))
        << session.lastScreen();
    key("Down");
    ASSERT_TRUE(rowIs(24, " F1 Help \u2502 Create a default pager personality"));
    key("Down");
    ASSERT_TRUE(rowIs(24, " F1 Help \u2502 Load a pager personality archive from disk"))
        << session.lastScreen();

    // Save and Print are drawn disabled (dark grey), Load is not.
    const auto cells = TStyledScreen::parse(session.captureEscapes());
    ASSERT_GT(cells.size(), 6u);
    EXPECT_EQ(cells[4][3].ch, U'L');
    EXPECT_EQ(cells[4][4].fg, 0);
    EXPECT_EQ(cells[5][3].ch, U'S');
    EXPECT_EQ(cells[5][4].fg, 8);
    EXPECT_EQ(cells[6][4].fg, 8);
    key("Right"); // Options: every window entry disabled, All not
    ASSERT_TRUE(rowIs(24, " F1 Help \u2502 Open all option windows on the desktop (excluding "
                          "Terminal)"));
    const auto options = TStyledScreen::parse(session.captureEscapes());
    EXPECT_EQ(options[3][10].fg, 0);  // All
    EXPECT_EQ(options[5][10].fg, 8);  // ZYRA(tm) Address
    EXPECT_EQ(options[10][10].fg, 8); // ZYRA(tm) Terminal
    key("Right");
    ASSERT_TRUE(see("Program Pager Sequential"));
    const auto program = TStyledScreen::parse(session.captureEscapes());
    EXPECT_EQ(program[3][19].fg, 0); // Read Pager
    EXPECT_EQ(program[4][19].fg, 8); // Program Pager Single
    key("Escape");
    key("Escape");
    ASSERT_TRUE(gone("Program Pager Sequential"));

    // No keeps it running; Yes ends it with 0.
    key("F10");
    ASSERT_TRUE(see(" Are you sure you wish to Quit? ")) << session.lastScreen();
    key("Tab");
    key("Enter");
    ASSERT_TRUE(gone("Are you sure")) << session.lastScreen();
    ASSERT_TRUE(rowIs(24, statusKeys));
    quit();

    // Port, printer, sound, mask, an empty password line, then the three palettes.
    const std::string head = "0\n0\n1\n*.CPG\n\n";
    const std::string cfg = run.read("Vorpager.cfg");
    EXPECT_EQ(cfg.substr(0, head.size()), head);
    ASSERT_EQ(cfg.size(), head.size() + 3 * 108u);
    for (size_t at = head.size(); at < cfg.size(); at += 108) {
        EXPECT_EQ(static_cast<unsigned char>(cfg[at]), 106u);
        EXPECT_EQ(cfg[at + 107], '\n');
    }
    EXPECT_EQ(static_cast<unsigned char>(cfg[head.size() + 8]), 0x1Fu); // colour "Title Bar"
}

TEST_F(ProgrammerTmuxTest, AnInvalidArgumentIsReportedOnce) {
    start("/F x");
    ASSERT_TRUE(see("*** Invalid Argument(s) ***")) << session.lastScreen();
    EXPECT_TRUE(see("One or more of the arguments passed"));
    key("Enter");
    ASSERT_TRUE(see("Copyright")) << session.lastScreen();
    EXPECT_TRUE(gone("Invalid Argument(s)"));
    key("Enter");
    ASSERT_TRUE(rowIs(24, statusKeys)) << session.lastScreen();
    EXPECT_EQ(session.lastScreen().find("Invalid Argument"), std::string::npos);
    quit();
}

TEST_F(ProgrammerTmuxTest, AConfigurationOfRandomBytesStillStarts) {
    std::mt19937 random(7);
    std::string noise(2000, '\0');
    for (char& c : noise) {
        c = static_cast<char>(random() & 0xFF);
    }
    run.write("Vorpager.cfg", noise);
    start();
    toDesktop();
    EXPECT_EQ(trimmed(session.row(0)), title);
    quit();
    // Written again in full: the palettes end it.
    const std::string cfg = run.read("Vorpager.cfg");
    ASSERT_GT(cfg.size(), 3 * 108u);
    for (size_t at = cfg.size() - 3 * 108; at < cfg.size(); at += 108) {
        EXPECT_EQ(static_cast<unsigned char>(cfg[at]), 106u);
    }
}

TEST_F(ProgrammerTmuxTest, ASmallTerminalIsToldToGrowAndThenShowsTheProgram) {
    start("", 60, 20);
    ASSERT_TRUE(see("Please enlarge the terminal to at least 80 x 25")) << session.lastScreen();
    ASSERT_TRUE(session.resize(80, 25));
    ASSERT_TRUE(see("Copyright")) << session.lastScreen();
    EXPECT_TRUE(gone("Please enlarge"));
    toDesktop();
    quit();
}

// A running program taken to 9,000 columns draws every full-width row to its end and goes
// on running; back at 80 x 25 it quits as usual.
TEST_F(ProgrammerTmuxTest, AResizeToNineThousandColumnsKeepsItRunning) {
    start();
    toDesktop();
    ASSERT_TRUE(session.resize(9000, 30));
    ASSERT_TRUE(rowIs(29, statusKeys)) << session.lastScreen().substr(0, 2000);
    const std::vector<std::string> rows = session.capture();
    ASSERT_GE(rows.size(), 30u);
    // The desktop's pattern reaches the last column (tmux gives each cell its UTF-8 bytes).
    const std::string pattern = "\u2591";
    EXPECT_GE(rows[2].size(), 9000 * pattern.size());
    EXPECT_EQ(rows[2].substr(rows[2].size() - pattern.size()), pattern);
    EXPECT_EQ(rows[28].substr(rows[28].size() - pattern.size()), pattern);
    EXPECT_TRUE(std::regex_match(rows[1].substr(rows[1].size() - 9),
                                 std::regex("[ 1][0-9]:[0-5][0-9]:[0-6][0-9][AP]")))
        << rows[1].substr(rows[1].size() - 20);
    ASSERT_TRUE(session.resize(80, 25));
    ASSERT_TRUE(rowIs(24, statusKeys)) << session.lastScreen();
    quit();
}

TEST_F(ProgrammerTmuxTest, AnUnknownTerminalTypeEndsWithAnErrorAndTouchesNoFile) {
    ASSERT_TRUE(session.start(run.command("", "vp-no-such-terminal", "2>stderr.txt")));
    ASSERT_TRUE(see("exit=")) << session.lastScreen();
    EXPECT_TRUE(see("exit=1")) << session.lastScreen();
    const std::string error = run.read("stderr.txt");
    EXPECT_EQ(error, "vorpager: unknown terminal type \"vp-no-such-terminal\" (no terminfo "
                     "entry)\n");
    EXPECT_FALSE(run.exists("Vorpager.cfg"));
}

// Without a controlling terminal (a new session, nothing but pipes and /dev/null).
TEST(ProgrammerWithoutTerminalTest, EndsWithAnErrorAndTouchesNoFile) {
    TRunCopy run;
    ASSERT_TRUE(run.ok());
    int errPipe[2];
    ASSERT_EQ(pipe2(errPipe, O_CLOEXEC), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);
    posix_spawn_file_actions_addchdir_np(&actions, run.path().c_str());
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    const std::string program = (run.path() / "vorpager").string();
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, program.c_str(), &actions, &attributes, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(errPipe[1]);
    ASSERT_EQ(rc, 0);
    std::string error;
    char buffer[512];
    ssize_t n;
    while ((n = ::read(errPipe[0], buffer, sizeof buffer)) > 0) {
        error.append(buffer, static_cast<size_t>(n));
    }
    ::close(errPipe[0]);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 0);
    EXPECT_EQ(error.rfind("vorpager: ", 0), 0u) << error;
    EXPECT_EQ(error.find('\n'), error.size() - 1) << "one line: " << error;
    EXPECT_FALSE(run.exists("Vorpager.cfg"));
}
