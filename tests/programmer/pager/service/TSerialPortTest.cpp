/*
 * Runs TSerialPort against a pseudo-terminal: the port opens the slave end by its path while the
 * test plays the pager's side on the master end. The names COM1 to COM4 reach their devices
 * through environment variables, so these must be set before open. Written bytes pass through the
 * port's transmit ring and the kernel before the master can read them, so the tests wait with a
 * deadline instead of expecting them at once. Calls answer 0 when they succeed, 2 when the device
 * is not available, 3 for busy, 4 when the port is not open and 5 when there is no data.
 */
#include "programmer/pager/service/TSerialPort.h"

#include "platform/pc/TPortLock.h"
#include "platform/pc/TPseudoTerminal.h"
#include "programmer/pager/service/TDelayTimer.h"
#include "tests/platform/pc/TLineHolder.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <poll.h>
#include <string>
#include <termios.h>
#include <unistd.h>
#include <vector>

using namespace std::chrono_literals;

namespace {

// COM1 is a pseudo-terminal whose master end the test holds; COM3 names no device.
class TSerialPortTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(pty.open());
        ::setenv("VORPAGER_COM1", pty.slavePath().c_str(), 1);
        ::setenv("VORPAGER_COM3", "/nonexistent/ttyS2", 1);
    }
    void TearDown() override {
        ::unsetenv("VORPAGER_COM1");
        ::unsetenv("VORPAGER_COM3");
    }

    // Asks the kernel through the test's own descriptor of the slave end. The settings belong to
    // the terminal and not to a descriptor, so what the port has set is visible here.
    speed_t lineSpeed() const {
        termios settings{};
        ::tcgetattr(pty.heldSlave(), &settings);
        return cfgetospeed(&settings);
    }
    // What the line has delivered once `want` bytes are there (or 10 s have passed): the
    // kernel moves bytes between the two ends in its own time.
    std::vector<uint8_t> readMaster(std::size_t want) const {
        std::vector<uint8_t> bytes;
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        // When the time is up the bytes so far are returned, so a lost byte fails the comparison
        // in the test instead of hanging it.
        while (bytes.size() < want && std::chrono::steady_clock::now() < deadline) {
            pollfd p{pty.master(), POLLIN, 0};
            // Waits at most 100 ms at a time, so that the deadline is looked at again even if
            // nothing arrives.
            if (::poll(&p, 1, 100) == 1) {
                const auto more = readMaster();
                bytes.insert(bytes.end(), more.begin(), more.end());
            }
        }
        return bytes;
    }
    std::vector<uint8_t> readMaster() const {
        std::vector<uint8_t> bytes(4096);
        const ssize_t n = ::read(pty.master(), bytes.data(), bytes.size());
        // A failed read answers -1 and counts as no bytes.
        bytes.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
        return bytes;
    }

    // The line's output is stopped, as by a flow-control stop, so the transmit ring keeps
    // what is written however fast the kernel would otherwise move it on.
    void fillTheLine() {
        ::tcflow(pty.heldSlave(), TCOOFF);
        TByteBuffer block(511, 0x55);
        // Writes until the port itself has bytes left over. The bound ends the loop if that never
        // happens; the callers then fail at their check of sending().
        for (int i = 0; i < 1000 && !port.sending(); ++i) {
            port.write(block, 511);
        }
    }

    // Declared before the port, so it is destroyed after it and the line still exists while the
    // port is torn down.
    pc::TPseudoTerminal pty;
    TSerialPort port{512, 3, 0, 0, 9600};
};

struct OpenCase {
    const char* name;
    uint16_t status;
};

// GoogleTest finds this by its name and the argument's type, and shows the port name instead of
// the raw bytes of the struct.
void PrintTo(const OpenCase& open, std::ostream* out) {
    *out << '"' << open.name << '"';
}

class TSerialPortOpen : public TSerialPortTest, public ::testing::WithParamInterface<OpenCase> {};

} // namespace

TEST_P(TSerialPortOpen, AnswersTheStatusOfTheName) {
    EXPECT_EQ(port.open(GetParam().name, 3), GetParam().status);
    // Taking the status also clears it: for COM3 the first call answers 2 and the second 0.
    EXPECT_EQ(port.takeStatus(), GetParam().status);
    EXPECT_EQ(port.takeStatus(), 0);
    EXPECT_EQ(port.isOpen(), GetParam().status == 0);
}

