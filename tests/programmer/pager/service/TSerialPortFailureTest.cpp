// Why a port would not open, as the message boxes and vorpager-cpg tell a technician: the
// status stays 2 or 3, and the cause names the device, the group to join, or who holds it.
#include "programmer/pager/service/PortFailureText.h"
#include "programmer/pager/service/TSerialPort.h"

#include "platform/pc/TPortLock.h"
#include "platform/pc/TPseudoTerminal.h"
#include "programmer/port/TransferStatus.h"
#include "tests/platform/pc/TLineHolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <grp.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Each test works in a fresh temporary directory, which also stands in for the lock file
// directories, so lock files of other programs on the machine do not decide the outcome.
class TSerialPortFailureTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the directory's real name over the six X's, so it needs a writable string
        // that ends in them, and dir is set only after the call.
        std::string pattern = testing::TempDir() + "port-failure-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        pc::TPortLock::setDirectoriesForTesting({dir.string()});
    }
    void TearDown() override {
        ::unsetenv("VORPAGER_COM1");
        // TPortLock holds this setting for the whole process, so it is reset before the directory
        // it points to is removed.
        pc::TPortLock::setDirectoriesForTesting({});
        std::error_code ec;
        // With the error_code argument a failed removal is ignored instead of throwing out of the
        // teardown.
        fs::remove_all(dir, ec);
    }
    // Opens COM1 on `device`; the status, with the cause in `cause`.
    uint16_t openOn(const std::string& device, std::string& cause) {
        ::setenv("VORPAGER_COM1", device.c_str(), 1);
        // A new port for each call, so a cause left by an earlier open cannot show up in the next
        // one.
        TSerialPort port(64, 3, 0, 0, 9600);
        const uint16_t status = port.open("COM1", 3);
        // The cause is read before close, because close can set one of its own when the device has
        // disappeared.
        cause = port.failureCause();
        // close answers busy as long as queued bytes have not left. Nothing is written here, so
        // the loop ends quickly; after a failed open it ends only because close then answers
        // something other than busy.
        while (port.close() == transferStatus::busy) {
        }
        return status;
    }

    fs::path dir;
};

} // namespace

// Three paths with one status but two causes: a path that leads nowhere, then a regular file and a
// directory, which exist but are no serial device. Only the text tells a technician which it was.
TEST_F(TSerialPortFailureTest, AMissingDeviceAndAFileThatIsNoneAreNotAvailable) {
    std::string cause;
    EXPECT_EQ(openOn("/nonexistent/ttyVP9", cause), transferStatus::notAvailable);
    EXPECT_EQ(cause, "The device /nonexistent/ttyVP9 does not exist.");

    const fs::path file = dir / "notes.txt";
    std::ofstream(file) << "not a line";
    EXPECT_EQ(openOn(file.string(), cause), transferStatus::notAvailable);
    EXPECT_EQ(cause, file.string() + " is not a serial device.");

    EXPECT_EQ(openOn(dir.string(), cause), transferStatus::notAvailable);
    EXPECT_EQ(cause, dir.string() + " is not a serial device.");
}

TEST_F(TSerialPortFailureTest, ALineAnotherProgramHoldsIsBusyAndNamesIt) {
    pc::TPseudoTerminal pty;
    ASSERT_TRUE(pty.open());
    // The test gives up its own slave end first, so that the helper process is the holder to be
    // found and named.
    pty.releaseSlave();
    TLineHolder holder(TLineHolder::How::plainOpen, pty.slavePath());
    ASSERT_TRUE(holder.ok());
    std::string cause;
    EXPECT_EQ(openOn(pty.slavePath(), cause), transferStatus::busy);
    EXPECT_EQ(cause,
              pty.slavePath() + " is held by sleep (pid " + std::to_string(holder.pid()) + ").");
    // The same path must open once the helper has ended, with an empty cause: the busy answer came
    // from the holder and not from the pseudo-terminal.
    holder.end();
    EXPECT_EQ(openOn(pty.slavePath(), cause), 0);
    EXPECT_EQ(cause, "");
}

