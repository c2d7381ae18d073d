// The stop signals, each case in a child process of its own (the handlers are the process's):
// a first signal while deferred is only noted and wakes the line's waits; a second one, or
// one outside a deferral, ends the process by that signal with the open line given back.
#include "platform/pc/TStopSignals.h"

#include "platform/pc/TLineRescue.h"
#include "platform/pc/TPortLock.h"
#include "platform/pc/TPseudoTerminal.h"
#include "platform/pc/TSerialDevice.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

constexpr int exited = 1000; // + the exit status

// How `body`, run in a child, ended: the signal's number, or exited + its exit status.
int inChild(const std::function<bool()>& body) {
    const pid_t child = ::fork();
    if (child == 0) {
        ::alarm(10);
        ::_exit(body() ? 0 : 1);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) {
        return -1;
    }
    return WIFSIGNALED(status) ? WTERMSIG(status) : exited + WEXITSTATUS(status);
}

int restoreOutput = -1;
void noteRestore() {
    const char byte = 'R';
    if (::write(restoreOutput, &byte, 1) < 0) {
    }
}

class TStopSignalsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(pty.open());
        // Settings the open changes (raw, 9600), so that their return shows.
        termios t{};
        ASSERT_EQ(::tcgetattr(pty.heldSlave(), &t), 0);
        t.c_lflag |= ECHO | ICANON;
        ::cfsetospeed(&t, B1200);
        ::cfsetispeed(&t, B1200);
        ASSERT_EQ(::tcsetattr(pty.heldSlave(), TCSANOW, &t), 0);
        found = t;
        // A line the test holds would make the child's open busy.
        pty.releaseSlave();
        std::string pattern = testing::TempDir() + "vorpager-stop-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        lockDir = pattern;
        pc::TPortLock::setDirectoriesForTesting({lockDir.string()});
    }
    void TearDown() override {
        pc::TPortLock::setDirectoriesForTesting({});
        std::error_code ec;
        fs::remove_all(lockDir, ec);
    }

    // In the child: the line opened as a programmer opens it, at 9600.
    bool openLine(pc::TSerialDevice& device) const {
        return device.open(pty.slavePath()) == pc::TSerialDevice::OpenResult::ok &&
               device.configure({}) && !fs::is_empty(lockDir);
    }
    // The line as the next program finds it: its settings as they were, no exclusive flag,
    // no lock file.
    void expectGivenBack() const {
        const int fd = ::open(pty.slavePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        ASSERT_GE(fd, 0);
        termios now{};
        ::tcgetattr(fd, &now);
        int exclusive = -1;
        ::ioctl(fd, TIOCGEXCL, &exclusive);
        ::close(fd);
        EXPECT_EQ(::cfgetospeed(&now), ::cfgetospeed(&found));
        EXPECT_EQ(now.c_lflag, found.c_lflag);
        EXPECT_EQ(now.c_cflag, found.c_cflag);
        EXPECT_EQ(exclusive, 0);
        EXPECT_TRUE(fs::is_empty(lockDir));
    }

    pc::TPseudoTerminal pty;
    termios found{};
    fs::path lockDir;
};

} // namespace

TEST_F(TStopSignalsTest, AFirstSignalWhileDeferredIsOnlyNotedAndWakesTheWaits) {
    const int end = inChild([&] {
        pc::TSerialDevice device;
        if (!openLine(device) || !pc::TStopSignals::install({SIGINT, SIGTERM, SIGHUP})) {
            return false;
        }
        const pc::TStopSignals::TDeferral deferred;
        ::raise(SIGTERM);
        // The wait on the line returns for it at once, not after its ten seconds.
        const auto begun = std::chrono::steady_clock::now();
        const pc::TSerialDevice::Ready ready =
            device.wait(true, false, 10s, pc::TStopSignals::wakeFd());
        return pc::TStopSignals::received() == SIGTERM && ready.woken &&
               std::chrono::steady_clock::now() - begun < 5s && pc::TLineRescue::armed() == 1;
    });
    EXPECT_EQ(end, exited + 0);
}

TEST_F(TStopSignalsTest, ASecondSignalEndsTheProcessByItWithTheLineGivenBack) {
    const int end = inChild([&] {
        pc::TSerialDevice device;
        if (!openLine(device) || !pc::TStopSignals::install({SIGINT, SIGTERM, SIGHUP})) {
            return false;
        }
        const pc::TStopSignals::TDeferral deferred;
        ::raise(SIGHUP);
        ::raise(SIGINT);
        return false; // not reached
    });
    EXPECT_EQ(end, SIGINT);
    expectGivenBack();
}

TEST_F(TStopSignalsTest, OutsideADeferralTheFirstSignalEndsTheProcessWithTheLineGivenBack) {
    const int end = inChild([&] {
        pc::TSerialDevice device;
        if (!openLine(device) || !pc::TStopSignals::install({SIGTERM})) {
            return false;
        }
        ::raise(SIGTERM);
        return false;
    });
    EXPECT_EQ(end, SIGTERM);
    expectGivenBack();
}

TEST_F(TStopSignalsTest, EndEndsByTheSignalReceived) {
    const int end = inChild([&] {
        pc::TSerialDevice device;
        if (!openLine(device) || !pc::TStopSignals::install({SIGINT, SIGHUP})) {
            return false;
        }
        {
            const pc::TStopSignals::TDeferral deferred;
            ::raise(SIGHUP);
        }
        // Noted and left: the program writes its records, then ends.
        if (pc::TStopSignals::received() != SIGHUP) {
            return false;
        }
        pc::TStopSignals::end();
    });
    EXPECT_EQ(end, SIGHUP);
    expectGivenBack();
}

TEST_F(TStopSignalsTest, AnIgnoredSignalStaysIgnored) {
    const int end = inChild([] {
        std::signal(SIGHUP, SIG_IGN); // nohup
        pc::TStopSignals::install({SIGHUP, SIGTERM});
        ::raise(SIGHUP);
        return pc::TStopSignals::received() == 0;
    });
    EXPECT_EQ(end, exited + 0);
}

TEST_F(TStopSignalsTest, TheRestoresAddedRunAtASuddenEnd) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    restoreOutput = fds[1];
    const int end = inChild([] {
        pc::TStopSignals::install({SIGTERM});
        pc::TStopSignals::addRestore(noteRestore);
        pc::TStopSignals::addRestore(noteRestore); // once only
        ::raise(SIGTERM);
        return false;
    });
    ::close(fds[1]);
    EXPECT_EQ(end, SIGTERM);
    char bytes[4] = {};
    EXPECT_EQ(::read(fds[0], bytes, sizeof bytes), 1);
    EXPECT_EQ(bytes[0], 'R');
    ::close(fds[0]);
}

TEST_F(TStopSignalsTest, ALineClosedByItselfIsNoLongerArmed) {
    pc::TSerialDevice device;
    ASSERT_TRUE(openLine(device));
    EXPECT_EQ(pc::TLineRescue::armed(), 1);
    device.close();
    EXPECT_EQ(pc::TLineRescue::armed(), 0);
    expectGivenBack();
}
