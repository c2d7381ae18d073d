/*
 * Checks pc::TSerialDevice against the slave end of a pseudo-terminal: line settings, non-blocking
 * transfer, hang-up, failure reports and the exclusion of other holders. Typically a test opens
 * the device on the slave path, then looks at the effect from outside it: through the slave
 * descriptor the fixture holds, the master end, the lock file or a second holder. The second
 * fixture builds on the first, moves the lock files to a temporary folder and pits the device
 * against other processes. That folder setting is shared by the whole process, so it is made
 * before the test's first open and cleared afterwards.
 */
#include "platform/pc/TSerialDevice.h"

#include "platform/pc/ProcessTable.h"
#include "platform/pc/TPortLock.h"
#include "platform/pc/TPseudoTerminal.h"
#include "tests/platform/pc/TLineHolder.h"
#include "tests/support/InChildWithin.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

using namespace std::chrono_literals;
using OpenResult = pc::TSerialDevice::OpenResult;

namespace {

// One pseudo-terminal and one still closed device for each test. The device is declared last and
// so destroyed first, while the terminal it may have open still exists.
class TSerialDeviceTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so the tests can rely on an open
    // terminal.
    void SetUp() override { ASSERT_TRUE(pty.open()); }

    // Reads the settings through the fixture's own slave descriptor. They belong to the terminal
    // and not to a descriptor, so what the device changed shows here, even after the device is
    // closed.
    termios lineSettings() const {
        termios settings{};
        ::tcgetattr(pty.heldSlave(), &settings);
        return settings;
    }

    pc::TPseudoTerminal pty;
    pc::TSerialDevice device;
};

} // namespace