INSTANTIATE_TEST_SUITE_P(Names, TSerialPortOpen,
                         ::testing::Values(OpenCase{"COM1", 0},
                                           OpenCase{"COM3", 2}, // no such device
                                           OpenCase{"com1", 2}, // compared exactly
                                           OpenCase{"COM1 ", 2}, OpenCase{"COM5", 2},
                                           OpenCase{"", 2}),
                         [](const ::testing::TestParamInfo<OpenCase>& info) {
                             // Test names may not hold spaces or be empty, as "COM1 " and "" would
                             // be, so the index is used.
                             return "name" + std::to_string(info.index);
                         });

// Indexes count from 0, so 3 is the last valid one and 4 gives an empty name.
TEST(TSerialPortNames, NameTheFourPorts) {
    EXPECT_EQ(TSerialPort::portName(0), "COM1");
    EXPECT_EQ(TSerialPort::portName(3), "COM4");
    EXPECT_EQ(TSerialPort::portName(4), "");
}

// Any number of nests: a device named by its path opens as COMn's does; a name that is
// neither COMn nor a path from the root is none.
TEST_F(TSerialPortTest, ADevicePathOpensThatDevice) {
    ASSERT_EQ(port.open(pty.slavePath(), 3), 0);
    EXPECT_EQ(port.portIndex(), TSerialPort::pathIndex);
    EXPECT_EQ(port.device().resolvedPath(), pty.slavePath());
    const TByteBuffer hello(3, 0x41);
    port.write(hello, 3);
    EXPECT_EQ(readMaster(3), std::vector<uint8_t>(3, 0x41));
    EXPECT_EQ(port.close(), 0);

    // Without its leading slash the path is no longer taken for a device: "dev/pts/5" gets the
    // cause for a port without a device, whereas the absolute path below gets one that names the
    // missing file.
    const std::string relative = pty.slavePath().substr(1); // "dev/pts/N"
    EXPECT_EQ(port.open(relative, 3), 2);
    EXPECT_EQ(port.failureCause(), "No device is named for this port.");
    EXPECT_EQ(port.open("/nonexistent/ttyS9", 3), 2);
    EXPECT_EQ(port.failureCause(), "The device /nonexistent/ttyS9 does not exist.");
}

TEST_F(TSerialPortTest, ALineWhoseDeviceDisappearsWhileOpenSaysSoAtClose) {
    ASSERT_EQ(port.open("COM1", 3), 0);
    EXPECT_EQ(port.failureCause(), "");
    // Kept before the pseudo-terminal closes, because the expected text needs the old path.
    const std::string slave = pty.slavePath();
    pty.close();
    // The loss does not turn close into a failure: the status is 0, and only the cause reports it.
    EXPECT_EQ(port.close(), 0);
    EXPECT_EQ(port.failureCause(), slave + " disappeared while it was open.");
    // The next open that succeeds forgets it.
    ASSERT_TRUE(pty.open());
    ::setenv("VORPAGER_COM1", pty.slavePath().c_str(), 1);
    ASSERT_EQ(port.open("COM1", 3), 0);
    EXPECT_EQ(port.failureCause(), "");
}

// /dev/null exists and can be opened, but it has no terminal settings, so it gets the same status
// as a missing device.
TEST_F(TSerialPortTest, ADeviceThatIsNotATerminalIsNotAvailable) {
    ::setenv("VORPAGER_COM1", "/dev/null", 1);
    EXPECT_EQ(port.open("COM1", 3), 2);
}

TEST_F(TSerialPortTest, ADeviceHeldElsewhereIsBusy) {
    // The holder lives in this same process, so the exclusion has to work between two device
    // objects and not only between programs.
    pc::TSerialDevice holder; // another program holding the nest's line
    ASSERT_EQ(holder.open(pty.slavePath()), pc::TSerialDevice::OpenResult::ok);
    EXPECT_EQ(port.open("COM1", 3), 3);
    EXPECT_FALSE(port.isOpen());
    holder.close();
    EXPECT_EQ(port.open("COM1", 3), 0);
}

