// Reading and programming pagers with the real programmer in a real terminal (tmux, 80 x 25)
// against the pager simulator on COM1, as a new user would: F3 and the four windows, an edit
// programmed with F4 into another pager (the masked merge, the backup of what it held), a
// pager with a password, every fault the nest can have, and Shift-F4 counting on.
#include "platform/pc/TPseudoTerminal.h"
#include "programmer/archive/file/TArchiveFile.h"
#include "programmer/archive/file/TArchiveImage.h"
#include "programmer/codeplug/model/FieldIds.h"
#include "programmer/codeplug/model/TFieldList.h"
#include "programmer/pager/service/THardContact.h"
#include "programmer/pager/service/TMaskTable.h"
#include "tests/platform/terminal/tmux/TTmuxSession.h"
#include "tests/support/CodeplugFiles.h"
#include "tests/support/TSimulatedPager.h"
#include "tools/instruments/TRunCopy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <grp.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string statusKeys =
    " F1 Help  F3 Read  F4 Program  F5 Menu  F7 Save  F8 Load  F9 Setup  F10 Exit";

using namespace codeplugFiles;

class PagerTmuxTest : public testing::Test {
protected:
    void SetUp() override {
        if (!TTmuxSession::available()) {
            GTEST_SKIP() << "tmux is not installed";
        }
        ASSERT_TRUE(run.ok()) << "no copy of the run directory";
        TByteBuffer image(256, 0);
        TArchiveFile archive("MERIDOTEX");
        ASSERT_EQ(TArchiveImage::read(archive, run.path() / "Vorpager.ini", image), 0);
        defaultCodeplug = fromBuffer(image);
    }

    // A pager of its own: the default personality with another serial number and bits of
    // its own where programming keeps the pager's.
    Codeplug ownPager(char serialDigit) const {
        Codeplug codeplug = defaultCodeplug;
        std::fill_n(codeplug.begin() + 92, 10, serialDigit);
        codeplug[2] |= 0x80;
        codeplug[3] |= 0x10;
        codeplug[7] = 0x5A;
        codeplug[9] |= 0xC4;
        codeplug[200] = 0x11;
        return codeplug;
    }
    // The pager behind COM1 from now on: `codeplug`, in the given fault mode.
    void pagerInNest(const Codeplug& codeplug, const std::vector<std::string>& options = {}) {
        pager.stop();
        ASSERT_TRUE(pager.preset(codeplug));
        ASSERT_TRUE(pager.start(options)) << pager.error();
    }

    void start() {
        ASSERT_TRUE(session.start(
            run.command("", "tmux-256color", "", "VORPAGER_COM1=" + pager.link().string())))
            << "tmux new-session";
    }
    bool see(const std::string& text) { return session.waitForText(text); }
    // For what follows a transfer that runs into one of the protocol's long timeouts.
    bool seeLater(const std::string& text) {
        for (int i = 0; i < 3; ++i) {
            if (session.waitForText(text)) {
                return true;
            }
        }
        return false;
    }
    bool gone(const std::string& text) { return session.waitUntilGone(text); }
    void key(const std::string& name) { session.sendKeys({name}); }
    void toDesktop() {
        ASSERT_TRUE(see("Copyright")) << session.lastScreen();
        key("Enter");
        ASSERT_TRUE(see(statusKeys)) << session.lastScreen();
    }
    // File, New Codeplug.
    void newCodeplug() {
        key("F5");
        ASSERT_TRUE(see("File retrieval, archival")) << session.lastScreen();
        key("Down");
        ASSERT_TRUE(see("Create a default pager personality")) << session.lastScreen();
        key("Enter");
        ASSERT_TRUE(see("Time and Date Options")) << session.lastScreen();
    }
    // F6 from Time and Date, on top after New or Read, brings the Address window forward with
    // the inventory line focused.
    void toAddressWindow() {
        key("F6");
        ASSERT_TRUE(see("Enter a personalized pager identification")) << session.lastScreen();
    }
    void expectProgrammed() {
        ASSERT_TRUE(see("Codeplug Programmed Successfully!")) << session.lastScreen();
        key("Enter");
        ASSERT_TRUE(gone("Codeplug Programmed Successfully!")) << session.lastScreen();
    }
    std::vector<fs::path> backups() const {
        std::vector<fs::path> found;
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(run.path() / "backups", error)) {
            if (entry.path().extension() == ".cpg") { // not the programming log beside them
                found.push_back(entry.path());
            }
        }
        return found;
    }

    TRunCopy run;
    TTmuxSession session;
    TSimulatedPager pager{run.path()};
    Codeplug defaultCodeplug{};
};

} // namespace