TEST_F(TSerialDeviceTest, OpensRaw8N1WithoutFlowControl) {
    ASSERT_EQ(device.open(pty.slavePath()), OpenResult::ok);
    ASSERT_TRUE(device.configure({}));
    const termios settings = lineSettings();
    // CSIZE masks a field of several bits, so the field is compared with CS8 as a whole.
    EXPECT_EQ(settings.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_EQ(settings.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
    EXPECT_EQ(settings.c_lflag & (ICANON | ECHO | ISIG), 0u);
    // Any of these would damage binary data: IXON takes the XON and XOFF bytes out of the stream,
    // and ICRNL turns 0x0D into 0x0A.
    EXPECT_EQ(settings.c_iflag & (IXON | IXOFF | ICRNL), 0u);
    EXPECT_EQ(settings.c_oflag & OPOST, 0u);
    EXPECT_EQ(cfgetospeed(&settings), static_cast<speed_t>(B9600));
}

TEST_F(TSerialDeviceTest, SpeedChangesTakeEffectAtOnce) {
    ASSERT_EQ(device.open(pty.slavePath()), OpenResult::ok);
    pc::TSerialDevice::LineSettings line;
    line.baud = 2400;
    ASSERT_TRUE(device.configure(line));
    termios settings = lineSettings();
    EXPECT_EQ(cfgetospeed(&settings), static_cast<speed_t>(B2400));
    line.baud = 9600;
    line.stopBits = 2; // a pseudo-terminal keeps 8 bits without parity whatever it is told
    ASSERT_TRUE(device.configure(line));
    settings = lineSettings();
    EXPECT_EQ(cfgetospeed(&settings), static_cast<speed_t>(B9600));
    EXPECT_EQ(settings.c_cflag & CSTOPB, static_cast<tcflag_t>(CSTOPB));
}

// 9000 is 600 away from 9600 but 4200 away from 4800, so it becomes B9600. Zero must give the
// slowest real speed, B50, because B0 asks termios to hang up the line.
TEST(TSerialDeviceSpeeds, UnusualSpeedsTakeTheNearestOne) {
    EXPECT_EQ(pc::TSerialDevice::speedConstant(9600), static_cast<speed_t>(B9600));
    EXPECT_EQ(pc::TSerialDevice::speedConstant(2400), static_cast<speed_t>(B2400));
    EXPECT_EQ(pc::TSerialDevice::speedConstant(9000), static_cast<speed_t>(B9600));
    EXPECT_EQ(pc::TSerialDevice::speedConstant(0), static_cast<speed_t>(B50));
}

TEST_F(TSerialDeviceTest, CloseGivesTheLineItsSettingsBack) {
    termios before = lineSettings();
    // The open clears these two flags, so they are set beforehand to make their return visible.
    before.c_lflag |= ECHO | ICANON;
    ASSERT_EQ(::tcsetattr(pty.heldSlave(), TCSANOW, &before), 0);
    ASSERT_EQ(device.open(pty.slavePath()), OpenResult::ok);
    // No configure() has run yet: the open by itself already makes the line raw.
    EXPECT_EQ(lineSettings().c_lflag & (ECHO | ICANON), 0u);
    device.close();
    EXPECT_EQ(lineSettings().c_lflag & (ECHO | ICANON), static_cast<tcflag_t>(ECHO | ICANON));
}

// The open result is the same for each of these paths; only failure() tells a path that leads
// nowhere from a file that exists but is no terminal.
TEST_F(TSerialDeviceTest, MissingOrNonTerminalDevicesAreNotAvailable) {
    using Kind = pc::TSerialDevice::Failure::Kind;
    EXPECT_EQ(device.open(""), OpenResult::notAvailable);
    EXPECT_EQ(device.failure().kind, Kind::missing);
    EXPECT_EQ(device.open("/nonexistent/ttyS9"), OpenResult::notAvailable);
    EXPECT_EQ(device.failure().kind, Kind::missing);
    EXPECT_EQ(device.failure().path, "/nonexistent/ttyS9");
    EXPECT_EQ(device.failure().error, ENOENT);
    const std::string file = testing::TempDir() + "not-a-terminal";
    std::FILE* f = std::fopen(file.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    EXPECT_EQ(device.open(file), OpenResult::notAvailable);
    EXPECT_EQ(device.failure().kind, Kind::notSerial);
    EXPECT_FALSE(device.isOpen());
    std::filesystem::remove(file);
    // A successful open leaves no failure behind.
    ASSERT_EQ(device.open(pty.slavePath()), OpenResult::ok);
    EXPECT_EQ(device.failure().kind, Kind::none);
}

// Both devices live in one process, so sharing a PID must not let the second one in. The refused
// object stays closed and can be opened again later.
TEST_F(TSerialDeviceTest, ASecondHolderFindsTheDeviceBusyUntilTheFirstLetsGo) {
    ASSERT_EQ(device.open(pty.slavePath()), OpenResult::ok);
    pc::TSerialDevice second;
    EXPECT_EQ(second.open(pty.slavePath()), OpenResult::busy);
    EXPECT_FALSE(second.isOpen());
    device.close();
    EXPECT_EQ(second.open(pty.slavePath()), OpenResult::ok);
}

TEST_F(TSerialDeviceTest, MovesBytesBothWaysWithoutBlocking) {
    ASSERT_EQ(device.open(pty.slavePath()), OpenResult::ok);
    uint8_t buffer[16] = {};
    // Zero bytes can mean an idle line or a lost one; hungUp() tells the two apart.
    EXPECT_EQ(device.readSome(buffer, sizeof buffer), 0u); // nothing there: no wait
    EXPECT_FALSE(device.hungUp());

    // Bytes that a line in cooked mode may alter: on output 0x0A can become 0x0D 0x0A, which would
    // make five bytes of these four, and on input 0x0D can become 0x0A.
    const uint8_t out[] = {0x00, 0x0A, 0x0D, 0xFF};
    EXPECT_EQ(device.writeSome(out, sizeof out), sizeof out);
    EXPECT_TRUE(device.drain());
    uint8_t seen[8] = {};
    ASSERT_EQ(::read(pty.master(), seen, sizeof seen), 4); // raw: no translation
    EXPECT_EQ(0, std::memcmp(seen, out, sizeof out));

    ASSERT_EQ(::write(pty.master(), out, sizeof out), 4);
    // readSome() does not block, so the test first waits until the bytes have come through the
    // terminal. The ten seconds are only an upper limit.
    const auto ready = device.wait(true, false, 10s);
    EXPECT_TRUE(ready.input);
    EXPECT_EQ(device.readSome(buffer, sizeof buffer), 4u);
    EXPECT_EQ(0, std::memcmp(buffer, out, sizeof out));
}

TEST_F(TSerialDeviceTest, AHangUpEndsEveryWait) {
    ASSERT_EQ(device.open(pty.slavePath()), OpenResult::ok);
    pty.close();
    // The wait returns on the hang-up, long before its timeout.
    const auto ready = device.wait(true, true, std::chrono::hours(1));
    uint8_t buffer[4];
    // hungUp() is looked at only after both the wait and this read, so the test does not depend on
    // which of them notices the hang-up.
    device.readSome(buffer, sizeof buffer);
    EXPECT_TRUE(device.hungUp());
    EXPECT_FALSE(ready.output);
    EXPECT_EQ(device.writeSome(buffer, 1), 0u);
    // Once the line is gone a new wait must return as well; if it did not, the test would sit here
    // for an hour.
    EXPECT_FALSE(device.wait(true, false, std::chrono::hours(1)).input);
}

namespace {

// Holders in other processes, and the lock files of the UUCP convention in a folder of the
// test's own.
class TSerialDeviceHolderTest : public TSerialDeviceTest {
protected:
    void SetUp() override {
        // Comes first because the lock file's name is made from the slave path, which is known
        // once the terminal is open.
        TSerialDeviceTest::SetUp();
        std::string pattern = testing::TempDir() + "vorpager-lock-XXXXXX";
        // mkdtemp replaces the X characters in place, so afterwards the string holds the real
        // folder name.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        lockDir = pattern;
        pc::TPortLock::setDirectoriesForTesting({lockDir.string()});
        // /dev/pts/7 is locked as LCK..7.
        lockFile = lockDir / ("LCK.." + std::filesystem::path(pty.slavePath()).filename().string());
    }
    void TearDown() override {
        pc::TPortLock::setDirectoriesForTesting({});
        std::error_code ec;
        // The error_code form does not throw for a file system error, so a failed clean-up does
        // not end the test run.
        std::filesystem::remove_all(lockDir, ec);
    }
    std::string read(const std::filesystem::path& file) const {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The PID right-aligned in ten columns and a newline, as TLineHolder writes it: 1234 becomes
    // six spaces, the four digits and the newline. These 11 characters and the final zero fit the
    // 16 bytes.
    static std::string pidLine(pid_t pid) {
        char text[16];
        std::snprintf(text, sizeof text, "%10d\n", static_cast<int>(pid));
        return text;
    }

    std::filesystem::path lockDir;
    std::filesystem::path lockFile;
};

} // namespace

// Root opens a line whatever TIOCEXCL says, so a program that holds it without flock is
// found by its lock file or its open descriptor; either is busy, naming the program.
TEST_F(TSerialDeviceHolderTest, AnotherProgramHoldingTheLineMakesItBusy) {
    using How = TLineHolder::How;
    struct Case {
        const char* what;
        How how;
        bool withLockFile;
        const char* program; // "" for the test program itself
    };
    const Case cases[] = {
        {"a lock file of a live program", How::lockFileOnly, true, "sleep"},
        {"a plain open", How::plainOpen, false, "sleep"},
        {"an open with TIOCEXCL", How::exclusiveOpen, false, ""},
        {"an open and its lock file", How::plainOpen, true, "sleep"},
    };
    // The cases share one terminal, so each pass must leave it free for the next. The fixture's
    // own slave descriptor stays open throughout, and the successful open at the end of a pass
    // shows that it does not count as a holder.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TLineHolder holder(c.how, pty.slavePath(), c.withLockFile ? lockFile.string() : "");
        ASSERT_TRUE(holder.ok());
        EXPECT_EQ(device.open(pty.slavePath()), OpenResult::busy);
        EXPECT_FALSE(device.isOpen());
        EXPECT_EQ(device.failure().kind, pc::TSerialDevice::Failure::Kind::busy);
        EXPECT_EQ(device.holder().pid, holder.pid());
        // The TIOCEXCL holder is a fork that never runs another program, so it bears this test
        // program's name.
        const std::string program =
            *c.program != '\0' ? std::string(c.program) : pc::ProcessTable::programName(::getpid());
        EXPECT_EQ(device.holder().program, program);
        // Two empty names would also compare equal above.
        EXPECT_FALSE(program.empty());
        if (c.withLockFile) {
            EXPECT_EQ(read(lockFile), pidLine(holder.pid())); // another program's: left alone
        }
        // Ended here and not by the destructor, because the next open needs the line free. A lock
        // file left by the holder now names a dead process and must not stop that open.
        holder.end();
        ASSERT_EQ(device.open(pty.slavePath()), OpenResult::ok);
        device.close();
    }
}

// Every devpts instance (a container's, say) numbers its terminals from 0: a program there
// that holds its /dev/pts/N has another terminal than this one's /dev/pts/N, with the same
// device number.
TEST_F(TSerialDeviceHolderTest, TheSameNumberInAnotherDevptsInstanceIsNoHolder) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to mount a devpts instance of the test's own";
    }
    TLineHolder elsewhere(TLineHolder::How::otherInstance, pty.slavePath());
    // Even root may be refused the mount, inside a container for example, so this is a skip and
    // not a failure.
    if (!elsewhere.ok()) {
        GTEST_SKIP() << "no devpts instance of the test's own here";
    }
    EXPECT_EQ(device.open(pty.slavePath()), OpenResult::ok)
        << "held by " << device.holder().program << " (pid " << device.holder().pid << ")";
}

// The holder has only the lock file named after the link and does not open the terminal, so the
// busy result can come from that name alone. The link lies in the lock folder and is removed along
// with it.
TEST_F(TSerialDeviceHolderTest, ALockFileUnderTheNameOfALinkCountsToo) {
    const std::filesystem::path link = lockDir / "COM1";
    std::filesystem::create_symlink(pty.slavePath(), link);
    TLineHolder holder(TLineHolder::How::lockFileOnly, "", (lockDir / "LCK..COM1").string());
    ASSERT_TRUE(holder.ok());
    EXPECT_EQ(device.open(link.string()), OpenResult::busy);
    EXPECT_EQ(device.holder().pid, holder.pid());
}

TEST_F(TSerialDeviceHolderTest, AStaleLockFileGoesAndTheLockIsHeldWhileOpen) {
    for (const char* stale : {"dead", "garbage\n"}) {
        SCOPED_TRACE(stale);
        if (std::string(stale) == "dead") {
            // The holder writes its PID and is killed at the end of this block, but the file stays
            // and names a process that is gone.
            TLineHolder gone(TLineHolder::How::lockFileOnly, "", lockFile.string());
            ASSERT_TRUE(gone.ok());
        } else {
            // The temporary stream is closed at the end of the statement, so the text is in the
            // file before the open looks at it.
            std::ofstream(lockFile) << stale;
        }
        ASSERT_TRUE(std::filesystem::exists(lockFile));
        ASSERT_EQ(device.open(pty.slavePath()), OpenResult::ok);
        EXPECT_EQ(read(lockFile), pidLine(::getpid()));
        device.close();
        EXPECT_FALSE(std::filesystem::exists(lockFile));
    }
}

// A user who cannot read the lock file cannot rule its holder out, nor remove it.
TEST_F(TSerialDeviceHolderTest, ALockFileThatCannotBeReadCountsAsAHolder) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to make a lock file another user cannot read";
    }
    // The PID is that of a live process, this one. The child's holder() of 0 therefore shows that
    // the file was not read, not that its owner was missing.
    std::ofstream(lockFile) << pidLine(::getpid());
    ASSERT_EQ(::chmod(lockFile.c_str(), 0600), 0);
    // mkdtemp makes the folder accessible to its owner only. With 0755 another user can reach the
    // lock file but cannot remove it.
    ASSERT_EQ(::chmod(lockDir.c_str(), 0755), 0);
    // Giving up root cannot be undone, so it happens in a child, which reports through its exit
    // status.
    const pid_t child = ::fork();
    if (child == 0) {
        pc::TPortLock lock;
        // The group goes first: after setuid the process no longer has the right to change it. The
        // lock is tried directly, so the terminal's own permissions play no part.
        const bool refused = ::setgid(65534) == 0 && ::setuid(65534) == 0 &&
                             lock.acquire(pty.slavePath()) == pc::TPortLock::Result::busy &&
                             lock.holder() == 0;
        ::_exit(refused ? 0 : 1);
    }
    int status = -1;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(read(lockFile), pidLine(::getpid()));
}

