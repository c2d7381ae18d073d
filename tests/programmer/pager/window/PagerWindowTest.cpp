// The pager window against the simulated pager: the progress texts and when they show, the
// read and program flows with their retries, the Out of Range check, the download password,
// the backup kept before every write, and the desktop codeplug that every programming leaves
// as it was.
#include "platform/pc/TPseudoTerminal.h"
#include "platform/views/Commands.h"
#include "programmer/archive/file/TArchiveImage.h"
#include "programmer/pager/service/THardContact.h"
#include "programmer/pager/service/TPagerService.h"
#include "programmer/pager/service/TTransferProgress.h"
#include "programmer/port/TransferStatus.h"
#include "tests/platform/pc/TLineHolder.h"
#include "tests/programmer/pager/window/PagerWindowFixture.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sys/stat.h>

namespace {

// The progress texts, byte for byte, and the lines each shows in the message area.
const std::string readingText = "\x03*** Reading Codeplug from Pager *** \n\n\n\x03 - PLEASE WAIT "
                                "- \n\n\x03 (approx. 1.5 sec) ";
const std::string readingScreen =
    "*** Reading Codeplug from Pager ***||- PLEASE WAIT -|(approx. 1.5 sec)||||";
const std::string maskingScreen = "*** Codeplug Masking ***||Creating codeplug to download.|||||";
const std::string writingScreen =
    "*** Writing Codeplug to Pager ***||- PLEASE WAIT -|(approx. 8 sec)||||";
const std::string verifyingScreen =
    "*** Verifying Codeplug ***||Confirming downloaded codeplug was|written correctly.||||";

class PagerWindowTest : public PagerWindowFixture {};

} // namespace

TEST_F(PagerWindowTest, ReadingShowsItsTextFirstAndTakesThePagersCodeplug) {
    startPager();
    TRecordingPagerWindow* window = newWindow(&TPagerWindow::readFlow);
    EXPECT_EQ(window->getBounds(), TRect(0, 0, 44, 12));
    EXPECT_EQ(window->flags, 0);
    const TPalette& palette = window->getPalette();
    EXPECT_EQ(palette.size(), 9);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(palette.data()) + 1, 9), "PQRSTUVWX");
    EXPECT_EQ(exec(window), 0);
    ASSERT_EQ(window->steps.size(), 1u);
    EXPECT_EQ(window->steps[0].screen, readingScreen);
    EXPECT_TRUE(window->steps[0].mouseOff);
    EXPECT_FALSE(h.terminal().mouseSuspended());
    EXPECT_EQ(window->progressText(), readingText);
    EXPECT_EQ(imageBytes(), bytes(TPagerStore::defaultCodeplug()));
    EXPECT_TRUE(h.textIs(18, 7,
                         "\xC9" + std::string(12, '\xCD') + " Pager Interface " +
                             std::string(13, '\xCD') + "\xBB"));
}

TEST_F(PagerWindowTest, ProgrammingShowsReadingMaskingWritingVerifyingEachBeforeItsStep) {
    startPager({"--software", "10"});
    ASSERT_EQ(TGlobals::pager()->loadDefaultCodeplug(), 0);
    image()[3] |= 0x08; // Out of Range Indicator: version 10 takes it
    const auto desktop = imageBytes();
    const auto before = pager.stored();
    TRecordingPagerWindow* window = newWindow(&TPagerWindow::programFlow);
    EXPECT_EQ(exec(window), 0);

    EXPECT_EQ(window->names(),
              (std::vector<std::string>{"read", "mask", "write", "verify", "readback"}));
    const std::vector<std::string> screens = {readingScreen, maskingScreen, writingScreen,
                                              verifyingScreen, verifyingScreen};
    for (std::size_t i = 0; i < window->steps.size(); ++i) {
        EXPECT_EQ(window->steps[i].screen, screens[i]) << window->steps[i].name;
        EXPECT_TRUE(window->steps[i].mouseOff) << window->steps[i].name;
    }
    EXPECT_FALSE(h.terminal().mouseSuspended());
    EXPECT_EQ(bytes(pager.stored()), merged(before, desktop));
    EXPECT_EQ(imageBytes(), desktop);
}

struct OutOfRangeCase {
    const char* version;
    bool indicator;
    ushort result;
};

void PrintTo(const OutOfRangeCase& c, std::ostream* os) {
    *os << "software " << c.version << (c.indicator ? " with" : " without") << " the indicator";
}

