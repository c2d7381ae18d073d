/*
 * Starts several claimer processes on one registry file and checks that together they hand out one
 * unbroken sequence of numbers. The expected sequence is computed here by advancing a codeplug
 * image step by step, then compared with what the processes printed and with the registry's
 * holdings and history.
 */
#include "platform/clock/TSystemClock.h"
#include "programmer/archive/printer/TChildProcess.h"
#include "programmer/codeplug/model/TSequentialNumbers.h"
#include "tests/programmer/registry/RegistryFixture.h"
#include "tests/programmer/registry/RegistryImage.h"

#include <memory>
#include <set>
#include <sstream>

namespace {

constexpr int stations = 4;
constexpr int pagersEach = 40;

// Four programs on one file at once, each a sequential run of 40 pagers from the same
// archive numbers, as four nests started from one archive: between them they program the
// first 160 steps of the sequence, each step once, none lost.
TEST_F(RegistryFixture, SeveralProgramsShareOneSequence) {
    std::vector<std::unique_ptr<TChildProcess>> runs;
    // All processes are started before the first is waited for, so that their runs can overlap.
    // The prefixes A to D keep their serial numbers apart.
    for (int i = 0; i < stations; ++i) {
        runs.push_back(std::make_unique<TChildProcess>());
        const std::string prefix = std::string(1, static_cast<char>('A' + i));
        ASSERT_TRUE(runs.back()->start(REGISTRY_CLAIMER,
                                       {"registry_claimer", where->location(), prefix,
                                        std::to_string(pagersEach), "individual"},
                                       false));
    }
    // A multiset keeps duplicates, so a step granted twice shows up as a difference instead of
    // vanishing.
    std::multiset<std::string> granted;
    TSystemClock clock;
    for (auto& run : runs) {
        ASSERT_TRUE(run->finish(clock, clock.now() + std::chrono::seconds(120)));
        ASSERT_EQ(run->exitCode(), 0) << run->errors();
        std::istringstream lines(run->output());
        int count = 0;
        for (std::string serial, inventory, codeA, codeB;
             lines >> serial >> inventory >> codeA >> codeB; ++count) {
            granted.insert(inventory + " " + codeA + " " + codeB);
        }
        EXPECT_EQ(count, pagersEach);
    }
    std::multiset<std::string> expected;
    // The image carries the sequence: each round reads its numbers, advances the fields and stores
    // them back for the next round.
    TByteBuffer image = codeplugImage({"0000000100", 1000007, true, 1000008, false});
    for (int step = 0; step < stations * pagersEach; ++step) {
        TPagerNumbers n;
        ASSERT_TRUE(TPagerNumbers::fromImage(image, n));
        expected.insert(n.inventory + " " + std::to_string(n.codeA) + " " +
                        std::to_string(n.codeB));
        TFieldList fields;
        fields.build(&image);
        TSequentialNumbers::advance(fields);
        fields.storeAll(image);
    }
    EXPECT_EQ(granted, expected);
    std::vector<THolding> held;
    ASSERT_TRUE(registry->allHoldings(held).ok());
    // Each pager holds an inventory number, a Code A and a Code B: 3 * 4 * 40 = 480 holdings.
    EXPECT_EQ(held.size(), 3u * stations * pagersEach);
    std::vector<TRegistryRecord> rows;
    ASSERT_TRUE(registry->history("", rows).ok());
    EXPECT_EQ(rows.size(), std::size_t{stations * pagersEach});
}

} // namespace
