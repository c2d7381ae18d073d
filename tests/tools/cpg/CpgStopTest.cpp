// vorpager-cpg program asked to end (SIGINT, SIGTERM, SIGHUP) at each step of a programming,
// against the simulator at the line's own pace: the signal comes once the simulator says the
// step is under way. Afterwards the port is as it was (its settings, no exclusive flag, no
// lock file, another user opens it), the pager's record and log line say how it ended, and
// the program has ended by the signal. A second signal ends it at once, the port given back
// all the same.
#include "platform/pc/TPortLock.h"
#include "programmer/port/TransferStatus.h"
#include "tests/tools/cpg/CpgPagerFixture.h"

#include <csignal>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace {

struct StopStep {
    const char* name;
    std::vector<std::string> waitFor; // the simulator's lines, in order, before the signal
    TRecordResult result;
    uint16_t status;
    const char* registry; // the log line's "registry"
    bool written;         // whether the pager holds the new codeplug afterwards
    const char* serial;   // the record's serial number: none before the read was whole
    const char* said;     // on standard error
    const char* ends;     // the result line's end
};

const StopStep stopSteps[] = {
    // The read's EXEC image is going out: the read stops at once.
    {"WhileReading",
     {"command read"},
     TRecordResult::interrupted,
     transferStatus::interrupted,
     "not claimed",
     false,
     "",
     "stopped by %s before anything was written to the pager",
     ": interrupted\n"},
    // The write's EXEC image is going out: the codeplug never follows.
    {"BeforeTheWritesCodeplug",
     {"command write"},
     TRecordResult::interrupted,
     transferStatus::interrupted,
     "released",
     false,
     "7777777777",
     "stopped by %s before anything was written to the pager",
     ": interrupted; claim released\n"},
    // The codeplug is in the pager: the write waits for its confirmation, the read-back is
    // not begun.
    {"AfterTheWritesCodeplug",
     {"codeplug programmed"},
     TRecordResult::suspect,
     transferStatus::interrupted,
     "suspect",
     true,
     "7777777777",
     "stopped by %s: the pager confirmed the codeplug, but it was not read back",
     ": interrupted; suspect: its numbers stay held\n"},
    // The read-back runs to its end, and tells that the pager holds the codeplug.
    {"DuringTheReadBack",
     {"command write", "command read"},
     TRecordResult::programmed,
     0,
     "programmed",
     true,
     "7777777777",
     "",
     ": programmed\n"},
};

void PrintTo(const StopStep& step, std::ostream* out) {
    *out << step.name;
}

struct Termios {
    tcflag_t cflag = 0;
    tcflag_t lflag = 0;
    speed_t speed = 0;
    bool operator==(const Termios&) const = default;
};

