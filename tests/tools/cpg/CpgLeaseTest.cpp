// Stations of a depot on one registry server, as real programs against real nests: two
// stations, each with a folder of its own, running four sequential runs at once from one
// archive with leases share one sequence, each number once, each record once, and either
// station's history shows every pager with its station.
#include "tests/support/TTestDatabase.h"
#include "tests/tools/cpg/CpgStationsFixture.h"

#include <map>
#include <set>

namespace {

using namespace cpgStations;

class CpgLeaseTest : public CpgStationsFixture {};

TEST_F(CpgLeaseTest, TwoStationsRunFourRunsAtOnceFromOneArchive) {
    TTestDatabase db;
    ASSERT_TRUE(db.ready()) << db.why();
    init(db.conninfo());
    const TStation stations[] = {station("BENCH-A"), station("BENCH-B")};
    constexpr int runs = 4;
    constexpr int pagersEach = 4;
    std::vector<TChildProcess*> started;
    for (int i = 0; i < runs; ++i) {
        // Two nests at each station, each with pagers of its own serial numbers.
        const TSimulatedPager& at = nest(std::to_string(i + 1) + "000000000");
        started.push_back(&sequence(stations[i / 2], db.conninfo(), 2, at, pagersEach, false));
    }
    for (int i = 0; i < runs; ++i) {
        const TRun r = finish(*started[i]);
        ASSERT_EQ(r.code, 0) << "run " << i << ": " << r.err;
    }
    const auto rows = history(db.conninfo());
    ASSERT_EQ(rows.size(), std::size_t{runs * pagersEach});
    std::set<std::string> ids;
    std::set<std::string> serials;
    std::set<std::string> numbers;
    std::set<uint32_t> addresses;
    for (const TRegistryRecord& row : rows) {
        EXPECT_EQ(row.result, TRecordResult::programmed) << row.serial;
        // The runs of nests 1 and 2 are BENCH-A's, of 3 and 4 BENCH-B's.
        EXPECT_EQ(row.station, row.serial[0] <= '2' ? "BENCH-A" : "BENCH-B") << row.serial;
        ids.insert(row.id);
        serials.insert(row.serial);
        numbers.insert(key(row.numbers));
        addresses.insert(row.numbers.codeA);
        addresses.insert(row.numbers.codeB);
    }
    EXPECT_EQ(ids.size(), rows.size());
    EXPECT_EQ(serials.size(), rows.size());
    EXPECT_EQ(numbers.size(), rows.size());
    EXPECT_EQ(addresses.size(), 2 * rows.size());
    // Every number a pager's, each once; the leases ahead given back at the runs' ends.
    const auto held = holdings(db.conninfo());
    EXPECT_EQ(held.size(), 3 * rows.size());
    for (const THolding& h : held) {
        EXPECT_EQ(h.state, THoldState::programmed) << h.key.text() << " " << h.serial;
    }
    // Either station's history shows every pager with its station.
    std::string first;
    for (const TStation& s : stations) {
        const TRun shown = cpg(s, db.conninfo(), {"history"});
        ASSERT_EQ(shown.code, 0) << shown.err;
        std::map<std::string, int> perStation;
        for (const std::string& line : linesOf(shown.out)) {
            const auto tab = line.find('\t');
            ++perStation[line.substr(tab + 1, line.find('\t', tab + 1) - tab - 1)];
        }
        EXPECT_EQ(perStation, (std::map<std::string, int>{{"BENCH-A", 8}, {"BENCH-B", 8}}));
        if (first.empty()) {
            first = shown.out;
        }
        EXPECT_EQ(shown.out, first);
    }
}

} // namespace
