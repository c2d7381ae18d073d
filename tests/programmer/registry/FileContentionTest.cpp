#include "platform/clock/TSystemClock.h"
#include "programmer/archive/printer/TChildProcess.h"
#include "tests/support/TTempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

// Several programs that make the registry's file at once (SQLite only: a server's schema is
// made by registry init alone).
namespace {

// Eight programs that find no registry yet and start together: each makes or meets the
// file while the others turn it to WAL and write its schema, and none gives up. (SQLite
// answers "busy" at once, past its busy wait, to a second program changing the journal mode.)
// The race is a matter of a few milliseconds, so it is run several times.
TEST(RegistryContention, ProgramsMakingTheFileTogetherAllGetIt) {
    constexpr int rounds = 30;
    constexpr int programs = 8;
    TTempDir dir{"vp-registry-new"};
    TSystemClock clock;
    for (int round = 0; round < rounds; ++round) {
        const std::string file =
            (dir.path() / ("registry" + std::to_string(round) + ".sqlite")).string();
        std::vector<std::unique_ptr<TChildProcess>> runs;
        for (int i = 0; i < programs; ++i) {
            runs.push_back(std::make_unique<TChildProcess>());
            ASSERT_TRUE(runs.back()->start(
                REGISTRY_CLAIMER,
                {"registry_claimer", file, std::string(1, static_cast<char>('A' + i)), "1"},
                false));
        }
        std::set<std::string> granted;
        for (auto& run : runs) {
            ASSERT_TRUE(run->finish(clock, clock.now() + std::chrono::seconds(60)));
            EXPECT_EQ(run->exitCode(), 0) << "round " << round << ": " << run->errors();
            granted.insert(run->output().substr(run->output().find(' ') + 1));
        }
        EXPECT_EQ(granted.size(), std::size_t{programs}) << "round " << round;
    }
}

} // namespace
