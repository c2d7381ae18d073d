/*
 * Runs print jobs through a port (open, write, close) and checks the status that comes back
 * together with what arrived at the other end. The destination is read from the process
 * environment, so a test chooses a file, FIFO, device or CUPS queue by setting VORPAGER_LPT1
 * before open. The CUPS tests build on a second fixture that puts shell scripts named lp and
 * lpstat at the front of PATH. Written bytes collect in a block first, so a failure may not show
 * before close. Where a wait is bounded, the port counts time on a manual clock while the scripts
 * run in real time.
 */
#include "programmer/archive/printer/TPrinterPort.h"

#include "platform/clock/TManualClock.h"
#include "programmer/archive/printer/PrinterStatus.h"
#include "programmer/archive/printer/TPrinterDestination.h"
#include "tests/support/TParamName.h"
#include "tests/support/TTempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class TPrinterPortTest : public ::testing::Test {
protected:
    // The environment belongs to the whole process, so a value from the shell or an earlier test
    // would decide where a job goes. With both variables unset, LPT1 means the default CUPS
    // destination and LPT2 means no printer at all.
    void SetUp() override {
        ASSERT_FALSE(dir.empty()) << "no temporary folder";
        unsetenv("VORPAGER_LPT1");
        unsetenv("VORPAGER_LPT2");
    }
    void TearDown() override {
        unsetenv("VORPAGER_LPT1");
        unsetenv("VORPAGER_LPT2");
    }
    // A file that cannot be opened reads as an empty string, so a test that expects an empty file
    // has to check separately that it exists. Binary mode keeps the carriage returns as they were
    // written.
    static std::string contents(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    // LPT1 on a file of the test's folder.
    fs::path onFile(const char* name = "lpt1.prn") {
        // Only the name is set here; the file itself is not created, so a test can have it missing
        // or fill it before the port opens.
        const fs::path path = dir / name;
        setenv("VORPAGER_LPT1", path.c_str(), 1);
        return path;
    }

    // Declared before dir, because members are initialised in the order of declaration and dir
    // takes its path from this one.
    TTempDir temp_{"vp-printer"};
    const fs::path dir = temp_.path();
};

TEST_F(TPrinterPortTest, OnlyConfiguredPortsOpen) {
    onFile();
    TPrinterPort port;
    // The name must match exactly: lower case and a trailing colon are refused. LPT2 is a proper
    // port name and fails here because its variable is unset.
    for (const char* name : {"LPT3", "lpt1", "LPT1:", "", "COM1", "LPT2"}) {
        EXPECT_EQ(port.open(name, 0), printerStatus::notAvailable) << name;
        EXPECT_FALSE(port.isOpen()) << name;
    }
    EXPECT_EQ(port.open("LPT1", 0), 0);
}

TEST_F(TPrinterPortTest, DestinationsComeFromTheEnvironment) {
    EXPECT_EQ(TPrinterDestination::forPort(0).kind, TPrinterDestination::cupsDefault);
    EXPECT_EQ(TPrinterDestination::forPort(1).kind, TPrinterDestination::none);
    setenv("VORPAGER_LPT2", "Office_Laser", 1);
    EXPECT_EQ(TPrinterDestination::forPort(1).kind, TPrinterDestination::cupsQueue);
    EXPECT_EQ(TPrinterDestination::forPort(1).name, "Office_Laser");
    setenv("VORPAGER_LPT2", "/dev/usb/lp0", 1);
    EXPECT_EQ(TPrinterDestination::forPort(1).kind, TPrinterDestination::path);
    // An empty value counts as unset, so LPT1 goes back to the default destination instead of
    // having none.
    setenv("VORPAGER_LPT1", "", 1);
    EXPECT_EQ(TPrinterDestination::forPort(0).kind, TPrinterDestination::cupsDefault);
    // Nothing that lp could take for an option or CUPS could not name.
    for (const char* bad : {"-d", "two words", "a/b", "a#b", "tab\tname", "q\"", "x\\y"}) {
        setenv("VORPAGER_LPT1", bad, 1);
        EXPECT_EQ(TPrinterDestination::forPort(0).kind, TPrinterDestination::none) << bad;
        TPrinterPort port;
        EXPECT_EQ(port.open("LPT1", 0), printerStatus::notAvailable) << bad;
    }
    // Index 2 would be LPT3, which has no destination, just as open refuses that name in the test
    // above.
    EXPECT_EQ(TPrinterDestination::forPort(2).kind, TPrinterDestination::none);
}

