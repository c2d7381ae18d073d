// Load, Save and Delete Codeplug in the real programmer under tmux, from a copy of its run
// directory: the dialogs and their lists, an archive that an independent S-record reader
// takes, the round trip of a changed value, the confirmations and refusals, read-only files,
// and a typed mask that the next dialog and the next start keep.
#include "tests/platform/terminal/tmux/TTmuxSession.h"
#include "tools/instruments/TRunCopy.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

const std::string statusKeys =
    " F1 Help  F3 Read  F4 Program  F5 Menu  F7 Save  F8 Load  F9 Setup  F10 Exit";
const std::string nameHint =
    " F1 Help \u2502 Enter directory path and file-name or file-name mask (i.e. *.S19)";

bool haveSrecCat() {
    return std::system("command -v srec_cat >/dev/null 2>&1") == 0;
}

int lineCount(const std::string& text) {
    int n = 0;
    for (char c : text) {
        n += c == '\n';
    }
    return n;
}

class FileCommandsTmuxTest : public testing::Test {
protected:
    void SetUp() override {
        if (!TTmuxSession::available()) {
            GTEST_SKIP() << "tmux is not installed";
        }
        ASSERT_TRUE(run.ok()) << "no copy of the run directory";
        defaultCodeplug = run.read("Vorpager.ini");
        ASSERT_FALSE(defaultCodeplug.empty());
    }

    // Starts the programmer and goes past the About box to the bare desktop.
    // `shellFirst` runs in the pane's shell before it (a limit to set, say).
    void start(const std::string& shellFirst = "") {
        session = std::make_unique<TTmuxSession>();
        ASSERT_TRUE(session->start(shellFirst + run.command(""))) << "tmux new-session";
        ASSERT_TRUE(see("Copyright")) << session->lastScreen();
        key("Enter");
        ASSERT_TRUE(rowIs(24, statusKeys)) << session->lastScreen();
    }
    void quit() {
        key("F10");
        ASSERT_TRUE(see(" Are you sure you wish to Quit? ")) << session->lastScreen();
        key("Enter");
        ASSERT_TRUE(see("exit=0")) << session->lastScreen();
    }
    // New Codeplug: the four option windows, Time and Date on top.
    void newCodeplug() {
        key("M-f");
        key("n");
        ASSERT_TRUE(see(" Time and Date Options ")) << session->lastScreen();
    }
    // The dialog of `hotKey`, `name` typed over the mask and accepted.
    void choose(const std::string& hotKey, const std::string& title, const std::string& name) {
        key(hotKey);
        ASSERT_TRUE(see(title)) << session->lastScreen();
        ASSERT_TRUE(rowIs(24, nameHint)) << session->lastScreen();
        session->sendKeys({name});
        key("Enter");
        ASSERT_TRUE(gone(title)) << session->lastScreen();
    }

    bool see(const std::string& text) { return session->waitForText(text); }
    bool rowIs(int y, const std::string& text) { return session->waitForRow(y, text); }
    bool gone(const std::string& text) { return session->waitUntilGone(text); }
    bool onScreen(const std::string& text) { return session->shows(text); }
    void key(const std::string& name) { session->sendKeys({name}); }
    // Polls, with the session's deadline, until the programmer has written or removed a file:
    // archives are renamed into place whole, so one that exists is complete.
    bool fileAppears(const std::string& name) {
        return session->waitFor([&](const std::vector<std::string>&) { return run.exists(name); });
    }
    bool fileGoes(const std::string& name) {
        return session->waitFor([&](const std::vector<std::string>&) { return !run.exists(name); });
    }
    // The 256 bytes srec_cat makes of an archive in the run copy, or "" when it refuses it.
    std::string srecBinary(const std::string& name) {
        const std::string out = name + ".bin";
        const std::string command = "cd '" + run.path().string() + "' && srec_cat '" + name +
                                    "' -o '" + out + "' -binary 2>/dev/null";
        if (std::system(command.c_str()) != 0) {
            return {};
        }
        return run.read(out);
    }

    TRunCopy run;
    std::unique_ptr<TTmuxSession> session;
    std::string defaultCodeplug;
};

} // namespace