class OutOfRangeCheck : public PagerWindowFixture,
                        public ::testing::WithParamInterface<OutOfRangeCase> {};

TEST_P(OutOfRangeCheck, OnlySoftwareBefore10RefusesTheIndicator) {
    const OutOfRangeCase& c = GetParam();
    startPager({"--software", c.version});
    ASSERT_EQ(TGlobals::pager()->loadDefaultCodeplug(), 0);
    if (c.indicator) {
        image()[3] |= 0x08;
    }
    const auto desktop = imageBytes();
    const auto before = pager.stored();
    bool refused = false;
    if (c.result != 0) {
        h.check([&] {
             refused = shows(" Error ") && shows("*** Programming Error ***") &&
                       shows("This version of the pager");
         }).press(kb::Enter);
    }
    TRecordingPagerWindow* window = newWindow(&TPagerWindow::programFlow);
    EXPECT_EQ(exec(window), c.result);
    EXPECT_EQ(imageBytes(), desktop);
    if (c.result != 0) {
        EXPECT_TRUE(refused);
        EXPECT_EQ(window->names(), std::vector<std::string>{"read"});
        EXPECT_EQ(bytes(pager.stored()), bytes(before)); // nothing written
        EXPECT_TRUE(backups().empty());
        EXPECT_EQ(pager.count("command write"), 0);
    } else {
        EXPECT_EQ(bytes(pager.stored()), merged(before, desktop));
    }
}

INSTANTIATE_TEST_SUITE_P(Versions, OutOfRangeCheck,
                         ::testing::Values(OutOfRangeCase{"9", true, transferStatus::outOfRange},
                                           OutOfRangeCase{"9", false, 0},
                                           OutOfRangeCase{"10", true, 0}),
                         [](const auto& info) {
                             return std::string("Version") + info.param.version +
                                    (info.param.indicator ? "WithIndicator" : "WithoutIndicator");
                         });

TEST_F(PagerWindowTest, AFailedReadOffersRetryThenAbortEndsWithItsStatus) {
    startPager({"--dead-line"});
    const auto before = imageBytes();
    int boxes = 0;
    const auto echoBox = [&] {
        EXPECT_TRUE(shows(" Warning "));
        EXPECT_TRUE(shows("*** Protocol Error ***"));
        EXPECT_TRUE(shows("No line-echo detected!"));
        EXPECT_TRUE(shows("Retry"));
        EXPECT_TRUE(shows("Abort"));
        ++boxes;
    };
    h.check(echoBox).press(kb::Enter).check(echoBox).press(kb::Esc);
    TRecordingPagerWindow* window = newWindow(&TPagerWindow::readFlow);
    EXPECT_EQ(exec(window), transferStatus::noEcho);
    EXPECT_EQ(boxes, 2);
    EXPECT_EQ(window->names(), (std::vector<std::string>{"read", "read"}));
    EXPECT_EQ(imageBytes(), before);
}

// The line goes half-way through (the simulator closes it, and its device goes with it): the
// box says so below the message.
TEST_F(PagerWindowTest, ALineWhoseDeviceDisappearsSaysSoBelowTheMessage) {
    startPager({"--hang-up"});
    bool told = false;
    std::string screen;
    h.check([&] {
         // Where the cause wraps depends on the width of the pseudo-terminal's number.
         told = shows("No line-echo detected!") && shows("(/dev/pts/") &&
                shows(") disappeared while") && shows("open.");
         screen = h.screenText();
     }).press(kb::Esc);
    EXPECT_EQ(exec(newWindow(&TPagerWindow::readFlow)), transferStatus::noEcho);
    EXPECT_TRUE(told) << screen;
}

TEST_F(PagerWindowTest, WithoutTheExecFileEveryTransferAnswersMessage26) {
    globals.destroyAll();
    dir.remove("vorpager.sys");
    makeApp();
    bool missing = false;
    h.check([&] {
         missing = shows("The download EXEC file is missing!") && shows("Retry");
     }).press(kb::Esc);
    EXPECT_EQ(exec(newWindow(&TPagerWindow::readFlow)), transferStatus::noExecFile);
    EXPECT_TRUE(missing);
}