TEST_F(TPrinterPortTest, TheTextStreamTurnsEachLineFeedIntoCarriageReturnAndLineFeed) {
    const fs::path path = onFile();
    TPrinterPort port;
    ASSERT_EQ(port.open("LPT1", 0), 0);
    // The expected bytes come in four parts: newLine(true) gives CR CR LF, newLine(false) gives CR
    // LF, the text "a\nb" becomes a CR LF b, and formFeed adds the single byte FF.
    EXPECT_EQ(port.newLine(true), 0);
    EXPECT_EQ(port.newLine(false), 0);
    EXPECT_EQ(port.write("a\nb"), 0);
    EXPECT_EQ(port.formFeed(), 0);
    EXPECT_EQ(port.close(), 0);
    EXPECT_EQ(contents(path), std::string("\r\r\n\r\na\r\nb\f"));
}

TEST_F(TPrinterPortTest, APlainFileIsReplacedAndAMissingOneCreated) {
    const fs::path path = onFile();
    // The temporary stream is closed at the end of this statement, so the old text is on disk
    // before the port opens. It is longer than "new", so a port that wrote over it without
    // truncating would leave a visible tail.
    std::ofstream(path) << "an old and longer sheet";
    TPrinterPort port;
    ASSERT_EQ(port.open("LPT1", 0), 0);
    port.write("new");
    EXPECT_EQ(port.close(), 0);
    EXPECT_EQ(contents(path), "new");

    // The same port object is used for a second job after close. Nothing is written this time:
    // open and close alone must leave a file behind.
    const fs::path fresh = onFile("fresh.prn");
    ASSERT_EQ(port.open("LPT1", 0), 0);
    EXPECT_EQ(port.close(), 0);
    EXPECT_TRUE(fs::is_regular_file(fresh));
}

TEST_F(TPrinterPortTest, PathsThatCannotBeWrittenAreNotAvailable) {
    TPrinterPort port;
    // Three ways to fail: the path is a folder, the name does not exist under /dev, and the parent
    // folder does not exist.
    const std::string paths[] = {dir.string(), "/dev/vorpager-no-such-printer",
                                 (dir / "missing" / "lpt1.prn").string()};
    for (const std::string& path : paths) {
        setenv("VORPAGER_LPT1", path.c_str(), 1);
        EXPECT_EQ(port.open("LPT1", 0), printerStatus::notAvailable) << path;
    }
    // Creating a missing file is right in an ordinary folder but not under /dev, where a mistyped
    // device name would become a plain file that swallows the sheets. A run as root would have the
    // rights to create it.
    EXPECT_FALSE(fs::exists("/dev/vorpager-no-such-printer"));
}

TEST_F(TPrinterPortTest, AFifoNobodyReadsIsNotAvailableAndDoesNotHang) {
    const fs::path fifo = dir / "fifo";
    // Opening a FIFO for writing normally blocks until somebody opens it for reading. No reader is
    // opened in this test, so a port that did a blocking open would hang here.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    setenv("VORPAGER_LPT1", fifo.c_str(), 1);
    TPrinterPort port;
    EXPECT_EQ(port.open("LPT1", 0), printerStatus::notAvailable);
}

