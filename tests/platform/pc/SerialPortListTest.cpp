// The serial devices of a machine as a technician looks them up, on a fake sysfs and device
// folder whose nodes lead to pseudo-terminals: the lines, their stable names and drivers, the
// USB adapters behind them, what COM1 to COM4 stand for, who holds each, and adapters that a
// program took from their driver.
#include "platform/pc/SerialPortList.h"

#include "platform/pc/ComPortNames.h"
#include "platform/pc/DeviceRoots.h"
#include "platform/pc/TPseudoTerminal.h"
#include "tests/platform/pc/TFakeSerialTree.h"
#include "tests/platform/pc/TLineHolder.h"
#include "tests/support/TTempDir.h"

#include <algorithm>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using Port = pc::SerialPortList::Port;
using Verdict = pc::DeviceAccess::Verdict;

namespace {

// SerialPortList::scan() takes no arguments and finds its machine through environment variables.
// Building the fixture's tree points the two root variables at the temporary folder, and the COM
// variables are cleared around each test.
class SerialPortListTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(temp.path().empty());
        // A COM variable inherited from the shell would change which device the port number stands
        // for, and could add a port to the exact lists compared below.
        for (const char* name :
             {"VORPAGER_COM1", "VORPAGER_COM2", "VORPAGER_COM3", "VORPAGER_COM4"}) {
            ::unsetenv(name);
        }
        for (auto& pty : ptys) {
            ASSERT_TRUE(pty.open());
        }
    }
    // Runs even after a failed ASSERT has ended the test body early, so a COM variable set there
    // does not reach the next test in this process.
    void TearDown() override {
        for (const char* name :
             {"VORPAGER_COM1", "VORPAGER_COM2", "VORPAGER_COM3", "VORPAGER_COM4"}) {
            ::unsetenv(name);
        }
    }

    // Matches the listed device path, not the resolved one. The pointer leads into the caller's
    // vector, so it holds while that vector lives unchanged; nullptr means no such port, which
    // callers must check before using it.
    const Port* portOf(const std::vector<Port>& ports, const fs::path& device) {
        const auto at = std::find_if(ports.begin(), ports.end(),
                                     [&device](const Port& p) { return p.device == device; });
        return at == ports.end() ? nullptr : &*at;
    }
    static std::vector<std::string> devices(const std::vector<Port>& ports) {
        std::vector<std::string> names;
        for (const Port& p : ports) {
            // An adapter held through usbfs has no line and thus an empty device path; the
            // placeholder keeps it visible in a comparison.
            names.push_back(p.device.empty() ? "(none)" : p.device.filename().string());
        }
        return names;
    }

    // Must stay declared before the tree: members are built in this order and destroyed in
    // reverse, so the path exists when the tree is laid out in it, and the tree goes before the
    // folder object does.
    TTempDir temp{"vp-serial-list"};
    TFakeSerialTree tree{temp.path() / "machine"};
    pc::TPseudoTerminal ptys[3];
    // Two adapters of one make in two sockets, and one of another.
    TFakeSerialTree::Adapter left{};
    // Shares vendor, product and driver with the left adapter. The serial number gives it a by-id
    // link of its own, and socket 3 instead of 2 a by-path link of its own.
    TFakeSerialTree::Adapter right{"ttyUSB1", "ftdi_sio",        "0403",   "6001",
                                   "FTDI",    "FT232R USB UART", "B7731C", 3};
    TFakeSerialTree::Adapter acm{"ttyACM0", "cdc_acm", "2341", "0043", "Arduino", "Uno", "", 4};
};

} // namespace

