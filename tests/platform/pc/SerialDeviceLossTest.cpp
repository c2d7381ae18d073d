// A serial device that is not there when it should be: a stable name in /dev/serial that
// leads to nothing, a device this object had open at its last transfer, one that disappears
// while it is open; and, for a USB-serial device, the adapter that a program took from its
// driver and the braille display daemon that does so. On a fake device folder and sysfs whose
// nodes lead to pseudo-terminals.
#include "platform/pc/TSerialDevice.h"

#include "platform/pc/TPseudoTerminal.h"
#include "tests/platform/pc/TFakeSerialTree.h"
#include "tests/platform/pc/TLineHolder.h"
#include "tests/platform/pc/TNamedProgram.h"
#include "tests/support/TTempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace fs = std::filesystem;
using Kind = pc::TSerialDevice::Failure::Kind;
using OpenResult = pc::TSerialDevice::OpenResult;

namespace {

class SerialDeviceLossTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(temp.path().empty());
        ASSERT_TRUE(pty.open());
    }

    TTempDir temp{"vp-serial-loss"};
    TFakeSerialTree tree{temp.path() / "machine"};
    pc::TPseudoTerminal pty;
    pc::TSerialDevice device;
};

} // namespace

TEST_F(SerialDeviceLossTest, AStableNameThatLeadsToNothingIsAnAdapterThatIsGone) {
    const fs::path byId = tree.plugIn({}, pty.slavePath());
    ASSERT_EQ(device.open(byId.string()), OpenResult::ok);
    EXPECT_EQ(device.resolvedPath(), pty.slavePath());
    device.close();
    // Another process now: nothing remembers the open.
    pc::TSerialDevice fresh;
    fs::remove(tree.node("ttyUSB0"));
    EXPECT_EQ(fresh.open(byId.string()), OpenResult::notAvailable);
    EXPECT_EQ(fresh.failure().kind, Kind::gone);
    EXPECT_FALSE(fresh.failure().openedBefore);
    EXPECT_EQ(fresh.failure().target, tree.node("ttyUSB0").string());
    EXPECT_EQ(fresh.failure().takenAdapter, "") << "no adapter is held through usbfs";
}

// A link of the user's that leads to nothing proves nothing was there; the device it names
// is told all the same.
TEST_F(SerialDeviceLossTest, ALinkOfTheUsersThatLeadsToNothingIsAMissingDevice) {
    const fs::path link = temp.path() / "COM1";
    fs::create_symlink(temp.path() / "ttyUSB7", link);
    EXPECT_EQ(device.open(link.string()), OpenResult::notAvailable);
    EXPECT_EQ(device.failure().kind, Kind::missing);
    EXPECT_EQ(device.failure().target, (temp.path() / "ttyUSB7").string());
}

TEST_F(SerialDeviceLossTest, ADeviceOpenAtTheLastTransferAndMissingNowIsGone) {
    const fs::path link = temp.path() / "COM1";
    fs::create_symlink(pty.slavePath(), link);
    ASSERT_EQ(device.open(link.string()), OpenResult::ok);
    device.close();
    const std::string slave = pty.slavePath();
    pty.close(); // the pseudo-terminal's slave disappears with its master
    EXPECT_EQ(device.open(link.string()), OpenResult::notAvailable);
    EXPECT_EQ(device.failure().kind, Kind::gone);
    EXPECT_TRUE(device.failure().openedBefore);
    EXPECT_EQ(device.failure().target, slave);
    // Another path that was never open is merely missing.
    EXPECT_EQ(device.open((temp.path() / "COM2").string()), OpenResult::notAvailable);
    EXPECT_EQ(device.failure().kind, Kind::missing);
}

TEST_F(SerialDeviceLossTest, ADeviceThatDisappearsWhileOpenIsNoted) {
    tree.plugIn({}, pty.slavePath());
    ASSERT_EQ(device.open(tree.node("ttyUSB0").string()), OpenResult::ok);
    EXPECT_FALSE(device.noteIfVanished()) << "still there";
    EXPECT_EQ(device.failure().kind, Kind::none);
    const std::string slave = pty.slavePath();
    pty.close();
    EXPECT_TRUE(device.noteIfVanished());
    EXPECT_EQ(device.failure().kind, Kind::vanished);
    EXPECT_EQ(device.failure().path, tree.node("ttyUSB0").string());
    EXPECT_EQ(device.failure().target, slave);
    device.close();
    EXPECT_FALSE(device.noteIfVanished()) << "nothing is open";
}

// The adapter is still plugged in but its line is gone: a program holds it through usbfs
// (here a copy of sleep named brltty, holding the pseudo-terminal that stands for the USB
// node), and the braille display daemon is named.
TEST_F(SerialDeviceLossTest, AUsbAdapterTakenFromItsDriverNamesWhoTookIt) {
    const fs::path byId = tree.plugIn({}, pty.slavePath());
    pc::TPseudoTerminal usbNode;
    ASSERT_TRUE(usbNode.open());
    struct stat node {};
    ASSERT_EQ(::stat(usbNode.slavePath().c_str(), &node), 0);
    tree.takeFromDriver(
        {}, std::to_string(major(node.st_rdev)) + ":" + std::to_string(minor(node.st_rdev)), false);
    TNamedProgram brltty("brltty", temp.path(), usbNode.slavePath());
    ASSERT_TRUE(brltty.ok());

    EXPECT_EQ(device.open(tree.node("ttyUSB0").string()), OpenResult::notAvailable);
    const auto& failure = device.failure();
    EXPECT_EQ(failure.kind, Kind::missing);
    EXPECT_EQ(failure.takenAdapter, "0403:6001 FTDI FT232R USB UART");
    EXPECT_EQ(failure.takenBy.pid, brltty.pid());
    EXPECT_EQ(failure.takenBy.program, "brltty");
    // Other tests may run a brltty of their own meanwhile: any one of them is named.
    EXPECT_NE(failure.brltty, 0);

    // A device that is no USB-serial one is not blamed on either.
    EXPECT_EQ(device.open((temp.path() / "ttyS9").string()), OpenResult::notAvailable);
    EXPECT_EQ(device.failure().takenAdapter, "");
    EXPECT_EQ(device.failure().brltty, 0);
}

// The daemon that runs without holding anything is still named for a USB-serial device.
TEST_F(SerialDeviceLossTest, BrlttyRunningIsNamedForAUsbSerialDevice) {
    TNamedProgram brltty("brltty", temp.path());
    ASSERT_TRUE(brltty.ok());
    tree.plugIn({}, pty.slavePath());
    ASSERT_EQ(device.open(tree.node("ttyUSB0").string()), OpenResult::ok);
    pty.close();
    EXPECT_TRUE(device.noteIfVanished());
    EXPECT_NE(device.failure().brltty, 0) << "(ours, or another test's)";
    EXPECT_EQ(device.failure().takenAdapter, "");
}