// The pager asks for its password once per read; the read is tried again no sooner than
// 73 ticks after the prompt opened, and the programming that follows uses the same password.
TEST_F(PagerWindowTest, APagerWithAPasswordIsAskedForItOnce) {
    startPager({"--password", "SECRET 1"});
    ASSERT_EQ(TGlobals::pager()->loadDefaultCodeplug(), 0);
    const auto desktop = imageBytes();
    const auto before = pager.stored();
    TClock::time_point opened{};
    h.check([&] {
         opened = clock.now();
         EXPECT_TRUE(h.rowIs(
             24, " F1 Help \xB3 Please enter the pager download password and press <Enter>"));
     })
        .act([&] { clock.advance(std::chrono::seconds(1)); }) // the user types
        .type("secret 1")
        .press(kb::Enter);
    TRecordingPagerWindow* window = newWindow(&TPagerWindow::programFlow);
    EXPECT_EQ(exec(window), 0);
    ASSERT_EQ(clock.sleeps().size(), 1u);
    EXPECT_EQ(clock.sleeps()[0], opened + TTickTimer::ticksToDuration(73));
    EXPECT_EQ(window->names(),
              (std::vector<std::string>{"read", "read", "mask", "write", "verify", "readback"}));
    // The read, the write and the read-back.
    EXPECT_EQ(pager.count("password accepted"), 3);
    EXPECT_EQ(bytes(pager.stored()), merged(before, desktop));
}

TEST_F(PagerWindowTest, AWrongPasswordShowsMessage21AndTheRetriesLeft) {
    startPager({"--password", "SECRET", "--retries", "3"});
    int prompts = 0;
    const auto prompt = [&] {
        EXPECT_TRUE(h.textIs(31, 10, "\xC9\xCD\xCD\xCD\xCD Password \xCD\xCD\xCD\xCD\xBB"));
        ++prompts;
    };
    h.check(prompt)
        .type("wrong")
        .press(kb::Enter)
        .check([&] {
            EXPECT_TRUE(shows("*** Protocol Error ***"));
            EXPECT_TRUE(shows("The password sent is invalid!"));
            EXPECT_TRUE(shows("Retry"));
        })
        .press(kb::Enter) // Retry; first the pager's count
        .check([&] {
            EXPECT_TRUE(shows(" Information "));
            EXPECT_TRUE(shows(" The pager now has 2 retries left! "));
        })
        .press(kb::Enter)
        .check(prompt)
        .press(kb::Esc)
        .check([&] { EXPECT_TRUE(shows("No pager password was supplied!")); })
        .press(kb::Esc);
    EXPECT_EQ(exec(newWindow(&TPagerWindow::readFlow)), transferStatus::noPassword);
    EXPECT_EQ(prompts, 2);
}

// Retry after a failed write reads the pager again before writing again. The first pager
// never confirms; the one behind the port at the Retry does.
TEST_F(PagerWindowTest, RetryAfterAWriteTimeoutReadsThePagerAgain) {
    startPager({"--no-confirmation"});
    ASSERT_EQ(TGlobals::pager()->loadDefaultCodeplug(), 0);
    const auto desktop = imageBytes();
    h.check([&] {
         EXPECT_TRUE(shows("A timeout has occurred!"));
         EXPECT_TRUE(shows("was not verified."));
         EXPECT_EQ(imageBytes(), merged(TPagerStore::defaultCodeplug(), desktop));
         pager.stop();
         ASSERT_TRUE(pager.start()) << pager.error();
     }).press(kb::Enter);
    TRecordingPagerWindow* window = newWindow(&TPagerWindow::programFlow);
    EXPECT_EQ(exec(window), 0);
    EXPECT_EQ(window->names(), (std::vector<std::string>{"read", "mask", "write", "read", "mask",
                                                         "write", "verify", "readback"}));
    EXPECT_EQ(pager.count("command read"), 2); // the read and the read-back
    EXPECT_EQ(imageBytes(), desktop);
}

TEST_F(PagerWindowTest, AFailedVerificationIsMessage27AndRetryStartsFromTheRead) {
    startPager();
    ASSERT_EQ(TGlobals::pager()->loadDefaultCodeplug(), 0);
    const auto desktop = imageBytes();
    int boxes = 0;
    const auto notProgrammed = [&] {
        EXPECT_TRUE(shows("*** Programming Error ***"));
        EXPECT_TRUE(shows("The codeplug was not programmed"));
        ++boxes;
    };
    h.check(notProgrammed).press(kb::Enter).check(notProgrammed).press(kb::Esc);
    TRecordingPagerWindow* window = newWindow(&TPagerWindow::programFlow);
    window->badVerifications = 2;
    EXPECT_EQ(exec(window), transferStatus::notProgrammed);
    EXPECT_EQ(boxes, 2);
    EXPECT_EQ(window->names(), (std::vector<std::string>{"read", "mask", "write", "verify", "read",
                                                         "mask", "write", "verify"}));
    EXPECT_EQ(imageBytes(), desktop);
}