TEST_F(SerialPortListTest, ListsEachLineWithItsStableNamesDriverAndAdapter) {
    tree.addStandardPort("ttyS0", "4", ptys[0].slavePath());
    tree.addStandardPort("ttyS1", "0", ""); // no UART: not a port
    tree.addStandardPort("ttyS10", "4", "");
    // Plugged in ahead of ttyUSB0 so that the sorted result below cannot come from the order of
    // creation.
    tree.plugIn(right, ptys[2].slavePath());
    tree.plugIn(left, ptys[1].slavePath());
    // The empty device path makes the sysfs entries and stable links but no node, so this line is
    // known to sysfs and cannot be opened.
    tree.plugIn(acm, "");

    const auto ports = pc::SerialPortList::scan();
    // Letters sort first, then numbers by value: ttyACM before ttyS before ttyUSB, and ttyS0
    // before ttyS10. ttyS1 is left out for its UART type 0, while ttyS10 is kept although it has
    // no node.
    EXPECT_EQ(devices(ports),
              (std::vector<std::string>{"ttyACM0", "ttyS0", "ttyS10", "ttyUSB0", "ttyUSB1"}));
    const Port* usb = portOf(ports, tree.node("ttyUSB0"));
    ASSERT_NE(usb, nullptr);
    EXPECT_EQ(usb->name, "ttyUSB0");
    EXPECT_EQ(usb->driver, "ftdi_sio");
    ASSERT_TRUE(usb->usb.has_value());
    EXPECT_EQ(usb->usb->description(), "0403:6001 FTDI FT232R USB UART");
    EXPECT_EQ(usb->usb->serial, "A50285BI");
    ASSERT_EQ(usb->stableNames.size(), 2u);
    EXPECT_EQ(usb->stableNames[0].kind, "by-id");
    EXPECT_EQ(usb->stableNames[0].link, tree.byIdOf(left));
    EXPECT_EQ(usb->stableNames[1].kind, "by-path");
    EXPECT_EQ(usb->stableNames[1].link, tree.byPathOf(left));
    EXPECT_TRUE(usb->present);
    // The node is itself a link, so the resolved path is the pseudo-terminal's slave at its end.
    EXPECT_EQ(usb->resolved, fs::path(ptys[1].slavePath()));
    EXPECT_EQ(usb->access.verdict, Verdict::allowed);
    EXPECT_EQ(usb->holder, 0);

    // The other adapter of the same make is told apart by its serial number and its socket.
    const Port* other = portOf(ports, tree.node("ttyUSB1"));
    ASSERT_NE(other, nullptr);
    ASSERT_EQ(other->stableNames.size(), 2u);
    EXPECT_EQ(other->stableNames[0].link, tree.byIdOf(right));
    EXPECT_EQ(other->usb->serial, "B7731C");

    const Port* standard = portOf(ports, tree.node("ttyS0"));
    ASSERT_NE(standard, nullptr);
    EXPECT_EQ(standard->driver, "serial8250");
    EXPECT_FALSE(standard->usb.has_value());
    EXPECT_TRUE(standard->stableNames.empty());
    // No COM variable is set here, so COM1 falls back to the first standard port, ttyS0.
    EXPECT_EQ(standard->comPorts, std::vector<std::string>{"COM1"});

    // A line whose node is missing is listed, and said to be gone.
    const Port* missing = portOf(ports, tree.node("ttyACM0"));
    ASSERT_NE(missing, nullptr);
    EXPECT_FALSE(missing->present);
    EXPECT_EQ(missing->driver, "cdc_acm");
    EXPECT_EQ(missing->access.verdict, Verdict::missing);
}

// What VORPAGER_COMn names is found whether it is the node, a stable name or a link of the
// user's; one that is none of the lines (a pseudo-terminal) is listed on its own.
TEST_F(SerialPortListTest, TellsWhichComPortStandsForWhichDevice) {
    tree.plugIn(left, ptys[0].slavePath());
    const fs::path userLink = temp.path() / "bench-COM3";
    fs::create_symlink(ptys[1].slavePath(), userLink);
    ::setenv("VORPAGER_COM2", tree.byIdOf(left).c_str(), 1);
    ::setenv("VORPAGER_COM4", tree.node("ttyUSB0").c_str(), 1);
    ::setenv("VORPAGER_COM3", userLink.c_str(), 1);

    const auto ports = pc::SerialPortList::scan();
    ASSERT_EQ(ports.size(), 2u) << "COM1's standard port is not there, and is not listed";
    EXPECT_EQ(ports[0].device, tree.node("ttyUSB0"));
    // COM2 was given as the by-id link and COM4 as the node. Both lead to one line, so they are
    // gathered on one port instead of listing it twice.
    EXPECT_EQ(ports[0].comPorts, (std::vector<std::string>{"COM2", "COM4"}));
    // A device outside the tree keeps the path the variable gave; where that link leads is told in
    // resolved.
    EXPECT_EQ(ports[1].device, userLink);
    EXPECT_EQ(ports[1].comPorts, std::vector<std::string>{"COM3"});
    EXPECT_EQ(ports[1].driver, "pseudo-terminal");
    EXPECT_EQ(ports[1].resolved, fs::path(ptys[1].slavePath()));
    EXPECT_TRUE(ports[1].stableNames.empty());
}