TEST_F(FileCommandsTmuxTest, F8OpensLoadCodeplugListingTheCpgFiles) {
    run.write("FIRST.CPG", defaultCodeplug);
    run.write("SECOND.CPG", defaultCodeplug);
    run.write("notes.txt", "not an archive\n");
    start();
    key("F8");
    ASSERT_TRUE(see("Load Codeplug")) << session->lastScreen();
    ASSERT_TRUE(see("FIRST.CPG")) << session->lastScreen();
    EXPECT_TRUE(onScreen("SECOND.CPG"));
    EXPECT_FALSE(onScreen("notes.txt"));
    EXPECT_FALSE(onScreen("vorpager.sys"));
    EXPECT_TRUE(onScreen(run.path().string() + "/*.CPG"));
    EXPECT_TRUE(rowIs(24, nameHint)) << session->lastScreen();
    key("Tab");
    EXPECT_TRUE(rowIs(24, " F1 Help \u2502 Type for incremental search: lower for files, upper "
                          "for directories"))
        << session->lastScreen();
    key("Escape");
    ASSERT_TRUE(gone("Load Codeplug"));
    EXPECT_TRUE(rowIs(24, statusKeys));
    quit();
}

TEST_F(FileCommandsTmuxTest, SaveWritesAnArchiveAnSRecordReaderTakesAndLoadBringsItBack) {
    if (!haveSrecCat()) {
        GTEST_SKIP() << "srec_cat (srecord) is not installed";
    }
    start();
    newCodeplug();
    // The default codeplug as it is: the same 256 bytes as the file it came from.
    choose("F7", "Save Codeplug", "PLAIN");
    ASSERT_TRUE(rowIs(24, " F1 Help \u2502 Enable time keeping, and the SET TIME and SET ALERT "
                          "menus in pager"))
        << session->lastScreen();
    ASSERT_TRUE(fileAppears("PLAIN.CPG"));
    const std::string plain = run.read("PLAIN.CPG");
    EXPECT_EQ(lineCount(plain), 18);
    const std::string plainBytes = srecBinary("PLAIN.CPG");
    EXPECT_EQ(plainBytes.size(), 256u);
    EXPECT_EQ(plainBytes, srecBinary("Vorpager.ini"));

    // Time off in the window, saved after the question about unsaved data.
    ASSERT_TRUE(see("[X] Enabled")) << session->lastScreen();
    key("Space");
    ASSERT_TRUE(see("[ ] Enabled")) << session->lastScreen();
    key("F7");
    ASSERT_TRUE(see("Save Codeplug")) << session->lastScreen();
    session->sendKeys({"CHANGED"});
    key("Enter");
    ASSERT_TRUE(see("Codeplug data on the desktop is not")) << session->lastScreen();
    key("Enter"); // Continue
    ASSERT_TRUE(gone("Codeplug data on the desktop")) << session->lastScreen();
    ASSERT_TRUE(fileAppears("CHANGED.CPG"));
    const std::string changedBytes = srecBinary("CHANGED.CPG");
    ASSERT_EQ(changedBytes.size(), 256u);
    EXPECT_EQ(lineCount(run.read("CHANGED.CPG")), 18);
    EXPECT_EQ(changedBytes[1] & 1, 0);
    EXPECT_NE(changedBytes, plainBytes);

    // The default again, then the saved archive: the windows show the change again.
    newCodeplug();
    ASSERT_TRUE(see("[X] Enabled")) << session->lastScreen();
    choose("F8", "Load Codeplug", "CHANGED.CPG");
    ASSERT_TRUE(see("[ ] Enabled")) << session->lastScreen();
    EXPECT_FALSE(onScreen("[X] Enabled"));
    // Saved again unchanged, it is the same file.
    choose("F7", "Save Codeplug", "AGAIN");
    ASSERT_TRUE(fileAppears("AGAIN.CPG"));
    EXPECT_EQ(run.read("AGAIN.CPG"), run.read("CHANGED.CPG"));
    quit();
}