TEST_F(PagerWindowTest, ThePagersCodeplugIsKeptBeforeItIsOverwritten) {
    TPagerStore::Codeplug previous = TPagerStore::defaultCodeplug();
    previous[1] = 0x5A; // something of this pager's own that programming overwrites
    ASSERT_TRUE(pager.preset(previous));
    startPager();
    ASSERT_EQ(TGlobals::pager()->loadDefaultCodeplug(), 0);
    EXPECT_EQ(exec(newWindow(&TPagerWindow::programFlow)), 0);
    EXPECT_NE(pager.stored()[1], 0x5A);

    const auto kept = backups();
    ASSERT_EQ(kept.size(), 1u);
    // Named after the time and the pager's serial number, and loadable as any archive.
    EXPECT_EQ(kept[0].filename(), "20000101-000000-0012345678.cpg");
    TArchiveFile archive("MERIDOTEX");
    TByteBuffer loaded(256, 0);
    ASSERT_EQ(TArchiveImage::read(archive, kept[0], loaded), 0);
    EXPECT_TRUE(std::equal(previous.begin(), previous.end(), loaded.data()));
}

// When the backup cannot be written nothing is written to the pager; Retry starts again
// from the read.
TEST_F(PagerWindowTest, NoBackupNoProgramming) {
    startPager();
    ASSERT_EQ(TGlobals::pager()->loadDefaultCodeplug(), 0);
    const auto desktop = imageBytes();
    const auto before = pager.stored();
    std::ofstream(backupFolder()) << "a file where the folder should be";
    int boxes = 0;
    const auto noBackup = [&] {
        EXPECT_TRUE(shows(" Warning "));
        EXPECT_TRUE(shows("*** File I/O Error ***"));
        EXPECT_TRUE(shows("File could not be opened!"));
        EXPECT_TRUE(shows("Retry"));
        EXPECT_EQ(bytes(pager.stored()), bytes(before));
        ++boxes;
    };
    h.check(noBackup)
        .press(kb::Enter)
        .check(noBackup)
        .act([&] { std::filesystem::remove(backupFolder()); })
        .press(kb::Enter);
    TRecordingPagerWindow* window = newWindow(&TPagerWindow::programFlow);
    EXPECT_EQ(exec(window), 0);
    EXPECT_EQ(boxes, 2);
    EXPECT_EQ(window->names(), (std::vector<std::string>{"read", "read", "read", "mask", "write",
                                                         "verify", "readback"}));
    EXPECT_EQ(backups().size(), 1u);
    EXPECT_EQ(bytes(pager.stored()), merged(before, desktop));

    // Abort at the box ends the window; the pager keeps what it had.
    std::filesystem::remove_all(backupFolder());
    std::ofstream(backupFolder()) << "in the way again";
    const auto programmed = pager.stored();
    h.press(kb::Esc);
    EXPECT_EQ(exec(newWindow(&TPagerWindow::programFlow)), transferStatus::noBackup);
    EXPECT_EQ(bytes(pager.stored()), bytes(programmed));
    EXPECT_EQ(imageBytes(), desktop);
}

// The row below the texts follows each transfer: the step, the bar and the bytes moved, on
// the screen when the transfer ends.
TEST_F(PagerWindowTest, TheProgressRowFollowsEachTransfer) {
    startPager();
    ASSERT_EQ(TGlobals::pager()->loadDefaultCodeplug(), 0);
    TRecordingPagerWindow* window = newWindow(&TPagerWindow::programFlow);
    // Half-way through a write as the screen shows it (the clock moves the 40 ms that a
    // redraw waits for): the Part's text above, the row below, in the message colour.
    window->beforeWrite = [&] {
        TTransferProgress& progress = window->transferProgress();
        progress.start(TPagerWindow::writingStep);
        progress.transferBegins(TTransferObserver::Direction::write, 1321);
        clock.advance(std::chrono::milliseconds(40));
        const std::vector<uint8_t> bytes(310, 0);
        progress.bytesSent(bytes.data(), bytes.size());
        EXPECT_TRUE(h.matchesGolden("progress-row"));
    };
    EXPECT_EQ(exec(window), 0);
    const std::string bar(12, '\xDB');
    EXPECT_EQ(window->rowsAfter,
              (std::vector<std::string>{"Reading   " + bar + " 809/809 bytes",
                                        "Writing   " + bar + " 1,321/1,321 bytes",
                                        "Verifying " + bar + " 809/809 bytes"}));
    // Each text starts with an empty row: while masking, no transfer runs.
    EXPECT_EQ(window->steps[1].name, "mask");
    EXPECT_EQ(window->progressRow(), "Verifying " + bar + " 809/809 bytes");
}