TEST_F(SerialPortListTest, ADanglingStableNameStandsForADeviceThatIsGone) {
    tree.plugIn(left, ptys[0].slavePath());
    // With keepLinks true the sysfs line and the node go, but the by-id and by-path links stay and
    // now lead to nothing.
    tree.takeFromDriver(left, "189:2", true);
    ::setenv("VORPAGER_COM2", tree.node("ttyUSB0").c_str(), 1);

    const auto ports = pc::SerialPortList::scan();
    // One adapter yields two entries: the lost line, still known by its names, and the USB device
    // without a line.
    ASSERT_EQ(ports.size(), 2u);
    EXPECT_EQ(ports[0].device, tree.node("ttyUSB0"));
    EXPECT_FALSE(ports[0].present);
    EXPECT_EQ(ports[0].comPorts, std::vector<std::string>{"COM2"});
    ASSERT_EQ(ports[0].stableNames.size(), 2u);
    EXPECT_TRUE(ports[0].stableNames[0].dangles);
    // The adapter itself is still plugged in, held through usbfs.
    EXPECT_TRUE(ports[1].device.empty());
    EXPECT_EQ(ports[1].driver, "usbfs");
    ASSERT_TRUE(ports[1].usb.has_value());
    EXPECT_EQ(ports[1].usb->description(), "0403:6001 FTDI FT232R USB UART");
}

// The holder of a line, and of an adapter taken from its driver (its USB node), by /proc.
TEST_F(SerialPortListTest, NamesWhoHoldsALineOrATakenAdapter) {
    tree.plugIn(left, ptys[0].slavePath());
    tree.plugIn(right, ptys[1].slavePath());
    struct stat node {};
    // The slave's device number is written as the adapter's USB node number below. A process that
    // has ptys[2] open therefore looks like one that holds the adapter, and no real USB device is
    // needed.
    ASSERT_EQ(::stat(ptys[2].slavePath().c_str(), &node), 0);
    tree.takeFromDriver(
        right, std::to_string(major(node.st_rdev)) + ":" + std::to_string(minor(node.st_rdev)),
        false);
    // Both holders must be running before the scan and stay alive through the checks, since /proc
    // shows a process while it exists.
    TLineHolder line(TLineHolder::How::plainOpen, ptys[0].slavePath());
    TLineHolder usbfs(TLineHolder::How::plainOpen, ptys[2].slavePath());
    ASSERT_TRUE(line.ok() && usbfs.ok());

    const auto ports = pc::SerialPortList::scan();
    ASSERT_EQ(ports.size(), 2u);
    EXPECT_EQ(ports[0].holder, line.pid());
    EXPECT_EQ(ports[0].holderProgram, "sleep");
    EXPECT_EQ(ports[1].driver, "usbfs");
    EXPECT_EQ(ports[1].holder, usbfs.pid());
    EXPECT_EQ(ports[1].usb->serial, "B7731C");
}