TEST_F(FileCommandsTmuxTest, DeleteAsksRefusesANonArchiveAndDeletesAnArchive) {
    run.write("OLD.CPG", defaultCodeplug);
    run.write("notes.txt", "first line\n");
    start();
    choose("C-F8", "Delete File", "notes.txt");
    ASSERT_TRUE(see("Are you sure you wish to delete this")) << session->lastScreen();
    EXPECT_TRUE(onScreen("Continue"));
    EXPECT_TRUE(onScreen("Abort"));
    key("Enter");
    ASSERT_TRUE(see("Invalid record type found!")) << session->lastScreen();
    EXPECT_TRUE(onScreen("*** File I/O Error ***"));
    key("Enter");
    ASSERT_TRUE(gone("Invalid record type")) << session->lastScreen();
    EXPECT_EQ(run.read("notes.txt"), "first line\n");

    // Abort keeps the archive; Continue deletes it.
    choose("C-F8", "Delete File", "OLD");
    ASSERT_TRUE(see("Are you sure you wish to delete this")) << session->lastScreen();
    key("Tab");
    key("Enter");
    ASSERT_TRUE(gone("Are you sure")) << session->lastScreen();
    EXPECT_TRUE(run.exists("OLD.CPG"));
    choose("C-F8", "Delete File", "OLD");
    ASSERT_TRUE(see("Are you sure you wish to delete this")) << session->lastScreen();
    key("Enter");
    ASSERT_TRUE(gone("Are you sure")) << session->lastScreen();
    ASSERT_TRUE(rowIs(24, statusKeys)) << session->lastScreen();
    EXPECT_TRUE(fileGoes("OLD.CPG"));
    quit();
}

TEST_F(FileCommandsTmuxTest, SavingOverAReadOnlyFileShowsMessage12AndLeavesIt) {
    run.write("KEEP.CPG", defaultCodeplug + "S5030000FC\n"); // differs from what Save writes
    ASSERT_EQ(::chmod((run.path() / "KEEP.CPG").c_str(), 0444), 0);
    start();
    newCodeplug();
    choose("F7", "Save Codeplug", "KEEP");
    ASSERT_TRUE(see("File is archived as read-only!")) << session->lastScreen();
    EXPECT_TRUE(onScreen("*** File I/O Error ***"));
    key("Enter");
    ASSERT_TRUE(gone("read-only")) << session->lastScreen();
    EXPECT_EQ(run.read("KEEP.CPG"), defaultCodeplug + "S5030000FC\n");
    quit();
}

// Under a file-size limit nothing can be written: Save reports it as for a full disk, leaves
// no temporary file, and the program and its desktop codeplug go on.
TEST_F(FileCommandsTmuxTest, SaveUnderAFileSizeLimitOfZeroIsAnErrorAndTheProgramGoesOn) {
    start("ulimit -f 0; ");
    newCodeplug();
    choose("F7", "Save Codeplug", "LIMITED");
    ASSERT_TRUE(see(" File could not be opened! ")) << session->lastScreen();
    key("Enter");
    ASSERT_TRUE(gone("File could not be opened")) << session->lastScreen();
    EXPECT_TRUE(onScreen(" Time and Date Options "));
    EXPECT_FALSE(run.exists("LIMITED.CPG"));
    for (const auto& entry : std::filesystem::directory_iterator(run.path())) {
        EXPECT_NE(entry.path().filename().string().rfind(".vorpager-save.", 0), 0u) << entry.path();
    }
    quit();
}

TEST_F(FileCommandsTmuxTest, ATypedMaskIsKeptForTheNextDialogAndTheNextStart) {
    run.write("ARCHIVE.S19", defaultCodeplug);
    run.write("OTHER.CPG", defaultCodeplug);
    start();
    key("F8");
    ASSERT_TRUE(see("OTHER.CPG")) << session->lastScreen();
    session->sendKeys({"*.S19"});
    key("Enter");
    ASSERT_TRUE(see("ARCHIVE.S19")) << session->lastScreen();
    ASSERT_TRUE(gone("OTHER.CPG")) << session->lastScreen();
    key("Enter"); // the list's first file
    ASSERT_TRUE(see(" Time and Date Options ")) << session->lastScreen();
    key("F8");
    ASSERT_TRUE(see("Load Codeplug")) << session->lastScreen();
    EXPECT_TRUE(see("*.S19"));
    EXPECT_TRUE(see("ARCHIVE.S19"));
    EXPECT_FALSE(onScreen("OTHER.CPG"));
    key("Escape");
    ASSERT_TRUE(gone("Load Codeplug"));
    quit();

    const std::string cfg = run.read("Vorpager.cfg");
    EXPECT_EQ(cfg.substr(0, 12), "0\n0\n1\n*.S19\n");

    start();
    key("F8");
    ASSERT_TRUE(see("Load Codeplug")) << session->lastScreen();
    EXPECT_TRUE(see(run.path().string() + "/*.S19")) << session->lastScreen();
    EXPECT_TRUE(onScreen("ARCHIVE.S19"));
    EXPECT_FALSE(onScreen("OTHER.CPG"));
    key("Escape");
    ASSERT_TRUE(gone("Load Codeplug"));
    quit();
}