TEST_F(TSerialDeviceHolderTest, WithoutAWritableLockFolderTheLineOpensWithFlockAlone) {
    // This folder is never created, so no lock file can be made in it, not even by root.
    pc::TPortLock::setDirectoriesForTesting({(lockDir / "missing").string()});
    ASSERT_EQ(device.open(pty.slavePath()), OpenResult::ok);
    pc::TSerialDevice second;
    EXPECT_EQ(second.open(pty.slavePath()), OpenResult::busy);
}

// Another programmer in another process, as root: flock and the lock file keep it off.
TEST_F(TSerialDeviceHolderTest, AnotherProgrammerKeepsTheLineAgainstRoot) {
    pty.releaseSlave(); // or the other programmer would find this process holding it
    TLineHolder other(TLineHolder::How::anotherProgrammer, pty.slavePath());
    ASSERT_TRUE(other.ok());
    // The holder was given no lock file to write, so this content comes from the child's own
    // open().
    EXPECT_EQ(read(lockFile), pidLine(other.pid()));
    EXPECT_EQ(device.open(pty.slavePath()), OpenResult::busy);
    EXPECT_EQ(device.holder().pid, other.pid());
    // SIGKILL leaves the child no chance to remove its lock file.
    other.end();
    // Its lock file is stale now.
    EXPECT_EQ(device.open(pty.slavePath()), OpenResult::ok);
}

// Anyone may write to the lock folder: a FIFO under the line's lock name must not hold the
// open until someone writes into it. It is no lock file that can be read, so the line is busy.
TEST_F(TSerialDeviceHolderTest, AFifoInPlaceOfTheLockFileIsBusyWithoutAWait) {
    ASSERT_EQ(::mkfifo(lockFile.c_str(), 0666), 0);
    // A plain open of a FIFO for reading blocks until there is a writer, so the attempt runs in a
    // child with a time limit. A PID of 0 means busy without a known holder.
    const std::optional<bool> busy = inChildWithin(10, [&] {
        pc::TSerialDevice line;
        return line.open(pty.slavePath()) == OpenResult::busy && line.holder().pid == 0;
    });
    ASSERT_TRUE(busy.has_value()) << "the open waited for a writer of the FIFO";
    EXPECT_TRUE(*busy);
    EXPECT_TRUE(std::filesystem::is_fifo(lockFile)); // not the programmer's to remove
}