// A plain file named through a link, or through a link to its folder, by the kernel's
// protected-symlinks rule (as for a save): a link another user planted in a sticky
// world-writable folder such as /tmp is not followed, so a sheet printed "to /tmp/sheet.prn"
// never empties one of the user's files.
// The test runs as root, which the rule binds like any user.
TEST_F(TPrinterPortTest, ALinkAnotherUserPlantedInASharedFolderIsNotFollowed) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "links of another user need root to be made";
    }
    constexpr uid_t nobody = 65534;
    const fs::path victim = dir / "precious.txt";
    const fs::path shared = dir / "shared";
    fs::create_directory(shared);
    struct Case {
        const char* what;
        mode_t folderMode;
        uid_t linkOwner;
        uint16_t status;
    };
    // The three cases differ in folder mode and link owner. The link is refused only when the
    // folder is sticky and world-writable and the link belongs to somebody else; changing either
    // of the two makes open answer 0.
    const Case cases[] = {
        {"another user's link in a sticky world-writable folder", 01777, nobody,
         printerStatus::notAvailable},
        {"the user's own link there", 01777, 0, 0},
        {"another user's link in a folder that is not sticky", 0777, nobody, 0},
    };
    // The link is the file's, or its folder's in the middle of the path.
    for (const bool toTheFolder : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (toTheFolder ? ", to the folder" : ""));
            // Written again in every round, because a round that is allowed to print leaves
            // "sheet" in the file.
            std::ofstream(victim) << "keep me";
            // The mode is set with chmod because the one given when a folder is created is
            // narrowed by the umask.
            ASSERT_EQ(::chmod(shared.c_str(), c.folderMode), 0);
            const fs::path link = shared / "sheet.prn";
            fs::remove(link);
            fs::create_symlink(toTheFolder ? dir : victim, link);
            // lchown changes the owner of the link itself; chown would follow it and change the
            // target.
            ASSERT_EQ(::lchown(link.c_str(), c.linkOwner, c.linkOwner), 0);
            // For a link to the folder the path becomes shared/sheet.prn/precious.txt, so the link
            // is a middle part of the path and the last part is a plain file.
            const fs::path path = toTheFolder ? link / victim.filename() : link;
            setenv("VORPAGER_LPT1", path.c_str(), 1);
            TPrinterPort port;
            EXPECT_EQ(port.open("LPT1", 0), c.status);
            // Also called when open was refused: writing and closing a port that did not open must
            // leave the file at "keep me".
            port.write("sheet");
            port.close();
            EXPECT_EQ(contents(victim), c.status == 0 ? "sheet" : "keep me");
            // The port has to write through the link. Replacing it with a new file would give the
            // right status and still lose the link.
            EXPECT_TRUE(fs::is_symlink(link));
        }
    }
}

// A link into /proc names what the kernel makes of it: /dev/stdout of a program whose output
// is a pipe (the link's text, "pipe:[...]", is no path).
TEST_F(TPrinterPortTest, APipeNamedThroughProcIsWritten) {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    const std::string name = "/proc/self/fd/" + std::to_string(ends[1]);
    setenv("VORPAGER_LPT1", name.c_str(), 1);
    TPrinterPort port;
    ASSERT_EQ(port.open("LPT1", 0), 0);
    EXPECT_EQ(port.write("sheet"), 0);
    EXPECT_EQ(port.close(), 0);
    ::close(ends[1]);
    char got[16] = {};
    // The five bytes already wait in the pipe, so the read returns at once. The test's write end
    // is closed before it, so that an empty pipe would give end of file instead of blocking. The
    // zeroed buffer ends the string.
    EXPECT_EQ(::read(ends[0], got, sizeof got), 5);
    EXPECT_STREQ(got, "sheet");
    ::close(ends[0]);
}

