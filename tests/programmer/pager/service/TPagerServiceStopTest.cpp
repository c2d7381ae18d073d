// A stop signal during a transfer of the pager service, at each step of the protocol: a read
// stops at once, a write only before its codeplug goes out, the read-back never. The signal
// is raised by an observer at the protocol's note of the step, inside the transfer.
#include "platform/pc/TStopSignals.h"
#include "programmer/pager/service/TPagerService.h"
#include "programmer/port/TransferStatus.h"
#include "tools/pagersim/TPagerStore.h"
#include "tools/pagersim/TSimulatorProcess.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

// Raises SIGTERM at the first note that begins with `at`.
class TSignalAt : public TTransferObserver {
public:
    explicit TSignalAt(std::string at) : at_(std::move(at)) {}
    void note(std::string_view text) override {
        // A note shorter than `at_` does not match, since substr stops at its end. `raised_`
        // doubles as the guard, so a later note with the same beginning, such as that of a second
        // identification, raises nothing.
        if (!raised_ && text.substr(0, at_.size()) == at_) {
            // The time is taken before the signal goes out, so the delay the test measures
            // includes the handling of the signal itself.
            raised_ = std::chrono::steady_clock::now();
            ::raise(SIGTERM);
        }
    }
    const std::optional<std::chrono::steady_clock::time_point>& raised() const { return raised_; }

private:
    std::string at_;
    std::optional<std::chrono::steady_clock::time_point> raised_;
};

enum class Transfer { read, program, verify };

struct StopCase {
    const char* name;
    Transfer transfer;
    const char* at;
    std::vector<std::string> simOptions;
    uint16_t status;
    bool written; // the pager holds what was sent
};

// GoogleTest finds this by argument lookup and prints the case's name in a failure, where it would
// otherwise dump the bytes of the struct.
void PrintTo(const StopCase& c, std::ostream* out) {
    *out << c.name;
}

// The interrupted rows leave the pager as it was; status 0 means the transfer ran to its end
// although the signal came. In the last row `written` is true because the test programs the pager
// before the read-back starts.
const StopCase stopCases[] = {
    {"AReadStopsAfterTheIdentification",
     Transfer::read,
     "identification: 25 bytes",
     {},
     transferStatus::interrupted,
     false},
    {"AReadStopsWhileItWaitsForTheCodeplug",
     Transfer::read,
     "EXEC image sent",
     {"--slow-codeplug"},
     transferStatus::interrupted,
     false},
    {"AWriteStopsBeforeItsCommandFrame",
     Transfer::program,
     "identification: 25 bytes",
     {},
     transferStatus::interrupted,
     false},
    {"AWriteStopsBeforeItsExecImage",
     Transfer::program,
     "command frame sent",
     {},
     transferStatus::interrupted,
     false},
    {"AWriteWhoseCodeplugIsOutRunsToItsConfirmation",
     Transfer::program,
     "codeplug sent and echoed",
     {},
     0,
     true},
    {"TheReadBackRunsToItsEnd", Transfer::verify, "identification: 25 bytes", {}, 0, true},
};

class TPagerServiceStop : public ::testing::TestWithParam<StopCase> {
protected:
    // The simulator links its port at dir/COM3, and VORPAGER_COM3 names that path. The transfers
    // ask for port 2, which is COM3 when ports count from 0.
    void SetUp() override {
        std::string pattern = testing::TempDir() + "service-stop-XXXXXX";
        // mkdtemp writes the final name over the X's in place, so it gets the string's own
        // writable buffer, and `dir` is set only afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        fs::copy_file(EXEC_IMAGE_PATH, dir / "vorpager.sys");
        std::vector<std::string> args = {"--fast", "--link", (dir / "COM3").string(), "--store",
                                         (dir / "pager.cpg").string()};
        args.insert(args.end(), GetParam().simOptions.begin(), GetParam().simOptions.end());
        ASSERT_TRUE(sim.start(PAGERSIM_PATH, args, 20s)) << sim.error();
        ::setenv("VORPAGER_COM3", (dir / "COM3").c_str(), 1);
        // This has to be in place before the observer raises SIGTERM: by default that signal would
        // end the whole test process.
        ASSERT_TRUE(pc::TStopSignals::install({SIGTERM}));
    }
    void TearDown() override {
        pc::TStopSignals::uninstall();
        sim.stop();
        ::unsetenv("VORPAGER_COM3");
        // With an error code remove_all does not throw, so a leftover that cannot be deleted does
        // not fail the test.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // Reads the simulator's store file, not the service's image, so it shows what the pager really
    // holds. A failed load marks the test as failed but still returns a codeplug.
    TPagerStore::Codeplug stored() const {
        TPagerStore::Codeplug codeplug{};
        std::string error;
        EXPECT_EQ(TPagerStore(dir / "pager.cpg").load(codeplug, error),
                  TPagerStore::LoadResult::loaded)
            << error;
        return codeplug;
    }

    fs::path dir;
    TSimulatorProcess sim;
};

} // namespace

TEST_P(TPagerServiceStop, StopsWhereItMay) {
    const StopCase& c = GetParam();
    TPagerService service(TPagerService::codeplugSize, dir);
    ASSERT_TRUE(service.hasExecImage());
    // Taken before the programming of the verify case, so that there too `before` differs from
    // what is stored at the end, as `written` expects.
    const TPagerStore::Codeplug before = stored();
    service[50] = 0x5A;
    // The read-back needs a pager that already holds the image. This write runs before the
    // observer is attached; otherwise its own identification note would raise the signal too
    // early.
    if (c.transfer == Transfer::verify) {
        ASSERT_EQ(service.programPager(2), 0);
    }
    TSignalAt signal(c.at);
    service.attach(&signal);
    const uint16_t status = c.transfer == Transfer::read      ? service.readPager(2)
                            : c.transfer == Transfer::program ? service.programPager(2)
                                                              : service.verifyPager(2);
    const auto ended = std::chrono::steady_clock::now();
    service.detach(&signal);
    ASSERT_TRUE(signal.raised()) << "no note began with " << c.at;
    // The signal stays on record even where the transfer ran on to status 0, so a caller can still
    // act on it afterwards.
    EXPECT_EQ(pc::TStopSignals::received(), SIGTERM);
    EXPECT_EQ(status, c.status);
    // Not after the wait it was in (the codeplug's two seconds).
    EXPECT_LT(ended - *signal.raised(), 1s);
    // The marker byte shows whether the new codeplug arrived; the comparison of the whole store
    // after it also catches a partial write that missed byte 50.
    EXPECT_EQ(stored()[50] == 0x5A, c.written);
    EXPECT_EQ(stored() == before, !c.written);
    // An interrupted write sent nothing of its codeplug.
    EXPECT_EQ(TPagerService::sentNothing(status), status != 0);
}

INSTANTIATE_TEST_SUITE_P(Steps, TPagerServiceStop, ::testing::ValuesIn(stopCases),
                         [](const auto& info) { return std::string(info.param.name); });