// An unprivileged user (nobody) meets a device of group dialout, mode 0660: the cause names
// the group to join, as the file system reports it.
TEST_F(TSerialPortFailureTest, ADeviceWithoutPermissionNamesItsGroup) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to give the device away and to become nobody";
    }
    // getgrnam returns a pointer to static storage that a later group lookup may overwrite, so the
    // group id is used before the port code runs.
    const group* dialout = ::getgrnam("dialout");
    if (dialout == nullptr) {
        GTEST_SKIP() << "no group dialout on this machine";
    }
    pc::TPseudoTerminal pty;
    ASSERT_TRUE(pty.open());
    ASSERT_EQ(::chown(pty.slavePath().c_str(), 0, dialout->gr_gid), 0);
    // Mode 0660 lets the group read and write, so joining it is enough and the cause can say so.
    // With mode 0600 the text lists owner, group and mode instead, as the table further down
    // shows.
    ASSERT_EQ(::chmod(pty.slavePath().c_str(), 0660), 0);
    // mkdtemp creates the directory with mode 0700; nobody must be able to enter it, since
    // TPortLock is pointed there.
    ASSERT_EQ(::chmod(dir.c_str(), 0755), 0);

    int answer[2];
    ASSERT_EQ(::pipe(answer), 0);
    // Root given up with setuid cannot be regained, so only a child gives it up and the parent can
    // still clean up. The child answers through the pipe and leaves with _exit, so that it runs
    // neither the teardown nor the tests that follow.
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(answer[0]);
        // Stays as it is if the change of user fails: the parent then reads "0 could not become
        // nobody", and the failed comparison shows the reason.
        std::string cause = "could not become nobody";
        uint16_t status = 0;
        // The order matters: after setuid the process may no longer change its groups. The
        // supplementary groups go too, since root could be a member of dialout and the open would
        // then succeed.
        if (::setgroups(0, nullptr) == 0 && ::setgid(65534) == 0 && ::setuid(65534) == 0) {
            status = openOn(pty.slavePath(), cause);
        }
        const std::string reply = std::to_string(status) + " " + cause;
        const bool written =
            ::write(answer[1], reply.data(), reply.size()) == static_cast<ssize_t>(reply.size());
        ::_exit(written ? 0 : 1);
    }
    ::close(answer[1]);
    std::string reply;
    char buffer[256];
    // read answers 0 only when no write end is open any more, which is why the parent closed its
    // own before this loop. The buffer has no terminating zero, so exactly n bytes are appended.
    for (ssize_t n; (n = ::read(answer[0], buffer, sizeof buffer)) > 0;) {
        reply.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(answer[0]);
    int status = -1;
    // The child is reaped only after the pipe has been read to its end, so it can never be stuck
    // writing while the parent waits for it.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_EQ(reply,
              "2 Permission denied on " + pty.slavePath() + ": the user must be in group dialout.");
}

namespace {

using Kind = pc::TSerialDevice::Failure::Kind;

// Builds a failure by hand, so that the wording can be checked without a device in that state;
// what a case leaves out keeps a neutral default.
pc::TSerialDevice::Failure failureOf(Kind kind, std::string path, int error = 0,
                                     std::string group = "", unsigned mode = 0,
                                     std::string owner = "") {
    pc::TSerialDevice::Failure failure;
    failure.kind = kind;
    failure.path = std::move(path);
    failure.error = error;
    failure.group = std::move(group);
    failure.mode = mode;
    failure.owner = std::move(owner);
    return failure;
}

// The same with where its links led, and what may have taken a USB adapter.
pc::TSerialDevice::Failure lossOf(Kind kind, std::string path, std::string target,
                                  bool openedBefore = false, std::string taken = "",
                                  pid_t brltty = 0) {
    pc::TSerialDevice::Failure failure = failureOf(kind, std::move(path));
    failure.target = std::move(target);
    failure.openedBefore = openedBefore;
    failure.takenAdapter = std::move(taken);
    failure.brltty = brltty;
    return failure;
}

} // namespace