TEST_F(TPrinterPortTest, AReaderThatGoesAwayIsADeviceErrorFromThenOn) {
    const fs::path fifo = dir / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // With O_NONBLOCK a FIFO opens for reading without waiting for a writer. The port then finds a
    // reader at open, and the reader leaves before the first byte is sent.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    setenv("VORPAGER_LPT1", fifo.c_str(), 1);
    TPrinterPort port;
    ASSERT_EQ(port.open("LPT1", 0), 0);
    ::close(reader);
    // The first block goes out with the byte that fills it, and fails: that byte answers 5.
    uint16_t status = 0;
    // Counts the failing call too, so a result of blockSize means that blockSize - 1 bytes were
    // accepted with 0 and the one that filled the block reported the error. The limit of four
    // blocks ends the loop if no error ever comes.
    std::size_t sent = 0;
    while (status == 0 && sent < 4 * TPrinterPort::blockSize) {
        status = port.putByte('x');
        ++sent;
    }
    EXPECT_EQ(status, printerStatus::deviceError);
    EXPECT_EQ(sent, TPrinterPort::blockSize);
    // The error sticks to the job: bytes, line ends and close all answer the same status, so a
    // caller that checks only close still learns of it.
    EXPECT_EQ(port.putByte('y'), printerStatus::deviceError);
    EXPECT_EQ(port.newLine(false), printerStatus::deviceError);
    EXPECT_EQ(port.close(), printerStatus::deviceError);
    // The next open starts afresh.
    onFile();
    ASSERT_EQ(port.open("LPT1", 0), 0);
    EXPECT_EQ(port.putByte('z'), 0);
    EXPECT_EQ(port.close(), 0);
}

TEST_F(TPrinterPortTest, AFullDeviceFailsTheJobEvenInItsLastBlock) {
    setenv("VORPAGER_LPT1", "/dev/full", 1);
    TPrinterPort port;
    // /dev/full opens like any device and fails every write with "no space left". Five bytes do
    // not fill a block, so the failure appears when close sends the rest.
    ASSERT_EQ(port.open("LPT1", 0), 0);
    EXPECT_EQ(port.write("short"), 0) << "still in the block";
    EXPECT_EQ(port.close(), printerStatus::deviceError);
}

