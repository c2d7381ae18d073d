// The programmer in a real terminal (tmux) asked to end during F4: SIGTERM or SIGHUP sent to
// it, or its terminal window closed. The transfer ends where it may, the attempt is recorded
// as it ended, the port is given back, and the program ends by the signal with the terminal
// as the shell had it. The simulator runs at the line's own pace, and the signal comes once it
// says the step is under way.
#include "platform/pc/TPortLock.h"
#include "programmer/port/TransferStatus.h"
#include "programmer/registry/open/OpenRegistry.h"
#include "tests/platform/terminal/tmux/TTmuxSession.h"
#include "tests/support/CodeplugFiles.h"
#include "tools/instruments/TRunCopy.h"
#include "tools/pagersim/TPagerStore.h"
#include "tools/pagersim/TSimulatorProcess.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

const std::string statusKeys =
    " F1 Help  F3 Read  F4 Program  F5 Menu  F7 Save  F8 Load  F9 Setup  F10 Exit";

// The process running this program, found by its executable.
pid_t processOf(const fs::path& program) {
    std::error_code error;
    const fs::path wanted = fs::canonical(program, error);
    for (const auto& entry : fs::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        std::error_code gone;
        if (fs::read_symlink(entry.path() / "exe", gone) == wanted) {
            return static_cast<pid_t>(std::stol(name));
        }
    }
    return 0;
}

// Waits (up to 20 s) until the process has ended and been collected by its parent: a
// descriptor of the process is readable then.
bool ended(pid_t pid) {
    const int process = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    if (process < 0) {
        return errno == ESRCH;
    }
    pollfd entry{process, POLLIN, 0};
    const bool done = ::poll(&entry, 1, 20000) == 1;
    ::close(process);
    return done;
}

enum class Ending { signal, windowClosed };

struct StopCase {
    const char* name;
    Ending ending;
    int signal;
    const char* waitFor; // the simulator's line
    uint16_t status;
    TRecordResult result;
    const char* registry; // programming.log's
};

void PrintTo(const StopCase& c, std::ostream* out) {
    *out << c.name;
}

class PagerStopTmuxTest : public testing::TestWithParam<StopCase> {
protected:
    void SetUp() override {
        if (!TTmuxSession::available()) {
            GTEST_SKIP() << "tmux is not installed";
        }
        ASSERT_TRUE(run.ok()) << "no copy of the run directory";
        TPagerStore::Codeplug own = TPagerStore::defaultCodeplug();
        std::fill_n(own.begin() + 92, 10, '6');
        ASSERT_TRUE(TPagerStore(run.path() / "pager.cpg").save(own));
        ASSERT_TRUE(sim.start(
            PAGERSIM_PATH,
            {"--link", link().string(), "--store", (run.path() / "pager.cpg").string()}, 20s))
            << sim.error();
        ASSERT_TRUE(session.start(
            run.command("", "tmux-256color", "", "VORPAGER_COM1=" + link().string())));
    }
    void TearDown() override { sim.stop(); }

    fs::path link() const { return run.path() / "COM1"; }
    bool see(const std::string& text) { return session.waitForText(text); }
    void key(const std::string& name) { session.sendKeys({name}); }

    TRunCopy run;
    TTmuxSession session;
    TSimulatorProcess sim;
};

} // namespace

TEST_P(PagerStopTmuxTest, TheAttemptIsRecordedAndThePortAndTerminalGivenBack) {
    const StopCase& c = GetParam();
    ASSERT_TRUE(see("Copyright")) << session.lastScreen();
    key("Enter");
    ASSERT_TRUE(see(statusKeys)) << session.lastScreen();
    key("F5");
    ASSERT_TRUE(see("File retrieval, archival")) << session.lastScreen();
    key("Down");
    ASSERT_TRUE(see("Create a default pager personality")) << session.lastScreen();
    key("Enter");
    ASSERT_TRUE(see("Time and Date Options")) << session.lastScreen();
    const pid_t programmer = processOf(run.path() / "vorpager");
    ASSERT_GT(programmer, 0);
    key("F4");
    ASSERT_FALSE(sim.waitForLine(c.waitFor, 20s).empty()) << session.lastScreen();
    if (c.ending == Ending::signal) {
        ASSERT_EQ(::kill(programmer, c.signal), 0);
        // The shell that started it tells how it ended, on the terminal as it was.
        ASSERT_TRUE(see("exit=" + std::to_string(128 + c.signal))) << session.lastScreen();
        EXPECT_EQ(session.format("#{alternate_on}"), "0");
        EXPECT_EQ(session.format("#{cursor_flag}"), "1");
        EXPECT_FALSE(session.shows(statusKeys)) << session.lastScreen();
    } else {
        ASSERT_TRUE(session.closeWindow());
    }
    ASSERT_TRUE(ended(programmer));

    // The port: no exclusive flag, no lock file.
    const int fd = ::open(sim.devicePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(fd, 0);
    int exclusive = -1;
    ::ioctl(fd, TIOCGEXCL, &exclusive);
    ::close(fd);
    EXPECT_EQ(exclusive, 0);
    for (const std::string& folder : pc::TPortLock::directories()) {
        for (const std::string& name : pc::TPortLock::lockNames(link().string())) {
            EXPECT_FALSE(fs::exists(fs::path(folder) / name)) << folder << "/" << name;
        }
    }

    // The records.
    const std::string log = run.read("backups/programming.log");
    EXPECT_NE(log.find("\"status\":" + std::to_string(c.status) + ","), std::string::npos) << log;
    EXPECT_NE(log.find(std::string("\"registry\":\"") + c.registry + "\""), std::string::npos)
        << log;
    TRegistrySettings settings;
    settings.file = run.path() / "registry.sqlite";
    settings.identity = {"TEST", "tester", "pager_tmux_tests", "1"};
    TRegistryStatus status;
    const auto registry = openRegistry(settings, status);
    ASSERT_NE(registry, nullptr) << status.cause;
    std::vector<TRegistryRecord> rows;
    ASSERT_TRUE(registry->history("", rows).ok());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].result, c.result);
    EXPECT_EQ(rows[0].status, c.status);
    EXPECT_EQ(rows[0].program, "vorpager");
}

INSTANTIATE_TEST_SUITE_P(
    Endings, PagerStopTmuxTest,
    testing::Values(
        // The read stops at once: nothing was claimed.
        StopCase{"SIGTERMWhileReading", Ending::signal, SIGTERM, "command read",
                 transferStatus::interrupted, TRecordResult::interrupted, "not claimed"},
        // The codeplug is in the pager: the write waits for its confirmation, the read-back
        // is not begun.
        StopCase{"SIGHUPAfterTheCodeplug", Ending::signal, SIGHUP, "codeplug programmed",
                 transferStatus::interrupted, TRecordResult::suspect, "suspect"},
        StopCase{"SIGTERMBeforeTheCodeplug", Ending::signal, SIGTERM, "command write",
                 transferStatus::interrupted, TRecordResult::interrupted, "released"},
        // A terminal window closed: the kernel's SIGHUP.
        StopCase{"TheWindowClosedAfterTheCodeplug", Ending::windowClosed, SIGHUP,
                 "codeplug programmed", transferStatus::interrupted, TRecordResult::suspect,
                 "suspect"}),
    [](const auto& info) { return std::string(info.param.name); });
