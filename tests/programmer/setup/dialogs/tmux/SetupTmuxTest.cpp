// Setup General and Setup Color in the real programmer under tmux: a port and a password set
// and what they do at the lock and the next starts, the password removed again; a new title
// colour shown at once and at the next start, Reset back to the shipped palette, and Cancel
// touching nothing; a menu colour on the menu bar at once.
#include "programmer/setup/config/TConfigFileFormat.h"
#include "programmer/setup/config/TPasswordHash.h"
#include "tests/platform/terminal/tmux/TStyledScreen.h"
#include "tests/platform/terminal/tmux/TTmuxSession.h"
#include "tools/instruments/TRunCopy.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string statusKeys =
    " F1 Help  F3 Read  F4 Program  F5 Menu  F7 Save  F8 Load  F9 Setup  F10 Exit";
const std::string hint = " F1 Help \u2502 ";
const std::string passwordTitle = "\u2550 Password \u2550";
// The dialog's title, as the frame shows it.
const std::string generalTitle = " Setup General ";
const std::string colorTitle = " Setup Color ";
// ANSI colour numbers of the title line's background: blue as shipped, green once chosen.
constexpr int ansiBlue = 4;
constexpr int ansiGreen = 2;
// The menu bar's and the status line's background: light grey as shipped, brown once chosen.
constexpr int ansiLightGrey = 7;
constexpr int ansiBrown = 3;

std::string line(const std::string& bytes, int n) {
    std::size_t at = 0;
    for (int i = 1; i < n; ++i) {
        at = bytes.find('\n', at) + 1;
    }
    return bytes.substr(at, bytes.find('\n', at) - at);
}

// The three palettes: everything after the first five lines.
std::string palettesOf(const std::string& config) {
    std::size_t at = 0;
    for (int i = 0; i < 5; ++i) {
        at = config.find('\n', at) + 1;
    }
    return config.substr(at);
}

std::string fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class SetupTmuxTest : public testing::Test {
protected:
    void SetUp() override {
        if (!TTmuxSession::available()) {
            GTEST_SKIP() << "tmux is not installed";
        }
        ASSERT_TRUE(run.ok()) << "no copy of the run directory";
    }

    // COM1 left to its default device, COM2 on a USB adapter.
    void start() {
        session = std::make_unique<TTmuxSession>();
        ASSERT_TRUE(session->start(
            run.command("", "tmux-256color", "", "VORPAGER_COM1= VORPAGER_COM2=/dev/ttyUSB0")))
            << "tmux new-session";
    }
    bool see(const std::string& text) { return session->waitForText(text); }
    bool gone(const std::string& text) { return session->waitUntilGone(text); }
    bool rowIs(int y, const std::string& text) { return session->waitForRow(y, text); }
    // Every cell of the title line up to the end of its text has this background (tmux
    // leaves out the blanks at the end of a row).
    bool titleBackgroundIs(int ansi) {
        return session->waitForEscapes([&](const std::vector<std::string>& rows) {
            const auto cells = TStyledScreen::parse(rows);
            if (cells.empty() || cells[0].size() < 57) {
                return false;
            }
            for (const TStyledCell& cell : cells[0]) {
                if (cell.bg != ansi) {
                    return false;
                }
            }
            return true;
        });
    }
    // The first cells of the row (up to `count`, or as many as tmux gives) have this
    // background.
    bool rowBackgroundIs(int y, int count, int ansi) {
        return session->waitForEscapes([&](const std::vector<std::string>& rows) {
            const auto cells = TStyledScreen::parse(rows);
            if (static_cast<int>(cells.size()) <= y || static_cast<int>(cells[y].size()) < count) {
                return false;
            }
            for (int x = 0; x < count; ++x) {
                if (cells[y][x].bg != ansi) {
                    return false;
                }
            }
            return true;
        });
    }
    void keys(const std::vector<std::string>& names) { session->sendKeys(names); }
    void type(const std::string& text) { session->sendLiteral(text); }
    // Past the About box, the only start-up box with the help file there.
    void throughStartBoxes() {
        ASSERT_TRUE(see("Copyright")) << session->lastScreen();
        keys({"Enter"});
    }
    void toDesktop() {
        throughStartBoxes();
        ASSERT_TRUE(rowIs(24, statusKeys)) << session->lastScreen();
    }
    void quit() {
        keys({"F10"});
        ASSERT_TRUE(see(" Are you sure you wish to Quit? ")) << session->lastScreen();
        keys({"Enter"});
        ASSERT_TRUE(see("exit=0")) << session->lastScreen();
    }
    std::string config() const { return run.read("Vorpager.cfg"); }
    // No file under the run directory holds the text.
    ::testing::AssertionResult nowhereOnDisk(const std::string& text) const {
        for (const auto& entry : fs::recursive_directory_iterator(run.path())) {
            if (entry.is_regular_file() &&
                fileBytes(entry.path()).find(text) != std::string::npos) {
                return ::testing::AssertionFailure() << entry.path() << " holds " << text;
            }
        }
        return ::testing::AssertionSuccess();
    }
    timespec modified() const {
        struct stat st {};
        ::stat((run.path() / "Vorpager.cfg").c_str(), &st);
        return st.st_mtim;
    }

    TRunCopy run;
    std::unique_ptr<TTmuxSession> session;
};

} // namespace