// Programs that hold the line without flock: busy (3), as for another programmer.
TEST_F(TSerialPortTest, ALineHeldByAProgramWithALockFileOrAPlainOpenIsBusy) {
    std::string folder = testing::TempDir() + "vorpager-lock-XXXXXX";
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    pc::TPortLock::setDirectoriesForTesting({folder});
    // The lock file is named after the last part of the device path: for /dev/pts/5 it is LCK..5.
    const std::string lockFile =
        folder + "/LCK.." + std::filesystem::path(pty.slavePath()).filename().string();
    {
        // This holder gets no device path, so the lock file alone must make the line busy; the
        // next one does the reverse and opens the line without a lock file.
        TLineHolder minicom(TLineHolder::How::lockFileOnly, "", lockFile);
        ASSERT_TRUE(minicom.ok());
        EXPECT_EQ(port.open("COM1", 3), 3);
        EXPECT_FALSE(port.isOpen());
    }
    {
        TLineHolder terminal(TLineHolder::How::plainOpen, pty.slavePath());
        ASSERT_TRUE(terminal.ok());
        EXPECT_EQ(port.open("COM1", 3), 3);
        EXPECT_EQ(port.device().holder().program, "sleep");
    }
    EXPECT_EQ(port.open("COM1", 3), 0); // the lock file of the first is stale by now
    EXPECT_EQ(port.close(), 0);
    // The setting would otherwise outlive this test and point to a removed folder.
    pc::TPortLock::setDirectoriesForTesting({});
    std::filesystem::remove_all(folder);
}

TEST_F(TSerialPortTest, ControlNeedsAnOpenPort) {
    EXPECT_EQ(port.control(TSerialPort::opBaud, 2400), 4);
    EXPECT_EQ(port.baud(), 9600u); // not stored either
    ASSERT_EQ(port.open("COM1", 3), 0);
    // An operation the port does not know answers 1, which keeps it apart from the 4 of a closed
    // port.
    EXPECT_EQ(port.control(7, 0), 1);
    EXPECT_EQ(port.control(TSerialPort::opNoChange, 0), 0);
    ASSERT_EQ(port.close(), 0);
    EXPECT_EQ(port.control(TSerialPort::opBaud, 2400), 4);
}

TEST_F(TSerialPortTest, SpeedChangesReachTheLineAtOnce) {
    ASSERT_EQ(port.open("COM1", 3), 0);
    EXPECT_EQ(lineSpeed(), static_cast<speed_t>(B9600));
    EXPECT_EQ(port.control(TSerialPort::opBaud, 2400), 0);
    EXPECT_EQ(lineSpeed(), static_cast<speed_t>(B2400));
    EXPECT_EQ(port.control(TSerialPort::opBaud, 9600), 0);
    EXPECT_EQ(lineSpeed(), static_cast<speed_t>(B9600));
}

TEST_F(TSerialPortTest, CharacterTimeFollowsTheLineSettings) {
    ASSERT_EQ(port.open("COM1", 3), 0);
    // 10 bits / 9600 is 1,041,666.7 ns, rounded down. At 2400 the same 10 bits take 4,166,666 ns;
    // a parity bit and a second stop bit make 12 bits, or exactly 5 ms.
    EXPECT_EQ(port.characterTime(), std::chrono::nanoseconds(1'041'666)); // 10 bits at 9600
    port.control(TSerialPort::opBaud, 2400);
    EXPECT_EQ(port.characterTime(), std::chrono::nanoseconds(4'166'666));
    port.control(TSerialPort::opParity, 3);   // even
    port.control(TSerialPort::opStopBits, 1); // two
    EXPECT_EQ(port.characterTime(), std::chrono::nanoseconds(5'000'000));
}

TEST_F(TSerialPortTest, GetByteOnAnEmptyRingAnswersNoData) {
    ASSERT_EQ(port.open("COM1", 3), 0);
    // 0 is also a valid byte, so only the status, 5 here, shows that nothing was there.
    EXPECT_EQ(port.getByte(), 0);
    EXPECT_EQ(port.takeStatus(), 5);
}