// The pager confirms but keeps something else (one bit changed): the read-back finds it,
// message 39 offers Retry (programming again, from the read) and Abort; the desktop codeplug
// stays as it was.
TEST_F(PagerWindowTest, APagerThatStoresSomethingElseIsMessage39WithRetryAndAbort) {
    startPager({"--bit-flip"});
    ASSERT_EQ(TGlobals::pager()->loadDefaultCodeplug(), 0);
    const auto desktop = imageBytes();
    const auto before = pager.stored();
    int boxes = 0;
    const auto notStored = [&] {
        EXPECT_TRUE(shows(" Warning "));
        EXPECT_TRUE(shows("*** Protocol Error ***"));
        EXPECT_TRUE(shows("The pager did not store the"));
        EXPECT_TRUE(shows("contacts and program it again."));
        EXPECT_TRUE(shows("Retry"));
        EXPECT_TRUE(shows("Abort"));
        ++boxes;
    };
    h.expectGolden("not-stored").check(notStored).press(kb::Enter).check(notStored).press(kb::Esc);
    TRecordingPagerWindow* window = newWindow(&TPagerWindow::programFlow);
    EXPECT_EQ(exec(window), transferStatus::notStored);
    EXPECT_EQ(boxes, 2);
    EXPECT_EQ(window->names(),
              (std::vector<std::string>{"read", "mask", "write", "verify", "readback", "read",
                                        "mask", "write", "verify", "readback"}));
    EXPECT_EQ(imageBytes(), desktop);
    auto flipped = merged(before, desktop);
    flipped[20] ^= 0x01;
    EXPECT_EQ(bytes(pager.stored()), flipped);
    EXPECT_EQ(backups().size(), 2u);
    const auto lines = logLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("\"status\":17"), std::string::npos) << lines[0];
}