TEST_F(SetupTmuxTest, APortAndAPasswordLockTheProgrammerUntilThePasswordIsRemoved) {
    start();
    toDesktop();
    keys({"F9"});
    ASSERT_TRUE(see(generalTitle)) << session->lastScreen();
    ASSERT_TRUE(
        rowIs(24, hint + "Activate RS232 communications port 1 for pager interface (/dev/ttyS0)"))
        << session->lastScreen();
    keys({"Down"});
    ASSERT_TRUE(rowIs(24, hint + "Activate RS232 communications port 2 for pager interface "
                                 "(ttyUSB0)"))
        << session->lastScreen();
    keys({"M-p"});
    ASSERT_TRUE(rowIs(24, hint + "Enter password protection for the programmer (up to 10 chars)"));
    type("TECH 1");
    keys({"Enter"});
    ASSERT_TRUE(gone(generalTitle)) << session->lastScreen();

    // Written at once, before the program ends.
    std::string cfg = config();
    EXPECT_EQ(line(cfg, 1), "1");
    EXPECT_TRUE(TPasswordHash::isUsable(line(cfg, 5))) << line(cfg, 5);
    EXPECT_TRUE(TPasswordHash::matches("TECH 1", line(cfg, 5)));
    EXPECT_TRUE(nowhereOnDisk("TECH 1"));
    EXPECT_TRUE(nowhereOnDisk("TECH"));

    // Locked: a wrong password and Esc bring the prompt back, only "TECH 1" opens it.
    keys({"S-F10"});
    ASSERT_TRUE(see(passwordTitle)) << session->lastScreen();
    type("TECH 2");
    keys({"Enter"});
    ASSERT_TRUE(see(passwordTitle));
    // Esc and a key right after it would be Alt and the key: the next prompt is awaited
    // (its line empty again) before typing.
    type("X");
    ASSERT_TRUE(see("\u2551   *")) << session->lastScreen();
    keys({"Escape"});
    ASSERT_TRUE(gone("\u2551   *")) << session->lastScreen();
    ASSERT_TRUE(see(passwordTitle));
    type("tech 1"); // upper-cased as typed
    keys({"Enter"});
    ASSERT_TRUE(gone(passwordTitle)) << session->lastScreen();
    ASSERT_TRUE(rowIs(24, statusKeys));
    quit();
    EXPECT_TRUE(nowhereOnDisk("TECH"));

    // The next start asks for it.
    start();
    throughStartBoxes();
    ASSERT_TRUE(see(passwordTitle)) << session->lastScreen();
    type("TECH 1");
    keys({"Enter"});
    ASSERT_TRUE(rowIs(24, statusKeys)) << session->lastScreen();

    // Cleared in Setup General: Lock Programmer is disabled.
    keys({"F9"});
    ASSERT_TRUE(see(generalTitle));
    keys({"M-p"});
    ASSERT_TRUE(see("******")) << session->lastScreen(); // the password typed at start
    keys({"DC"});                                        // Del takes the selected text
    ASSERT_TRUE(gone("******")) << session->lastScreen();
    keys({"Enter"});
    ASSERT_TRUE(gone(generalTitle));
    EXPECT_EQ(line(config(), 1), "1");
    EXPECT_EQ(line(config(), 5), "");
    keys({"S-F10"});
    keys({"F5", "Down"});
    ASSERT_TRUE(see("Lock Programmer")) << session->lastScreen(); // the File menu is open
    EXPECT_EQ(session->lastScreen().find(passwordTitle), std::string::npos);
    const auto cells = TStyledScreen::parse(session->captureEscapes());
    bool lockDrawn = false;
    for (const auto& row : cells) {
        std::u32string text;
        for (const TStyledCell& cell : row) {
            text += cell.ch;
        }
        const auto at = text.find(U"Lock Programmer");
        if (at != std::u32string::npos) {
            lockDrawn = true;
            EXPECT_EQ(row[at].fg, 8);     // drawn disabled (dark grey)
            EXPECT_EQ(row[at + 3].fg, 8); // its shortcut letter too
        }
    }
    EXPECT_TRUE(lockDrawn) << session->lastScreen();
    keys({"Escape", "Escape"});
    ASSERT_TRUE(gone("Lock Programmer"));
    quit();

    // And the next start asks nothing.
    start();
    toDesktop();
    EXPECT_EQ(session->lastScreen().find(passwordTitle), std::string::npos);
    quit();
}