TEST_F(TSerialPortTest, BytesGoOutAndComeInThroughTheRings) {
    ASSERT_EQ(port.open("COM1", 3), 0);
    // The length is given explicitly, so the bytes are taken by count and not up to a terminating
    // zero.
    TByteBuffer out(std::string_view("\x01\x02\x03", 3), 3);
    EXPECT_EQ(port.write(out, 3), 3);
    EXPECT_EQ(port.putByte(0x04), 1);
    EXPECT_EQ(readMaster(4), (std::vector<uint8_t>{1, 2, 3, 4}));

    const uint8_t in[] = {0x41, 0x42, 0x43};
    ASSERT_EQ(::write(pty.master(), in, 3), 3);
    TDelayTimer timer(&port);
    ASSERT_TRUE(timer.waitForData(10000, port));
    EXPECT_EQ(port.getByte(), 0x41);
    EXPECT_EQ(port.takeStatus(), 0);
    TByteBuffer buffer(16, 0);
    // Waits for both remaining bytes, since read does not wait and would answer 1 if only one had
    // arrived.
    ASSERT_NE(timer.waitForBytes(10000, port, 2), 0u);
    EXPECT_EQ(port.read(buffer, 16), 2); // asks for more than there is: gets what is there
    EXPECT_EQ(buffer[0], 0x42);
    EXPECT_EQ(buffer[1], 0x43);
}

TEST_F(TSerialPortTest, OpeningClearsWhatArrivedBefore) {
    const uint8_t stale[] = {9, 9, 9};
    ASSERT_EQ(::write(pty.master(), stale, 3), 3);
    ASSERT_EQ(port.open("COM1", 3), 0);
    EXPECT_EQ(port.received(), 0);
}

TEST_F(TSerialPortTest, CloseWithBytesQueuedAnswersBusyUntilTheyHaveLeft) {
    ASSERT_EQ(port.open("COM1", 3), 0);
    fillTheLine();
    ASSERT_TRUE(port.sending());
    // A close that answers 3 has changed nothing: the port stays open and the caller has to repeat
    // it.
    EXPECT_EQ(port.close(), 3);
    EXPECT_TRUE(port.isOpen()); // nothing given back yet
    EXPECT_EQ(port.close(), 3);
    ::tcflow(pty.heldSlave(), TCOON);
    int closes = 0;
    uint16_t status = 3;
    // The master must be read on each turn, or the kernel's buffer would fill up and the ring
    // could not drain. The limit keeps a close that stays busy from looping forever.
    while (status == 3 && closes < 10000) {
        readMaster(); // the far end takes the bytes
        status = port.close();
        ++closes;
    }
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(port.isOpen());
}

TEST_F(TSerialPortTest, BytesQueuedForAHungUpLineAreDroppedAtClose) {
    ASSERT_EQ(port.open("COM1", 3), 0);
    fillTheLine();
    ASSERT_TRUE(port.sending());
    // With the far end gone the queued bytes can never leave, so close discards them and answers
    // 0, where a line that is merely stopped gets 3.
    pty.close();
    EXPECT_EQ(port.close(), 0); // a caller repeating close while busy would never end
}

// Only one port is open at a time, across separate objects: opening the second closes the first,
// whose next control call answers 4.
TEST_F(TSerialPortTest, OpeningAPortClosesTheOneOpenBefore) {
    pc::TPseudoTerminal second;
    ASSERT_TRUE(second.open());
    ::setenv("VORPAGER_COM2", second.slavePath().c_str(), 1);
    TSerialPort other(512, 3, 0, 0, 9600);
    ASSERT_EQ(port.open("COM1", 3), 0);
    ASSERT_EQ(other.open("COM2", 3), 0);
    EXPECT_FALSE(port.isOpen());
    EXPECT_EQ(port.control(TSerialPort::opBaud, 2400), 4);
    EXPECT_TRUE(other.isOpen());
    ::unsetenv("VORPAGER_COM2");
}

TEST_F(TSerialPortTest, ModeZeroMeansReceiveOnly) {
    ASSERT_EQ(port.open("COM1", 0), 0);
    EXPECT_EQ(port.mode(), TPort::modeReceive);
    TByteBuffer out(4, 1);
    // A port opened only to receive accepts none of the four bytes; the answer is the count taken
    // and not a status.
    EXPECT_EQ(port.write(out, 4), 0);
}