TEST(PortFailureText, SaysWhatTheSystemSaid) {
    struct Case {
        const char* what;
        pc::TSerialDevice::Failure failure;
        pc::TSerialDevice::Holder holder;
        std::string text;
    };
    // At 64 characters this path is shortened: the text shows three dots and the last 57
    // characters, 60 in all, because the end tells adapters apart. The 48 characters of byId are
    // shown whole.
    const std::string longPath = "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0-x";
    const std::string byId = "/dev/serial/by-id/usb-1a86_USB_Serial-if00-port0";
    const std::string brltty =
        " brltty (pid 812) runs: the braille display daemon takes some USB-serial adapters for "
        "braille displays.";
    const std::string gone = "The adapter of " + byId +
                             " was there and is gone: the link leads to /dev/ttyUSB0, which no "
                             "longer exists.";
    const Case cases[] = {
        {"opened", {}, {}, ""},
        {"no device named",
         failureOf(Kind::missing, "", 0),
         {},
         "No device is named for this port."},
        {"a group without write",
         failureOf(Kind::permission, "/dev/ttyS0", EACCES, "dialout", 0600, "root"),
         {},
         "Permission denied on /dev/ttyS0 (owner root, group dialout, mode 0600)."},
        {"a holder without a name",
         failureOf(Kind::busy, "/dev/ttyS1"),
         {612, ""},
         "/dev/ttyS1 is held by process 612."},
        {"nobody known",
         failureOf(Kind::busy, "/dev/ttyS1"),
         {},
         "/dev/ttyS1 is held by another program."},
        {"a named holder",
         failureOf(Kind::busy, "/dev/ttyUSB0"),
         {612, "ModemManager"},
         "/dev/ttyUSB0 is held by ModemManager (pid 612)."},
        {"no hardware behind",
         failureOf(Kind::other, "/dev/ttyS3", EIO),
         {},
         "/dev/ttyS3 cannot be opened: Input/output error."},
        {"bytes outside ASCII",
         failureOf(Kind::missing, "/dev/ttyUSB\xC3\xA9", ENOENT),
         {},
         "The device /dev/ttyUSB?? does not exist."},
        {"a long path",
         failureOf(Kind::notSerial, longPath),
         {},
         "...rial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0-x is not a serial device."},
        {"a link of the user's to nothing",
         lossOf(Kind::missing, "/home/tech/COM1", "/dev/ttyUSB3"),
         {},
         "The device /dev/ttyUSB3, where /home/tech/COM1 leads, does not exist."},
        {"a stable name that dangles", lossOf(Kind::gone, byId, "/dev/ttyUSB0"), {}, gone},
        {"a stable name that dangles, brltty running",
         lossOf(Kind::gone, byId, "/dev/ttyUSB0", false, "", 812),
         {},
         gone + brltty},
        {"open at the last transfer",
         lossOf(Kind::gone, "/dev/ttyUSB0", "", true),
         {},
         "/dev/ttyUSB0 was there at the last transfer and is gone."},
        {"open at the last transfer through a link",
         lossOf(Kind::gone, "/home/tech/COM1", "/dev/ttyACM0", true),
         {},
         "/home/tech/COM1 was there at the last transfer and is gone (it led to /dev/ttyACM0)."},
        {"missing, its adapter taken from its driver",
         lossOf(Kind::missing, "/dev/ttyUSB0", "", false, "1a86:7523 QinHeng USB Serial", 812),
         {},
         ("The device /dev/ttyUSB0 does not exist. The USB adapter 1a86:7523 QinHeng USB Serial "
          "is plugged in, but a program took it from its serial driver." +
          brltty)},
        {"missing, its adapter taken by brltty",
         [] {
             auto f = lossOf(Kind::missing, "/dev/ttyUSB0", "", false,
                             "1a86:7523 QinHeng USB Serial", 812);
             // Once it is known who took the adapter, the text names that program in place of "a
             // program", and brltty is explained there rather than in a second sentence about pid
             // 812.
             f.takenBy = {812, "brltty"};
             return f;
         }(),
         {},
         "The device /dev/ttyUSB0 does not exist. The USB adapter 1a86:7523 QinHeng USB Serial "
         "is plugged in, but brltty (pid 812) took it from its serial driver. brltty is the "
         "braille display daemon: it takes some USB-serial adapters for braille displays."},
        {"vanished while open",
         lossOf(Kind::vanished, "/dev/ttyUSB0", ""),
         {},
         "/dev/ttyUSB0 disappeared while it was open."},
        {"vanished while open, through a link",
         lossOf(Kind::vanished, byId, "/dev/ttyUSB0", false, "", 812),
         {},
         byId + " (/dev/ttyUSB0) disappeared while it was open." + brltty},
    };
    for (const Case& c : cases) {
        // Names the row in a failure message; since the check is an EXPECT, the rows after a
        // failed one still run.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(portFailureText(c.failure, c.holder), c.text);
    }
}
