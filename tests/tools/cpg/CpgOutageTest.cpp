// A registry server that goes away in the middle of a sequential run, as real programs
// against a real nest and a server that stops and starts again on its data (the fixture
// postgres_outage): the station programs the pagers its lease covers and then stops with the
// lease's message (status 10), or at once without a lease; registry sync sends what it did
// meanwhile, each record once, even after the station was killed before it; a dead station's
// lease stays until registry release --station.
#include "programmer/registry/TRegistry.h"
#include "programmer/registry/sqlite/TSqliteStationStore.h"
#include "tests/support/TTestDatabase.h"
#include "tests/tools/cpg/CpgStationsFixture.h"

#include <algorithm>
#include <csignal>
#include <set>
#include <unistd.h>

namespace {

using namespace cpgStations;

// The line a run that cannot go on leaves on standard error, after the program's name.
const std::string leaseSpentLine = std::string("vorpager-cpg: ") + TRegistry::leaseSpentMessage;

bool hasLine(const std::string& text, const std::string& line) {
    const auto lines = linesOf(text);
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class CpgOutageTest : public CpgStationsFixture {
protected:
    std::string name;
    std::string conninfo;

    void SetUp() override {
        CpgStationsFixture::SetUp();
        ASSERT_TRUE(outageServer().ready()) << outageServer().why();
        name = "outage" + std::to_string(::getpid());
        ASSERT_EQ(outageServer().admin("CREATE DATABASE " + name), "");
        conninfo = outageServer().conninfo(name);
        init(conninfo);
    }
    void TearDown() override {
        CpgStationsFixture::TearDown();
        if (!outageServer().resume()) {
            ADD_FAILURE() << outageServer().why();
        }
        outageServer().admin("DROP DATABASE IF EXISTS " + name + " WITH (FORCE)");
    }
    // Waits until the server has `count` records.
    bool recorded(std::size_t count) {
        return eventually([&] { return history(conninfo).size() >= count; });
    }
    static void down() { ASSERT_TRUE(outageServer().pause()); }
    static void up() { ASSERT_TRUE(outageServer().resume()) << outageServer().why(); }
    // The entries the station's file keeps for the server.
    int waiting(const TStation& s) {
        TRegistryStatus status;
        const auto file = TSqliteStationStore::open(s.dir / "registry.sqlite", status);
        int ours = 0;
        int others = 0;
        EXPECT_TRUE(file != nullptr && file->queuedCount(conninfo, ours, others)) << status.cause;
        return ours;
    }
};

TEST_F(CpgOutageTest, AServerGoneMidRunLeavesTheStationItsLeaseAndSyncSendsEachRecordOnce) {
    const TStation bench = station("BENCH-1");
    const TSimulatedPager& at = nest("4711000001");
    TChildProcess& run = sequence(bench, conninfo, 5, at, 10, true);
    enter(run); // pager 2
    ASSERT_TRUE(recorded(2));
    down();
    enter(run, 8); // pagers 3 to 10: the lease has five
    const TRun r = finish(run);
    EXPECT_EQ(r.code, 10) << r.err;
    EXPECT_TRUE(hasLine(r.err, leaseSpentLine)) << r.err;
    const auto log = fileLines(bench.dir / "backups" / "programming.log");
    ASSERT_EQ(log.size(), 8u);
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_NE(log[i].find("\"result\":\"programmed\""), std::string::npos) << log[i];
    }
    EXPECT_NE(log[7].find("\"registry\":\"not written\""), std::string::npos) << log[7];
    EXPECT_EQ(waiting(bench), 5);

    // No sync without the server.
    const TRun failed = cpg(bench, conninfo, {"registry", "sync"});
    EXPECT_EQ(failed.code, 10);
    EXPECT_NE(failed.err.find("cannot be reached"), std::string::npos) << failed.err;
    up();
    EXPECT_EQ(history(conninfo).size(), 2u);
    const TRun synced = cpg(bench, conninfo, {"registry", "sync"});
    ASSERT_EQ(synced.code, 0) << synced.err;
    EXPECT_NE(synced.out.find(": 5 entries of this station's outbox sent, none waits"),
              std::string::npos)
        << synced.out;
    const TRun again = cpg(bench, conninfo, {"registry", "sync"});
    EXPECT_NE(again.out.find(": 0 entries"), std::string::npos) << again.out;

    // Seven pagers, each once, with the sequence's first seven steps; nothing leased is left.
    const auto rows = history(conninfo);
    ASSERT_EQ(rows.size(), 7u);
    std::multiset<std::string> got;
    std::set<std::string> ids;
    for (const TRegistryRecord& row : rows) {
        EXPECT_EQ(row.result, TRecordResult::programmed);
        EXPECT_EQ(row.station, "BENCH-1");
        got.insert(key(row.numbers));
        ids.insert(row.id);
    }
    EXPECT_EQ(ids.size(), 7u);
    std::multiset<std::string> expected;
    for (const TPagerNumbers& n : steps(7)) {
        expected.insert(key(n));
    }
    EXPECT_EQ(got, expected);
    const auto held = holdings(conninfo);
    EXPECT_EQ(held.size(), 21u);
    for (const THolding& h : held) {
        EXPECT_EQ(h.state, THoldState::programmed) << h.key.text();
    }
}

TEST_F(CpgOutageTest, AStationKilledAfterAProgrammingAndBeforeTheSyncLosesNothing) {
    const TStation bench = station("BENCH-1");
    const TSimulatedPager& at = nest("4711000001");
    TChildProcess& run = sequence(bench, conninfo, 2, at, 5, true);
    ASSERT_TRUE(recorded(1));
    down();
    enter(run); // pager 2, from the lease
    ASSERT_TRUE(eventually([&] { return waiting(bench) == 1; }));
    ASSERT_GT(run.pid(), 0);
    ASSERT_EQ(::kill(run.pid(), SIGKILL), 0);
    const TRun killed = finish(run);
    EXPECT_EQ(killed.code, -1);
    up();

    const TRun synced = cpg(bench, conninfo, {"registry", "sync"});
    ASSERT_EQ(synced.code, 0) << synced.err;
    EXPECT_NE(synced.out.find(": 1 entry of this station's outbox sent"), std::string::npos)
        << synced.out;
    const auto rows = history(conninfo);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].serial, "4711000002");
    EXPECT_EQ(key(rows[0].numbers), key(steps(2)[1]));
    // The station died with a slot still leased: it stays so until released by name, which
    // leaves the pagers' numbers alone.
    std::multiset<std::string> states;
    for (const THolding& h : holdings(conninfo)) {
        states.insert(std::string(stateName(h.state)));
    }
    EXPECT_EQ(states.count("programmed"), 6u);
    EXPECT_EQ(states.count("leased"), 3u);
    const TRun released = cpg(bench, conninfo, {"registry", "release", "--station", "BENCH-1"});
    ASSERT_EQ(released.code, 0) << released.err;
    EXPECT_EQ(linesOf(released.out).size(), 3u) << released.out;
    EXPECT_NE(released.out.find("gave back address "), std::string::npos) << released.out;
    EXPECT_NE(released.out.find(", leased to station BENCH-1)"), std::string::npos) << released.out;
    const auto held = holdings(conninfo);
    EXPECT_EQ(held.size(), 6u);
    for (const THolding& h : held) {
        EXPECT_EQ(h.state, THoldState::programmed);
    }
    const TRun none = cpg(bench, conninfo, {"registry", "release", "--station", "BENCH-1"});
    EXPECT_EQ(none.code, 0);
    EXPECT_EQ(none.out, "station BENCH-1 holds no leased numbers: nothing given back\n");
}

TEST_F(CpgOutageTest, WithoutALeaseARunStopsAtTheFirstPagerTheServerMisses) {
    const TStation bench = station("BENCH-1");
    const TSimulatedPager& at = nest("4711000001");
    TChildProcess& run = sequence(bench, conninfo, 0, at, 3, true);
    ASSERT_TRUE(recorded(1));
    down();
    enter(run, 2);
    const TRun r = finish(run);
    EXPECT_EQ(r.code, 10) << r.err;
    EXPECT_TRUE(hasLine(r.err, leaseSpentLine)) << r.err;
    EXPECT_EQ(fileLines(bench.dir / "backups" / "programming.log").size(), 2u);
    up();
    EXPECT_EQ(history(conninfo).size(), 1u);
}

} // namespace