TEST_F(PagerTmuxTest, F3ReadsThePagerIntoFourWindowsAndF4ProgramsAnEditIntoAnother) {
    Codeplug first = ownPager('1');
    std::copy_n("FIRST     ", 10, first.begin() + 82);
    pagerInNest(first);
    start();
    toDesktop();

    key("F3");
    ASSERT_TRUE(see("*** Reading Codeplug from Pager ***")) << session.lastScreen();
    ASSERT_TRUE(see("Codeplug has been Read!")) << session.lastScreen();
    key("Enter");
    ASSERT_TRUE(see("Time and Date Options")) << session.lastScreen();
    for (const char* title : {"ZYRA(tm) Address Options", "Alert Options", "Standard Options"}) {
        EXPECT_NE(session.lastScreen().find(title), std::string::npos) << title;
    }
    toAddressWindow();
    EXPECT_TRUE(see("1111111111")) << session.lastScreen(); // the pager's serial number
    EXPECT_TRUE(see("FIRST")) << session.lastScreen();

    // The edit, then another pager in the nest, and F4.
    key("BATCH 7");
    ASSERT_TRUE(see("BATCH 7")) << session.lastScreen();
    const Codeplug second = ownPager('2');
    pagerInNest(second);
    key("F4");
    ASSERT_TRUE(see("Codeplug data on the desktop")) << session.lastScreen();
    key("Enter"); // Continue: the Address window is stored first
    expectProgrammed();

    Codeplug desktop = first;
    std::copy_n("BATCH 7   ", 10, desktop.begin() + 82);
    const Codeplug stored = pager.stored();
    EXPECT_EQ(stored, merged(second, desktop));
    EXPECT_EQ(stored[0], ',');
    EXPECT_TRUE(std::equal(stored.begin() + 92, stored.begin() + 102, second.begin() + 92));
    EXPECT_EQ(stored[2] & 0x80, 0x80);
    EXPECT_EQ(stored[200], 0x11);
    EXPECT_EQ(fieldText(stored, fieldId::inventory), "BATCH 7   ");

    // What the second pager held before is kept.
    const std::vector<fs::path> kept = backups();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_NE(kept[0].filename().string().find("2222222222"), std::string::npos) << kept[0];
    EXPECT_EQ(archived(kept[0]), second);
}

TEST_F(PagerTmuxTest, APagerWithAPasswordAsksForItOnceAndRefusesAWrongOne) {
    pagerInNest(ownPager('3'), {"--password", "OPEN 42", "--retries", "3"});
    start();
    toDesktop();

    key("F3");
    ASSERT_TRUE(see("\u2550 Password \u2550")) << session.lastScreen();
    EXPECT_NE(session.row(24).find("Please enter the pager download password"), std::string::npos);
    key("open 42");
    ASSERT_TRUE(see("*******")) << session.lastScreen();
    key("Enter");
    ASSERT_TRUE(gone(" Password ")) << session.lastScreen();
    ASSERT_TRUE(see("Codeplug has been Read!")) << session.lastScreen();
    EXPECT_EQ(session.lastScreen().find(" Password "), std::string::npos);
    key("Enter");
    ASSERT_TRUE(see("Time and Date Options")) << session.lastScreen();

    // A wrong one: message 21, then the pager's count.
    key("F3");
    ASSERT_TRUE(see(" Password ")) << session.lastScreen();
    key("wrong");
    key("Enter");
    ASSERT_TRUE(see("The password sent is invalid!")) << session.lastScreen();
    EXPECT_TRUE(see("*** Protocol Error ***"));
    EXPECT_TRUE(see("Retry"));
    key("Enter"); // Retry
    ASSERT_TRUE(see("The pager now has 2 retries left!")) << session.lastScreen();
    key("Enter");
    ASSERT_TRUE(see(" Password ")) << session.lastScreen();
    key("Escape");
    ASSERT_TRUE(see("No pager password was supplied!")) << session.lastScreen();
    key("a"); // Abort
    ASSERT_TRUE(gone("No pager password was supplied!")) << session.lastScreen();
    EXPECT_TRUE(gone("Pager Interface")) << session.lastScreen();
    EXPECT_TRUE(see("Time and Date Options")) << session.lastScreen();
}