class CpgStopTest : public CpgPagerFixture,
                    public ::testing::WithParamInterface<std::tuple<int, StopStep>> {
protected:
    void SetUp() override {
        CpgPagerFixture::SetUp();
        folder = dir / "nest";
        fs::create_directories(folder);
        ASSERT_TRUE(TPagerStore(folder / "pager.cpg").save(before)) << "the pager's store";
    }
    void TearDown() override {
        sim.stop();
        ::unsetenv("VORPAGER_COM1");
        CpgPagerFixture::TearDown();
    }

    void startNest(const std::vector<std::string>& options) {
        std::vector<std::string> args = {"--link", link().string(), "--store",
                                         (folder / "pager.cpg").string()};
        args.insert(args.end(), options.begin(), options.end());
        ASSERT_TRUE(sim.start(PAGERSIM_PATH, args, 20s)) << sim.error();
        ::setenv("VORPAGER_COM1", link().c_str(), 1);
    }
    fs::path link() const { return folder / "COM"; }

    // The line as the next program to open it finds it: its settings, and TIOCGEXCL.
    Termios lineSettings(int& exclusive) const {
        const int fd = ::open(sim.devicePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        EXPECT_GE(fd, 0) << sim.devicePath();
        termios t{};
        ::tcgetattr(fd, &t);
        exclusive = -1;
        ::ioctl(fd, TIOCGEXCL, &exclusive);
        ::close(fd);
        return {t.c_cflag, t.c_lflag, ::cfgetospeed(&t)};
    }
    std::vector<std::string> lockFilesLeft() const {
        std::vector<std::string> left;
        for (const std::string& folder : pc::TPortLock::directories()) {
            for (const std::string& name : pc::TPortLock::lockNames(link().string())) {
                if (fs::exists(fs::path(folder) / name)) {
                    left.push_back(folder + "/" + name);
                }
            }
        }
        return left;
    }
    // A read on the same port by an ordinary user: nobody, when the tests run as root (who
    // opens an exclusive line all the same).
    TRun readAsAnotherUser() {
        const fs::path out = dir / "theirs";
        fs::create_directories(out);
        const std::string tool = (dir / "vorpager-cpg").string();
        std::string program = tool;
        std::vector<std::string> args = {"vorpager-cpg", "read", (out / "READ.CPG").string()};
        if (::geteuid() == 0) {
            fs::permissions(dir, fs::perms::all, fs::perm_options::replace);
            fs::permissions(out, fs::perms::all, fs::perm_options::replace);
            // A pseudo-terminal's slave is its maker's; a serial device would be the group's.
            EXPECT_EQ(::chmod(sim.devicePath().c_str(), 0666), 0);
            program = TChildProcess::findProgram("setpriv");
            if (program.empty()) {
                ADD_FAILURE() << "setpriv is needed to run as nobody";
                return {};
            }
            args = {"setpriv",
                    "--reuid=65534",
                    "--regid=65534",
                    "--clear-groups",
                    tool,
                    "read",
                    (out / "READ.CPG").string()};
        }
        TChildProcess child;
        EXPECT_TRUE(child.start(program, args, false));
        return finish(child);
    }
    Codeplug stored() const {
        Codeplug codeplug{};
        std::string error;
        EXPECT_EQ(TPagerStore(folder / "pager.cpg").load(codeplug, error),
                  TPagerStore::LoadResult::loaded)
            << error;
        return codeplug;
    }

    const Codeplug before = [] {
        Codeplug own = TPagerStore::defaultCodeplug();
        std::fill_n(own.begin() + 92, 10, '7');
        return own;
    }();
    fs::path folder;
    TSimulatorProcess sim;
};

std::string signalName(int signal) {
    return signal == SIGINT ? "SIGINT" : signal == SIGTERM ? "SIGTERM" : "SIGHUP";
}

// The text with the signal's name for %s.
std::string withName(const std::string& text, int signal) {
    const std::size_t at = text.find("%s");
    return at == std::string::npos ? text
                                   : text.substr(0, at) + signalName(signal) + text.substr(at + 2);
}

} // namespace