// An unprivileged user (nobody) meets a line of group dialout, mode 0660: told to join it.
TEST_F(SerialPortListTest, ALineTheUserMayNotOpenNamesTheGroupToJoin) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to give the line away and to become nobody";
    }
    const group* dialout = ::getgrnam("dialout");
    if (dialout == nullptr) {
        GTEST_SKIP() << "no group dialout on this machine";
    }
    tree.plugIn(left, ptys[0].slavePath());
    ASSERT_EQ(::chown(ptys[0].slavePath().c_str(), 0, dialout->gr_gid), 0);
    ASSERT_EQ(::chmod(ptys[0].slavePath().c_str(), 0660), 0);
    // The child must be able to search this folder as nobody, or it could not reach the fake sysfs
    // and the device links inside.
    fs::permissions(temp.path(), fs::perms(0755));
    int answer[2];
    ASSERT_EQ(::pipe(answer), 0);
    // Giving up root cannot be undone, so a child does it and sends its answer back through the
    // pipe. It inherits the root variables and so scans the same tree.
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(answer[0]);
        std::string reply = "could not become nobody";
        // The order matters: changing the groups needs root, which setuid gives away, so it comes
        // last.
        if (::setgroups(0, nullptr) == 0 && ::setgid(65534) == 0 && ::setuid(65534) == 0) {
            const auto ports = pc::SerialPortList::scan();
            reply = ports.size() == 1 && ports[0].access.verdict == Verdict::denied
                        ? ports[0].access.advice()
                        : "not denied";
        }
        // The child leaves by _exit, so it neither returns into the test runner nor runs the
        // fixture's destructors on the folder its parent still uses.
        const bool written =
            ::write(answer[1], reply.data(), reply.size()) == static_cast<ssize_t>(reply.size());
        ::_exit(written ? 0 : 1);
    }
    ::close(answer[1]);
    std::string reply;
    char buffer[256];
    // Reading ends when no write end is left open, which is why the parent closes its own copy
    // first; otherwise this loop would wait forever.
    for (ssize_t n; (n = ::read(answer[0], buffer, sizeof buffer)) > 0;) {
        reply.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(answer[0]);
    // The exit status is not looked at: a child that failed to write shows up as a wrong reply in
    // the comparison below.
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    EXPECT_EQ(reply, "dialout: add yourself with sudo usermod -aG dialout nobody, then log in "
                     "again");
}

TEST(DeviceAccess, AdvisesWhatWouldLetTheUserIn) {
    struct Case {
        const char* what;
        pc::DeviceAccess access;
        const char* advice;
    };
    // Builds a refusal by hand, so advice() is tested on its fields alone, without a device, a
    // group or a login.
    const auto denied = [](bool groupWouldDo, bool joined, unsigned mode) {
        pc::DeviceAccess a;
        a.verdict = Verdict::denied;
        a.owner = "root";
        a.group = "dialout";
        a.mode = mode;
        a.groupWouldDo = groupWouldDo;
        a.joinedSinceLogin = joined;
        a.user = "ann";
        return a;
    };
    // Differs from the first refusal in its verdict alone, which shows that the verdict is enough
    // to silence the advice.
    pc::DeviceAccess allowed = denied(true, false, 0660);
    allowed.verdict = Verdict::allowed;
    const Case cases[] = {
        {"allowed", allowed, ""},
        {"not in the group", denied(true, false, 0660),
         "dialout: add yourself with sudo usermod -aG dialout ann, then log in again"},
        {"added since the login began", denied(true, true, 0660),
         "dialout: ann is in it since this login began: log in again"},
        {"the group may not write", denied(false, false, 0640),
         "owner root, group dialout, mode 0640"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.access.advice(), c.advice);
    }
}

TEST(SerialSysfs, NamesGoInTheOrderOfTheirNumbers) {
    // Plain text order would put ttyS10 first, because '1' sorts before '2'; the digits have to be
    // compared as the numbers 2 and 10.
    EXPECT_TRUE(pc::SerialSysfs::namesInOrder("ttyS2", "ttyS10"));
    EXPECT_FALSE(pc::SerialSysfs::namesInOrder("ttyS10", "ttyS2"));
    EXPECT_TRUE(pc::SerialSysfs::namesInOrder("ttyACM0", "ttyS0"));
    EXPECT_TRUE(pc::SerialSysfs::namesInOrder("ttyS", "ttyS0"));
    // Equal names are not in order before each other, the strict ordering that std::sort demands
    // of a comparison.
    EXPECT_FALSE(pc::SerialSysfs::namesInOrder("ttyUSB1", "ttyUSB1"));
}

TEST(DeviceRoots, TheStandardPortsLieInTheDeviceRoot) {
    ::setenv("VORPAGER_DEV_ROOT", "/tmp/machine/dev", 1);
    // The index counts from 0, so 1 is the second port, COM2, and gives ttyS1.
    EXPECT_EQ(pc::comDevicePath(1), "/tmp/machine/dev/ttyS1");
    ::setenv("VORPAGER_DEV_ROOT", "", 1); // empty counts as unset
    EXPECT_EQ(pc::DeviceRoots::dev(), "/dev");
    EXPECT_EQ(pc::comDevicePath(1), "/dev/ttyS1");
    ::unsetenv("VORPAGER_DEV_ROOT");
}