// Every programming leaves a line in programming.log beside the backups.
TEST_F(PagerWindowTest, EachProgrammingIsLoggedBesideTheBackups) {
    startPager({"--software", "11"});
    ASSERT_EQ(TGlobals::pager()->loadDefaultCodeplug(), 0);
    EXPECT_EQ(exec(newWindow(&TPagerWindow::programFlow)), 0);
    pager.stop();
    startPager({"--dead-line"});
    h.press(kb::Esc);
    EXPECT_EQ(exec(newWindow(&TPagerWindow::programFlow)), transferStatus::noEcho);

    const auto lines = logLines();
    ASSERT_EQ(lines.size(), 2u);
    const auto kept = backups();
    ASSERT_EQ(kept.size(), 1u);
    for (const std::string& part :
         {std::string("\"time\":\"2000-01-01T00:00:00"), std::string("\"port\":\"COM1\""),
          std::string("\"serial\":\"0012345678\""), std::string("\"software\":11"),
          std::string("\"result\":\"programmed\""), std::string("\"status\":0"),
          "\"backup\":\"" + kept[0].string() + "\""}) {
        EXPECT_NE(lines[0].find(part), std::string::npos) << part << " in " << lines[0];
    }
    EXPECT_NE(lines[1].find("\"serial\":null"), std::string::npos) << lines[1];
    EXPECT_NE(lines[1].find("\"backup\":null"), std::string::npos) << lines[1];
    EXPECT_NE(lines[1].find("\"status\":7"), std::string::npos) << lines[1];
    struct stat st {};
    ASSERT_EQ(::stat((backupFolder() / TPagerBackup::logName).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// A port that will not open says why below its message, in a box tall enough for it.
TEST_F(PagerWindowTest, APortThatWillNotOpenSaysWhy) {
    ::setenv("VORPAGER_COM1", "/nonexistent/ttyVP0", 1);
    h.expectGolden("port-missing").press(kb::Esc);
    EXPECT_EQ(exec(newWindow(&TPagerWindow::readFlow)), transferStatus::notAvailable);

    pc::TPseudoTerminal line;
    ASSERT_TRUE(line.open());
    line.releaseSlave();
    TLineHolder holder(TLineHolder::How::plainOpen, line.slavePath());
    ASSERT_TRUE(holder.ok());
    ::setenv("VORPAGER_COM1", line.slavePath().c_str(), 1);
    h.check([&] {
         EXPECT_TRUE(shows("The hard-contact interface is"));
         EXPECT_TRUE(shows(line.slavePath() + " is held by sleep"));
         EXPECT_TRUE(shows(std::to_string(holder.pid()) + ")."));
     }).press(kb::Esc);
    EXPECT_EQ(exec(newWindow(&TPagerWindow::readFlow)), transferStatus::busy);
    ::unsetenv("VORPAGER_COM1");
}

// Whatever the outcome, the image is the desktop codeplug again when the window ends.
struct OutcomeCase {
    const char* name;
    std::vector<std::string> options;
    ushort result;
    int escapes; // Abort, or Ok for message 28; Esc at the password prompt first
};

void PrintTo(const OutcomeCase& c, std::ostream* os) {
    *os << c.name;
}

class ProgrammingOutcome : public PagerWindowFixture,
                           public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(ProgrammingOutcome, LeavesTheDesktopCodeplugAsItWas) {
    const OutcomeCase& c = GetParam();
    startPager(c.options);
    ASSERT_EQ(TGlobals::pager()->loadDefaultCodeplug(), 0);
    image()[3] |= 0x08;
    image()[200] = 0x42; // a byte programming never sends
    const auto desktop = imageBytes();
    for (int i = 0; i < c.escapes; ++i) {
        h.press(kb::Esc);
    }
    EXPECT_EQ(exec(newWindow(&TPagerWindow::programFlow)), c.result);
    EXPECT_EQ(imageBytes(), desktop);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, ProgrammingOutcome,
    ::testing::Values(
        OutcomeCase{"Programmed", {}, 0, 0},
        OutcomeCase{"OutOfRange", {"--software", "9"}, transferStatus::outOfRange, 1},
        OutcomeCase{"NoEcho", {"--dead-line"}, transferStatus::noEcho, 1},
        OutcomeCase{"Unprogrammed", {"--unprogrammed"}, transferStatus::unprogrammed, 1},
        OutcomeCase{"PasswordNotGiven", {"--password", "X"}, transferStatus::noPassword, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// The print flow: its text before the sheet goes out, and a failure as an Error box without
// Retry that ends the window with the printer's status.
class PagerWindowPrintTest : public PagerWindowFixture {
protected:
    void SetUp() override {
        PagerWindowFixture::SetUp();
        unsetenv("VORPAGER_LPT1");
        unsetenv("VORPAGER_LPT2");
        // The tables the window asks the application for are built at start-up.
        h.press(kb::Enter); // the About box
        ASSERT_TRUE(h.drive([&] { ASSERT_TRUE(app->startUp()); }));
        ASSERT_EQ(app->loadDefaultCodeplug(), 0);
    }
    void TearDown() override {
        unsetenv("VORPAGER_LPT1");
        unsetenv("VORPAGER_LPT2");
    }
};

const std::string printingScreen = "*** Sending Codeplug to Printer ***||- PLEASE WAIT -|||||";

TEST_F(PagerWindowPrintTest, PrintingShowsItsTextBeforeTheSheetGoesOut) {
    const auto file = dir.path() / "sheet.prn";
    setenv("VORPAGER_LPT1", file.c_str(), 1);
    TRecordingPagerWindow* window = newWindow(&TPagerWindow::printFlow, 0);
    EXPECT_EQ(exec(window), 0);
    EXPECT_EQ(window->names(), std::vector<std::string>{"print"});
    EXPECT_EQ(window->steps[0].screen, printingScreen);
    EXPECT_FALSE(window->steps[0].mouseOff) << "printing leaves the mouse on";
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
}

TEST_F(PagerWindowPrintTest, AFailedPrintIsAnErrorBoxWithOkAndEndsTheWindow) {
    h.check([&] {
         EXPECT_TRUE(shows("Specified printer port is not"));
         EXPECT_TRUE(shows(" Error "));
         EXPECT_FALSE(shows("Retry"));
     }).press(kb::Enter);
    TRecordingPagerWindow* window = newWindow(&TPagerWindow::printFlow, 1); // LPT2: none
    EXPECT_EQ(exec(window), 2);
    EXPECT_EQ(window->steps.size(), 1u);
    EXPECT_EQ(window->steps[0].screen, printingScreen);
}
