#include "platform/clock/TSystemClock.h"
#include "programmer/archive/printer/TChildProcess.h"
#include "tests/programmer/registry/RegistryFixture.h"
#include "tests/support/TTempDir.h"

#include <memory>
#include <set>
#include <sstream>

// Two stations forced onto the same slot at the same instant: two processes (registry_claimer
// --race) that have both found the step free and insert at once. The unique key lets one
// win; the other's insert waits for it, fails, and its claim steps on to the next slot.
namespace {

class PostgresRaceTest : public RegistryFixture {};

TEST_F(PostgresRaceTest, OfTwoStationsAtTheSameInstantOneWinsAndTheOtherStepsOn) {
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        TTempDir barrier("vp-race");
        std::vector<std::unique_ptr<TChildProcess>> stations;
        for (const char* prefix : {"A", "B"}) {
            stations.push_back(std::make_unique<TChildProcess>());
            ASSERT_TRUE(stations.back()->start(REGISTRY_CLAIMER,
                                               {"registry_claimer", where->location(),
                                                prefix + std::to_string(round), "1", "individual",
                                                "--race", barrier.path().string(), "2"},
                                               false));
        }
        std::set<std::string> inventories;
        TSystemClock clock;
        for (auto& station : stations) {
            ASSERT_TRUE(station->finish(clock, clock.now() + std::chrono::seconds(60)));
            ASSERT_EQ(station->exitCode(), 0) << station->errors();
            std::istringstream line(station->output());
            std::string serial;
            std::string inventory;
            ASSERT_TRUE(line >> serial >> inventory) << station->output();
            inventories.insert(inventory);
        }
        // Round r's two slots are the sequence's steps 2r and 2r + 1.
        EXPECT_EQ(inventories,
                  (std::set<std::string>{"000000010" + std::to_string(2 * round),
                                         "000000010" + std::to_string(2 * round + 1)}));
    }
    std::vector<THolding> held;
    ASSERT_TRUE(registry->allHoldings(held).ok());
    EXPECT_EQ(held.size(), 3u * 6);
    std::vector<TRegistryRecord> rows;
    ASSERT_TRUE(registry->history("", rows).ok());
    EXPECT_EQ(rows.size(), 6u);
}

} // namespace