struct FaultCase {
    const char* name;
    const char* option;
    const char* command; // the key that meets the fault
    const char* title;
    const char* text; // a line of the message as the box wraps it
};

void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.name << " (" << c.option << ")";
}

class PagerFaultTmuxTest : public PagerTmuxTest, public testing::WithParamInterface<FaultCase> {};

// Every fault gives its message with Retry and Abort; after Abort the desktop codeplug is as
// it was: a good pager then gets exactly the default codeplug's merge.
TEST_P(PagerFaultTmuxTest, ShowsItsMessageAndAbortLeavesTheDesktopCodeplug) {
    const FaultCase& c = GetParam();
    const Codeplug own = ownPager('4');
    pagerInNest(own, {c.option});
    start();
    toDesktop();
    newCodeplug();

    key(c.command);
    ASSERT_TRUE(seeLater(c.text)) << session.lastScreen();
    EXPECT_TRUE(see(c.title)) << session.lastScreen();
    EXPECT_TRUE(see(" Warning "));
    EXPECT_TRUE(see("Retry"));
    EXPECT_TRUE(see("Abort"));
    key("a");
    ASSERT_TRUE(gone(c.text)) << session.lastScreen();
    ASSERT_TRUE(see("Time and Date Options")) << session.lastScreen();
    EXPECT_EQ(session.lastScreen().find("Codeplug has been Read!"), std::string::npos);

    pagerInNest(own);
    key("F4");
    expectProgrammed();
    EXPECT_EQ(pager.stored(), merged(own, defaultCodeplug));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, PagerFaultTmuxTest,
    testing::Values(
        FaultCase{"DeadLine", "--dead-line", "F3", "*** Protocol Error ***",
                  "No line-echo detected!"},
        FaultCase{"EmptyNest", "--empty-nest", "F4", "*** Protocol Error ***",
                  "No acknowledgment received!"},
        FaultCase{"BadIdentification", "--bad-identification", "F3", "*** Protocol Error ***",
                  "Invalid acknowledgment received!"},
        FaultCase{"Unprogrammed", "--unprogrammed", "F3", "*** Codeplug Unprogrammed ***",
                  "The pager codeplug is unprogrammed!"},
        FaultCase{"SlowIdentification", "--slow-identification", "F4", "*** Protocol Error ***",
                  "No acknowledgment received!"},
        FaultCase{"SlowCodeplug", "--slow-codeplug", "F3", "*** Protocol Error ***",
                  "was not received."},
        FaultCase{"SlowConfirmation", "--slow-confirmation", "F4", "*** Protocol Error ***",
                  "was not verified."},
        FaultCase{"NoConfirmation", "--no-confirmation", "F4", "*** Protocol Error ***",
                  "was not verified."},
        FaultCase{"HangUp", "--hang-up", "F4", "*** Protocol Error ***", "No line-echo detected!"},
        FaultCase{"BitFlip", "--bit-flip", "F4", "*** Protocol Error ***",
                  "The pager did not store the"}),
    [](const auto& info) { return std::string(info.param.name); });