TEST_P(CpgStopTest, EndsWhereItMayWithThePortGivenBackAndTheRecordsWritten) {
    const auto& [signal, step] = GetParam();
    startNest({});
    int exclusive = -1;
    const Termios found = lineSettings(exclusive);
    ASSERT_EQ(exclusive, 0);
    // A codeplug of its own, so that a written pager shows it.
    const fs::path in = dir / "batch.cpg";
    archive(in, withFields(desktop, {{fieldId::codeA, "0000042"}}));

    TChildProcess& run = start({"program", "--log", (dir / "run.json").string(), in.string()});
    for (const std::string& line : step.waitFor) {
        ASSERT_FALSE(sim.waitForLine(line, 20s).empty()) << line;
    }
    ASSERT_EQ(::kill(run.pid(), signal), 0);
    const TRun r = finish(run);

    // Ended by the signal, which a shell reports as 128 + its number.
    EXPECT_EQ(run.endSignal(), signal) << r.err;
    EXPECT_TRUE(contains(r.err, withName(step.said, signal))) << r.err;
    EXPECT_EQ(r.out, "COM1: serial " + std::string(*step.serial != '\0' ? step.serial : "none") +
                         ", inventory none, Code A 0000042, Code B none" + step.ends);
    EXPECT_TRUE(contains(r.err, "vorpager-cpg: stopped by " + signalName(signal) + "\n")) << r.err;

    // The port as it was found, and free for anybody.
    EXPECT_EQ(lineSettings(exclusive), found);
    EXPECT_EQ(exclusive, 0);
    EXPECT_EQ(lockFilesLeft(), std::vector<std::string>{});

    // The records.
    const std::string status = "\"status\":" + std::to_string(step.status) + ",";
    const std::vector<std::string> log = programmingLog();
    ASSERT_EQ(log.size(), 1u) << r.err;
    EXPECT_TRUE(contains(log[0], status)) << log[0];
    EXPECT_TRUE(contains(log[0], std::string("\"result\":\"") +
                                     (step.status == 0 ? "programmed" : "interrupted") + "\""))
        << log[0];
    EXPECT_TRUE(contains(log[0], std::string("\"registry\":\"") + step.registry + "\"")) << log[0];
    EXPECT_EQ(fileLines(dir / "run.json"), log);
    const auto rows = historyOf("");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].result, step.result);
    EXPECT_EQ(rows[0].status, step.status);
    EXPECT_EQ(rows[0].serial, step.serial);
    const TRun history = cpg({"history", "--json"});
    EXPECT_TRUE(contains(history.out, std::string("\"result\":\"") +
                                          std::string(resultName(step.result)) + "\""))
        << history.out;
    const std::vector<std::string> held = holders();
    if (step.result == TRecordResult::interrupted) {
        EXPECT_EQ(held, std::vector<std::string>{}); // the claim given free, or never made
    } else {
        ASSERT_EQ(held.size(), 1u);
        EXPECT_EQ(held[0], "address 000000042 7777777777 " + std::string(step.registry));
    }
    EXPECT_EQ(stored() != before, step.written);

    const TRun second = readAsAnotherUser();
    EXPECT_EQ(second.code, 0) << second.err;
    EXPECT_TRUE(contains(second.out, "COM1: serial 7777777777")) << second.out;
}

INSTANTIATE_TEST_SUITE_P(Steps, CpgStopTest,
                         ::testing::Combine(::testing::Values(SIGINT, SIGTERM, SIGHUP),
                                            ::testing::ValuesIn(stopSteps)),
                         [](const auto& info) {
                             return std::string(std::get<1>(info.param).name) +
                                    signalName(std::get<0>(info.param)).substr(3);
                         });

// A second signal does not wait for the confirmation: the program ends at once, and still
// gives the port back. The pager may hold the codeplug: its claim stays as it was made.
TEST_F(CpgStopTest, ASecondSignalEndsAtOnceAndStillGivesThePortBack) {
    startNest({"--slow-confirmation"});
    int exclusive = -1;
    const Termios found = lineSettings(exclusive);
    TChildProcess& run = start({"program", (dir / "Vorpager.ini").string()});
    ASSERT_FALSE(sim.waitForLine("codeplug programmed", 20s).empty());
    const TSystemClock clock;
    const auto sent = clock.now();
    // Two signals: whichever comes first is only noted, the other ends the program.
    ASSERT_EQ(::kill(run.pid(), SIGTERM), 0);
    ASSERT_EQ(::kill(run.pid(), SIGINT), 0);
    const TRun r = finish(run);
    // Long before the ten seconds the confirmation is waited for.
    EXPECT_LT(clock.now() - sent, 5s);
    EXPECT_TRUE(run.endSignal() == SIGINT || run.endSignal() == SIGTERM) << run.endSignal() << "\n"
                                                                         << r.err;
    EXPECT_EQ(lineSettings(exclusive), found);
    EXPECT_EQ(exclusive, 0);
    EXPECT_EQ(lockFilesLeft(), std::vector<std::string>{});
    EXPECT_EQ(programmingLog().size(), 0u);
    EXPECT_EQ(holders(), std::vector<std::string>{"address 000000001 7777777777 claimed"});
    // The pager's confirmation is still to come: the next wake-up byte starts it over.
    const TRun second = readAsAnotherUser();
    EXPECT_EQ(second.code, 0) << second.err;
}