TEST_F(TPrinterPortTest, SigpipeIsIgnoredOnlyWhileThePortIsOpen) {
    onFile();
    struct sigaction before {};
    // A null new action only reads the current one. Ignoring the signal is what turns a write to a
    // vanished reader into an error return; by default SIGPIPE ends the process.
    sigaction(SIGPIPE, nullptr, &before);
    TPrinterPort port;
    ASSERT_EQ(port.open("LPT1", 0), 0);
    struct sigaction during {};
    sigaction(SIGPIPE, nullptr, &during);
    EXPECT_EQ(during.sa_handler, SIG_IGN);
    port.close();
    struct sigaction after {};
    sigaction(SIGPIPE, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
}

TEST_F(TPrinterPortTest, WithoutLpTheCupsDestinationsAreNotAvailable) {
    const char* saved = std::getenv("PATH");
    // Copied into a string, because the pointer from getenv may no longer be valid once setenv has
    // changed the variable.
    const std::string path = saved != nullptr ? saved : "";
    // The temporary folder is empty, so a search of PATH finds neither lp nor lpstat. The checks
    // up to the restoring line are EXPECT, not ASSERT, since an early return would leave this PATH
    // in place for later tests.
    setenv("PATH", dir.c_str(), 1);
    TPrinterPort port;
    EXPECT_EQ(port.open("LPT1", 0), printerStatus::notAvailable);
    setenv("VORPAGER_LPT1", "Office", 1);
    EXPECT_EQ(port.open("LPT1", 0), printerStatus::notAvailable);
    setenv("PATH", path.c_str(), 1);
}

// A stand-in lp in front of the real one: what the port does with lp's answers.
class TFakeLpTest : public TPrinterPortTest {
protected:
    // Writes the same script under both names, so a body must suit whichever of the two the port
    // runs. A second call in a test overwrites both.
    void fakeLp(const std::string& body) {
        const fs::path bin = dir / "bin";
        fs::create_directories(bin);
        for (const char* name : {"lp", "lpstat"}) {
            std::ofstream script(bin / name);
            script << "#!/bin/sh\n" << body << "\n";
            // Closing flushes the text and gives up the write handle; Linux refuses to execute a
            // file that is still open for writing.
            script.close();
            fs::permissions(bin / name, fs::perms::owner_all);
        }
        const char* saved = std::getenv("PATH");
        savedPath = saved != nullptr ? saved : "";
        // The folder goes in front of the old PATH instead of replacing it, because the scripts
        // themselves need cat and sleep.
        setenv("PATH", (bin.string() + ":" + savedPath).c_str(), 1);
    }
    void TearDown() override {
        if (!savedPath.empty()) {
            setenv("PATH", savedPath.c_str(), 1);
        }
        TPrinterPortTest::TearDown();
    }
    std::string savedPath;
};

TEST_F(TFakeLpTest, AJobLpRefusesIsADeviceErrorWithLpsMessage) {
    // The script reads all its input before it fails, so the port's write succeeds and the refusal
    // is known only from the exit status at close.
    fakeLp("cat >/dev/null; echo 'lp: Error - The printer or class does not exist.' >&2; exit 1");
    setenv("VORPAGER_LPT1", "Office", 1);
    TPrinterPort port;
    ASSERT_EQ(port.open("LPT1", 0), 0);
    EXPECT_EQ(port.write("sheet\n"), 0);
    EXPECT_EQ(port.close(), printerStatus::deviceError);
    EXPECT_NE(port.diagnostic().find("does not exist"), std::string::npos) << port.diagnostic();
}

TEST_F(TFakeLpTest, LpGetsTheQueueAndTitleAsSeparateArguments) {
    const fs::path args = dir / "args";
    // Prints each argument in brackets on its own line, so a title split at its blanks or passed
    // through a shell at its semicolon would show.
    fakeLp("cat >/dev/null; for a in \"$@\"; do echo \"[$a]\"; done > '" + args.string() + "'");
    setenv("VORPAGER_LPT1", "Office", 1);
    TPrinterPort port;
    // Set before open, because lp is started there and gets the title as an argument. The control
    // character 0x01 arrives as a question mark.
    port.setJobTitle("VORPAGER data sheet, pager 00123; rm -rf /\x01");
    ASSERT_EQ(port.open("LPT1", 0), 0);
    EXPECT_EQ(port.close(), 0);
    EXPECT_EQ(contents(args),
              "[-s]\n[-d]\n[Office]\n[-t]\n[VORPAGER data sheet, pager 00123; rm -rf /?]\n");
}

TEST_F(TFakeLpTest, AnLpThatNeverEndsIsKilledAfterTheBoundedWait) {
    // exec makes the shell become sleep, so there is one process to end and no child left behind
    // it.
    fakeLp("exec sleep 1000");
    setenv("VORPAGER_LPT1", "Office", 1);
    TManualClock clock;
    // The clock moves on by 200 ms at each reading, so the bound of 5 s is used up after about 25
    // readings instead of five real seconds.
    clock.setReadStep(std::chrono::milliseconds(200));
    TPrinterPort port;
    port.setClock(clock);
    port.setTimeout(std::chrono::seconds(5));
    ASSERT_EQ(port.open("LPT1", 0), 0);
    port.write("sheet");
    EXPECT_EQ(port.close(), printerStatus::deviceError);
}

// Whether process pid has ended (gone, or a zombie nobody has reaped yet), waiting for it
// up to two seconds.
bool ends(pid_t pid) {
    for (int i = 0; i < 200; ++i) {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        // The stat line reads "pid (name) state". The name may itself hold blanks and brackets, so
        // the state is found after the last closing bracket.
        const std::size_t close = text.rfind(')');
        // An unopened file means the process is gone, and a text without a bracket that it went
        // between open and read. The npos test must come before compare, which throws for a
        // position past the end.
        if (!stat || close == std::string::npos || text.compare(close, 3, ") Z") == 0) {
            return true;
        }
        ::usleep(10000);
    }
    return false;
}

struct StrayChild {
    const char* name;
    const char* lp; // what the fake lp runs: it starts a child and writes its pid to $PIDS
};

// GoogleTest finds this by argument lookup when it describes a parameter; without it the struct
// would be printed as raw bytes.
void PrintTo(const StrayChild& c, std::ostream* os) {
    *os << c.name;
}

class TStrayChildTest : public TFakeLpTest, public testing::WithParamInterface<StrayChild> {};

// lp may start programs of its own; when the job is ended at its bound, none of them stays.
TEST_P(TStrayChildTest, EndsWithTheJobThatTimedOut) {
    const fs::path pids = dir / "pids";
    fakeLp(std::string("PIDS='") + pids.string() + "'\n" + GetParam().lp);
    setenv("VORPAGER_LPT1", "Office", 1);
    TManualClock clock;
    clock.setReadStep(std::chrono::milliseconds(200));
    TPrinterPort port;
    port.setClock(clock);
    port.setTimeout(std::chrono::seconds(5));
    ASSERT_EQ(port.open("LPT1", 0), 0);
    pid_t child = 0;
    // Waits up to 500 times 10 ms of real time, since the script does not follow the manual clock.
    // While the file is missing or empty the extraction fails and child stays 0.
    for (int i = 0; i < 500 && child == 0; ++i) {
        std::ifstream in(pids);
        in >> child;
        ::usleep(10000);
    }
    ASSERT_NE(child, 0) << "the fake lp wrote no pid";
    port.write("sheet");
    EXPECT_EQ(port.close(), printerStatus::deviceError);
    const bool ended = ends(child);
    // Cleans up after a failure, so that a surviving sleep does not run on for 1000 seconds after
    // the test.
    if (!ended) {
        ::kill(child, SIGKILL);
    }
    EXPECT_TRUE(ended) << "lp's child " << child << " outlived the job";
}

// An ignored signal stays ignored across fork and exec. In the second case the sleep therefore
// ignores TERM, and in the third both the shell and its child do, so only a signal that cannot be
// ignored, such as KILL, ends them. In the second case exec also keeps the pid that was written to
// the file.
INSTANTIATE_TEST_SUITE_P(
    Children, TStrayChildTest,
    testing::Values(StrayChild{"a child that ends on TERM",
                               "sleep 1000 & echo $! > \"$PIDS\"; exec sleep 1000"},
                    StrayChild{
                        "a child that ignores TERM",
                        "(trap '' TERM; exec sleep 1000) & echo $! > \"$PIDS\"; exec sleep 1000"},
                    StrayChild{"lp ignores TERM too",
                               "trap '' TERM; sleep 1000 & echo $! > \"$PIDS\"; sleep 1000"}),
    TNamedParam());

struct LpCause {
    const char* name;
    const char* script; // the fake lp and lpstat
    const char* queue;  // VORPAGER_LPT1, or null for the default destination
    uint16_t opened;    // what open answers
    uint16_t closed;    // what close answers after a line, when open gave 0
    const char* cause;  // what diagnostic() says
};

void PrintTo(const LpCause& c, std::ostream* os) {
    *os << c.name;
}

class TLpCauseTest : public TFakeLpTest, public testing::WithParamInterface<LpCause> {};

// Why a CUPS print did not happen, for the box and the command-line tool: lpstat's and lp's own
// words, or what the port saw.
TEST_P(TLpCauseTest, TheFailureSaysWhy) {
    const LpCause& c = GetParam();
    fakeLp(c.script);
    // With a null queue the variable stays unset from SetUp, which selects the default destination
    // and makes open ask lpstat first.
    if (c.queue != nullptr) {
        setenv("VORPAGER_LPT1", c.queue, 1);
    }
    TManualClock clock;
    clock.setReadStep(std::chrono::milliseconds(200));
    TPrinterPort port;
    port.setClock(clock);
    port.setTimeout(std::chrono::seconds(5));
    ASSERT_EQ(port.open("LPT1", 0), c.opened) << port.diagnostic();
    if (c.opened == 0) {
        port.write("sheet\n");
        EXPECT_EQ(port.close(), c.closed);
    }
    EXPECT_EQ(port.diagnostic(), c.cause);
}

// Where open fails, closed is a filler that is not compared. Lines from lpstat are joined with ";
// ", "scheduler is running" is left out as no cause, and a prefix already there is not doubled.
// Words from lp keep their line end. A silent lpstat is a device error, not a missing printer.
INSTANTIATE_TEST_SUITE_P(
    Causes, TLpCauseTest,
    testing::Values(
        LpCause{"a server that cannot be reached",
                "echo 'scheduler is not running'; echo 'no system default destination'", nullptr,
                printerStatus::notAvailable, 0,
                "lpstat: scheduler is not running; no system default destination"},
        LpCause{"no default destination",
                "echo 'scheduler is running'; "
                "echo 'no system default destination'",
                nullptr, printerStatus::notAvailable, 0, "lpstat: no system default destination"},
        LpCause{"lpstat's own complaint", "echo 'lpstat: Bad file descriptor' >&2; exit 1", nullptr,
                printerStatus::notAvailable, 0, "lpstat: Bad file descriptor"},
        LpCause{"lpstat does not answer", "exec sleep 1000", nullptr, printerStatus::deviceError, 0,
                "lpstat: the CUPS server did not answer in time"},
        LpCause{"lp refuses the job",
                "cat >/dev/null; echo 'lp: Error - The printer or class does not exist.' >&2; "
                "exit 1",
                "Office", 0, printerStatus::deviceError,
                "lp: Error - The printer or class does not exist.\n"},
        LpCause{"lp fails without a word", "cat >/dev/null; exit 3", "Office", 0,
                printerStatus::deviceError, "lp: ended with status 3"},
        LpCause{"lp does not end", "exec sleep 1000", "Office", 0, printerStatus::deviceError,
                "lp: the CUPS server did not answer in time"}),
    TNamedParam());

TEST_F(TPrinterPortTest, WithoutLpTheCauseSaysSo) {
    const char* saved = std::getenv("PATH");
    const std::string path = saved != nullptr ? saved : "";
    setenv("PATH", dir.c_str(), 1);
    TPrinterPort port;
    EXPECT_EQ(port.open("LPT1", 0), printerStatus::notAvailable);
    EXPECT_EQ(port.diagnostic(), "lp is not installed (the package cups-client has it)");
    setenv("PATH", path.c_str(), 1);
}

// One line of printable ASCII for a message box, whatever lp said.
TEST_F(TFakeLpTest, TheCauseLineIsOneLineOfPrintableText) {
    fakeLp("cat >/dev/null; printf 'lp: Error -\\n  the \\303\\251 queue\\t\\n\\n' >&2; "
           "exit 1");
    setenv("VORPAGER_LPT1", "Office", 1);
    TPrinterPort port;
    ASSERT_EQ(port.open("LPT1", 0), 0);
    EXPECT_EQ(port.close(), printerStatus::deviceError);
    // The line break and the two blanks after it become one blank, the two bytes \303\251 become
    // two question marks, and the white space at the end is dropped.
    EXPECT_EQ(port.failureCause(), "lp: Error - the ?? queue");
    fakeLp("cat >/dev/null; printf 'lp: %0200d' 0 >&2; exit 1");
    ASSERT_EQ(port.open("LPT1", 0), 0);
    EXPECT_EQ(port.close(), printerStatus::deviceError);
    // The script prints "lp: " and 200 zeros, 204 characters. The result is cut to 100: 4 for the
    // prefix, 93 zeros and 3 dots.
    EXPECT_EQ(port.failureCause(), "lp: " + std::string(93, '0') + "...");
}

TEST_F(TFakeLpTest, TheDefaultDestinationIsAskedFirst) {
    // The job is refused at open, before anything is written, because lpstat reports no default
    // destination. A named queue opens without that question.
    fakeLp("echo 'no system default destination'");
    TPrinterPort port;
    EXPECT_EQ(port.open("LPT1", 0), printerStatus::notAvailable);

    fakeLp("exec sleep 1000"); // lpstat too: a server that does not answer
    TManualClock clock;
    clock.setReadStep(std::chrono::milliseconds(200));
    port.setClock(clock);
    port.setTimeout(std::chrono::seconds(5));
    EXPECT_EQ(port.open("LPT1", 0), printerStatus::deviceError);
}

} // namespace