// After the pager's confirmation F4 reads the codeplug back under the verifying text, with
// the progress row below it.
TEST_F(PagerTmuxTest, F4ShowsTheVerifyingStepAndSucceeds) {
    const Codeplug own = ownPager('1');
    pagerInNest(own);
    start();
    toDesktop();
    newCodeplug();
    key("F4");
    ASSERT_TRUE(see("*** Writing Codeplug to Pager ***")) << session.lastScreen();
    ASSERT_TRUE(see("*** Verifying Codeplug ***")) << session.lastScreen();
    EXPECT_TRUE(see("Confirming downloaded codeplug was")) << session.lastScreen();
    expectProgrammed();
    EXPECT_EQ(pager.stored(), merged(own, defaultCodeplug));
    EXPECT_EQ(pager.count("command read"), 2); // the read and the read-back
    const std::string log = run.read("backups/programming.log");
    EXPECT_NE(log.find("\"result\":\"programmed\""), std::string::npos) << log;
}

// VORPAGER_TRACE: a read of a pager with a password leaves a trace whose bytes add up to the
// wire's, and no byte of the password.
TEST_F(PagerTmuxTest, VorpagerTraceTracesARead) {
    pagerInNest(ownPager('2'), {"--password", "OPEN 42"});
    const fs::path trace = run.path() / "trace.txt";
    ASSERT_TRUE(session.start(run.command("", "tmux-256color", "",
                                          "VORPAGER_COM1=" + pager.link().string() +
                                              " VORPAGER_TRACE=" + trace.string())));
    toDesktop();
    key("F3");
    ASSERT_TRUE(see(" Password ")) << session.lastScreen();
    key("open 42");
    key("Enter");
    ASSERT_TRUE(see("Codeplug has been Read!")) << session.lastScreen();

    std::size_t sent = 0;
    std::size_t received = 0;
    std::vector<std::string> notes;
    std::istringstream lines(run.read("trace.txt"));
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        const std::string text = line.substr(11);
        if (text[0] == '>' || text[0] == '<') {
            (text[0] == '>' ? sent : received) += std::stoul(text.substr(1, 4));
        } else {
            notes.push_back(text);
        }
    }
    // Two reads: the first finds that the pager wants its password (12), the second gives it.
    const auto noted = [&](const std::string& part) {
        return std::count_if(notes.begin(), notes.end(), [&](const std::string& n) {
            return n.find(part) != std::string::npos;
        });
    };
    EXPECT_EQ(noted("identification: 25 bytes"), 2);
    EXPECT_EQ(noted("status 12: the pager asks for a password"), 1);
    EXPECT_EQ(noted("command frame sent, echo 7 of 7 bytes"), 1);
    EXPECT_EQ(noted("codeplug received: 256 bytes"), 1);
    EXPECT_EQ(noted("status 0: success"), 1);
    // Wake-ups, password, frame, EXEC image; back their echoes, the identifications, the
    // password reply and the codeplug.
    EXPECT_EQ(sent, 1u + 1 + 10 + 7 + 256);
    EXPECT_EQ(received, 2u * (1 + 25) + 10 + 1 + 7 + 256 + 256);
    const std::string all = run.read("trace.txt");
    EXPECT_EQ(all.find(THardContact::encodePassword("OPEN 42")), std::string::npos);
    std::string hex;
    for (const char c : THardContact::encodePassword("OPEN 42")) {
        char byte[4];
        std::snprintf(byte, sizeof byte, " %02X", static_cast<unsigned char>(c));
        hex += byte;
    }
    EXPECT_EQ(all.find(hex), std::string::npos);
    struct stat st {};
    ASSERT_EQ(::stat(trace.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// A user outside the device's group meets message 14 and, below it, which group to join.
TEST_F(PagerTmuxTest, APortWithoutPermissionNamesTheGroup) {
    const group* dialout = ::getgrnam("dialout");
    if (::geteuid() != 0 || dialout == nullptr) {
        GTEST_SKIP() << "needs root and a group dialout to give a device away";
    }
    pc::TPseudoTerminal line;
    ASSERT_TRUE(line.open());
    ASSERT_EQ(::chown(line.slavePath().c_str(), 0, dialout->gr_gid), 0);
    ASSERT_EQ(::chmod(line.slavePath().c_str(), 0660), 0);
    ASSERT_EQ(::chmod(run.path().c_str(), 0755), 0);
    // The programmer as nobody, which is in no group but its own.
    ASSERT_TRUE(session.start(
        "cd '" + run.path().string() +
        "' && env TERM=tmux-256color LC_ALL=C.UTF-8 VORPAGER_COM1=" + line.slavePath() +
        " setpriv --reuid=65534 --regid=65534 --clear-groups ./vorpager;"
        " echo exit=$?; sleep 600"));
    toDesktop();
    key("F3");
    ASSERT_TRUE(see("Specified hard-contact port is not")) << session.lastScreen();
    EXPECT_TRUE(see("Permission denied on " + line.slavePath() + ":")) << session.lastScreen();
    EXPECT_TRUE(see("in group dialout.")) << session.lastScreen();
    EXPECT_TRUE(see("Retry"));
    key("a");
    ASSERT_TRUE(gone("Permission denied")) << session.lastScreen();
}

// vorpager-cpg on a terminal: a line per step that redraws itself, with the elapsed time.
TEST_F(PagerTmuxTest, TheCommandLineToolShowsEachStepOnATerminal) {
    pagerInNest(ownPager('3'));
    ASSERT_TRUE(session.start("cd '" + run.path().string() +
                              "' && env LC_ALL=C.UTF-8 VORPAGER_COM1=" + pager.link().string() +
                              " ./vorpager-cpg program --sequential 2 Vorpager.ini; echo exit=$?;"
                              " sleep 600"));
    const std::string bar =
        "\u2588\u2588\u2588\u2588\u2588\u2588\u2588\u2588\u2588\u2588\u2588\u2588";
    ASSERT_TRUE(see("Put pager 2 of 2 in the nest of COM1 and press Enter"))
        << session.lastScreen();
    for (const std::string& step :
         {"Reading   " + bar + " 809/809 bytes  0.", "Writing   " + bar + " 1,321/1,321 bytes  0.",
          "Verifying " + bar + " 809/809 bytes  0."}) {
        EXPECT_TRUE(see(step)) << step << "\n" << session.lastScreen();
    }
    EXPECT_TRUE(see("pager 1 of 2: serial 3333333333")) << session.lastScreen();
    key("Enter");
    ASSERT_TRUE(see("COM1: 2 of 2 pagers programmed")) << session.lastScreen();
    EXPECT_TRUE(see("exit=0")) << session.lastScreen();
    EXPECT_EQ(backups().size(), 2u);
}

// Three pagers, one after the other in the nest, each programmed with Shift-F4: inventory
// numbers and addresses count up.
TEST_F(PagerTmuxTest, ShiftF4ProgramsPagersWithNumbersCountingUp) {
    pagerInNest(ownPager('5'));
    start();
    toDesktop();
    newCodeplug();
    toAddressWindow();
    key("0000000199");
    ASSERT_TRUE(see("0000000199")) << session.lastScreen();

    std::vector<Codeplug> programmed;
    for (int n = 0; n < 3; ++n) {
        pagerInNest(ownPager(static_cast<char>('5' + n)));
        key("S-F4");
        if (n == 0) {
            ASSERT_TRUE(see("Codeplug data on the desktop")) << session.lastScreen();
            key("Enter");
        }
        expectProgrammed();
        programmed.push_back(pager.stored());
    }
    for (int n = 0; n < 3; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(fieldText(programmed[n], fieldId::inventory),
                  "0000000" + std::to_string(199 + n));
        EXPECT_EQ(fieldText(programmed[n], fieldId::codeA), "000000" + std::to_string(1 + n));
    }
    // The Address window shows the next pager's numbers.
    EXPECT_TRUE(see("0000000202")) << session.lastScreen();
    EXPECT_EQ(backups().size(), 3u);
}