TEST_F(SetupTmuxTest, ANewTitleBarColourShowsAtOnceAndAtTheNextStartAndResetBringsBackTheDefault) {
    const std::string shipped = palettesOf(TConfigFileFormat::format(TConfigRecord{}));
    start();
    toDesktop();
    ASSERT_TRUE(titleBackgroundIs(ansiBlue)) << session->lastScreen();
    keys({"S-F9"});
    ASSERT_TRUE(see(colorTitle)) << session->lastScreen();
    ASSERT_TRUE(rowIs(24, hint + "Choose general color group to modify"));
    keys({"Tab"}); // the items of "Desktop"
    ASSERT_TRUE(rowIs(24, hint + "Choose specific item in color group to modify"));
    keys({"Down"}); // "Title Bar"
    keys({"Tab", "Tab"});
    ASSERT_TRUE(rowIs(24, hint + "Set the background color for selected item"));
    keys({"Right"}); // blue to green
    keys({"Enter"});
    ASSERT_TRUE(gone(colorTitle)) << session->lastScreen();
    ASSERT_TRUE(titleBackgroundIs(ansiGreen)) << session->lastScreen();
    std::string changed = shipped;
    changed[1 + 7] = '\x2F'; // colour palette: count byte, then entry 8
    EXPECT_EQ(palettesOf(config()), changed);

    // Cancel after a change: neither the screen nor the file.
    const std::string before = config();
    const timespec stamp = modified();
    keys({"S-F9"});
    ASSERT_TRUE(see(colorTitle));
    keys({"Tab", "Down", "Tab", "Tab", "Right", "Escape"});
    ASSERT_TRUE(gone(colorTitle));
    ASSERT_TRUE(titleBackgroundIs(ansiGreen));
    EXPECT_EQ(config(), before);
    EXPECT_EQ(modified().tv_sec, stamp.tv_sec);
    EXPECT_EQ(modified().tv_nsec, stamp.tv_nsec);
    quit();

    start();
    toDesktop();
    ASSERT_TRUE(titleBackgroundIs(ansiGreen)) << session->lastScreen();
    keys({"S-F9"});
    ASSERT_TRUE(see(colorTitle));
    keys({"M-r"}); // Reset
    keys({"Enter"});
    ASSERT_TRUE(gone(colorTitle));
    ASSERT_TRUE(titleBackgroundIs(ansiBlue)) << session->lastScreen();
    EXPECT_EQ(palettesOf(config()), shipped);
    quit();
    EXPECT_EQ(palettesOf(config()), shipped);
}

// The menu bar and the status line take a new colour as soon as the dialog is gone, before any
// menu is opened, with the option windows of a new codeplug on the desktop.
TEST_F(SetupTmuxTest, ANewMenuColourShowsOnTheMenuBarAtOnce) {
    start();
    toDesktop();
    ASSERT_TRUE(rowBackgroundIs(1, 2, ansiLightGrey)) << session->lastScreen();
    ASSERT_TRUE(rowBackgroundIs(24, 1, ansiLightGrey)) << session->lastScreen();
    keys({"M-f", "n"});
    ASSERT_TRUE(see(" Time and Date Options ")) << session->lastScreen();
    keys({"S-F9"});
    ASSERT_TRUE(see(colorTitle)) << session->lastScreen();
    keys({"Down"}); // "Desktop Menus"
    keys({"Tab"});  // "Normal enabled"
    keys({"Tab", "Tab"});
    ASSERT_TRUE(rowIs(24, hint + "Set the background color for selected item"));
    keys({"Left"}); // light grey to brown
    keys({"Enter"});
    ASSERT_TRUE(gone(colorTitle)) << session->lastScreen();
    EXPECT_TRUE(rowBackgroundIs(1, 2, ansiBrown)) << "the menu bar";
    EXPECT_TRUE(rowBackgroundIs(24, 1, ansiBrown)) << "the status line";
    quit();
}
