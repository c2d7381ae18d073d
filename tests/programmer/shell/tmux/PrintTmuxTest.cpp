// Print Codeplug (Shift-F5) in the real programmer under tmux, as a new user would: the data
// sheet on a file, on a private CUPS queue, and the printer errors.
#include "tests/platform/terminal/tmux/TTmuxSession.h"
#include "tests/support/TPrivateCups.h"
#include "tools/instruments/TRunCopy.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

const std::string statusKeys =
    " F1 Help  F3 Read  F4 Program  F5 Menu  F7 Save  F8 Load  F9 Setup  F10 Exit";

std::string golden(const char* name) {
    std::ifstream in(std::string(VP_SHEET_GOLDEN_DIR) + "/" + name + ".prn", std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class PrintTmuxTest : public testing::Test {
protected:
    void SetUp() override {
        if (!TTmuxSession::available()) {
            GTEST_SKIP() << "tmux is not installed";
        }
        ASSERT_TRUE(run.ok()) << "no copy of the run directory";
    }

    // Starts the programmer with the environment words and goes to the bare desktop.
    void start(const std::string& environment) {
        session = std::make_unique<TTmuxSession>();
        ASSERT_TRUE(session->start(run.command("", "tmux-256color", "", environment)));
        ASSERT_TRUE(see("Copyright")) << session->lastScreen();
        key("Enter");
        ASSERT_TRUE(rowIs(24, statusKeys)) << session->lastScreen();
        key("M-f");
        key("n");
        ASSERT_TRUE(see(" Time and Date Options ")) << session->lastScreen();
    }
    void quit() {
        key("F10");
        ASSERT_TRUE(see(" Are you sure you wish to Quit? ")) << session->lastScreen();
        key("Enter");
        ASSERT_TRUE(see("exit=0")) << session->lastScreen();
    }
    // Shift-F5 and the notice of a sheet sent.
    void print() {
        key("S-F5");
        ASSERT_TRUE(see("Codeplug has been sent to the")) << session->lastScreen();
        key("Enter");
        ASSERT_TRUE(gone("Codeplug has been sent to the")) << session->lastScreen();
    }
    // Shift-F5 and the Error box of a failed print: Ok only, and the window ends with it.
    // `cause`: the rows of the line below the message, each as the box centres it.
    void printFails(const std::string& text, const std::vector<std::string>& cause = {}) {
        key("S-F5");
        ASSERT_TRUE(see(text)) << session->lastScreen();
        EXPECT_TRUE(onScreen(" Error ")) << session->lastScreen();
        EXPECT_TRUE(onScreen(" *** Printer Error *** "));
        EXPECT_FALSE(onScreen("Retry"));
        for (const std::string& row : cause) {
            EXPECT_TRUE(onScreen(row)) << session->lastScreen();
        }
        key("Enter");
        ASSERT_TRUE(gone(text)) << session->lastScreen();
        EXPECT_FALSE(onScreen("Pager Interface"));
        EXPECT_FALSE(onScreen("sent to the"));
    }

    bool see(const std::string& text) { return session->waitForText(text); }
    bool rowIs(int y, const std::string& text) { return session->waitForRow(y, text); }
    bool gone(const std::string& text) { return session->waitUntilGone(text); }
    bool onScreen(const std::string& text) { return session->shows(text); }
    void key(const std::string& name) { session->sendKeys({name}); }

    TRunCopy run;
    std::unique_ptr<TTmuxSession> session;
};

TEST_F(PrintTmuxTest, AllEightStandardOptionsPrintedOnAFileAreTheGoldenSheet) {
    const auto printed = run.path() / "lpt1.prn";
    start("VORPAGER_LPT1=" + printed.string());
    // Time and Date goes; Standard is on top with the focus on Memory Cleanup.
    key("M-F3");
    ASSERT_TRUE(gone(" Time and Date Options ")) << session->lastScreen();
    ASSERT_TRUE(rowIs(24, " F1 Help \u2502 Clear read and unlocked pages after the pager is "
                          "powered off"))
        << session->lastScreen();
    // Beep on Bad Data (the third) is marked in the default codeplug; the others are marked.
    for (const char* k : {"Space", "Down", "Space", "Down", "Down", "Space", "Down", "Space",
                          "Down", "Space", "Down", "Space", "Down", "Space"}) {
        key(k);
    }
    ASSERT_TRUE(see("[X] PRC Character Set")) << session->lastScreen();
    EXPECT_TRUE(onScreen("[X] Beep on Bad Data"));
    key("Enter"); // Ok
    ASSERT_TRUE(gone(" Standard Options ")) << session->lastScreen();
    print();
    EXPECT_EQ(run.read("lpt1.prn"), golden("standard-all"));
    const std::string sheet = run.read("lpt1.prn");
    EXPECT_NE(sheet.find("Beep on Bad Data /\r\r\n                   Invert Data"),
              std::string::npos);
    quit();
}

TEST_F(PrintTmuxTest, Lpt1OnThePrivateCupsQueueDeliversTheJob) {
    TPrivateCups cups;
    ASSERT_TRUE(cups.ready()) << cups.why();
    start("CUPS_SERVER=" + cups.socket());
    print();
    const std::string expected = golden("default");
    ASSERT_GT(expected.size(), 1000u);
    ASSERT_TRUE(cups.waitForJob(expected.size())) << "no job arrived";
    EXPECT_EQ(cups.printed(), expected);
    EXPECT_EQ(cups.titles(), "VORPAGER data sheet, pager 0000000000\n");
    quit();
}

TEST_F(PrintTmuxTest, Lpt2WithNothingConfiguredIsMessage30) {
    start("VORPAGER_LPT1=" + (run.path() / "lpt1.prn").string());
    // Setup General: the printer port LPT2.
    key("F9");
    ASSERT_TRUE(see(" Setup General ")) << session->lastScreen();
    key("M-r");
    key("Down");
    ASSERT_TRUE(see("(\u2022) LPT2")) << session->lastScreen();
    key("Enter");
    ASSERT_TRUE(gone(" Setup General ")) << session->lastScreen();
    printFails("Specified printer port is not");
    EXPECT_FALSE(run.exists("lpt1.prn"));
    quit();
}

// CUPS's own reason goes on a line of its own below the message, as a port failure's does.
TEST_F(PrintTmuxTest, ACupsServerThatCannotBeReachedIsMessage30WithLpstatsReason) {
    TPrivateCups cups;
    ASSERT_TRUE(cups.ready()) << cups.why();
    start("CUPS_SERVER=" + (cups.folder() / "nobody-listens.sock").string());
    printFails("Specified printer port is not", {" lpstat: scheduler is not running "});
    quit();
}

TEST_F(PrintTmuxTest, AQueueCupsDoesNotKnowIsMessage33WithLpsReason) {
    TPrivateCups cups;
    ASSERT_TRUE(cups.ready()) << cups.why();
    start("CUPS_SERVER=" + cups.socket() + " VORPAGER_LPT1=no-such-queue");
    printFails("An error has occurred at the",
               {" lp: Error - The printer or class ", " does not exist. "});
    quit();
}

TEST_F(PrintTmuxTest, ADeviceThatFailsDuringTheJobIsMessage33) {
    start("VORPAGER_LPT1=/dev/full");
    printFails("An error has occurred at the");
    quit();
}

} // namespace
