// A station's lease and outbox (TRegistry::claimInRun, endRun, sync, releaseStation) on the
// store of the test program's kind, with the station's own file in a folder of the test's:
// the run's slots held ahead on the server, taken in the sequence's order, given back at the
// run's end; a server gone away (TOutageStore) leaves the station its lease and only that,
// and what it did meanwhile reaches the server once, at the next claim or sync.
#include "programmer/registry/sqlite/TSqliteStationStore.h"
#include "tests/programmer/registry/RegistryFixture.h"
#include "tests/programmer/registry/RegistryImage.h"
#include "tests/programmer/registry/TOutageStore.h"
#include "tests/support/TTempDir.h"

#include <algorithm>
#include <set>

namespace {

const TImageNumbers withCodeB{"0000000100", 1000007, true, 1000008, false};

// One station of the server: its registry, the outage switch of its connection, its file.
struct TStation {
    std::unique_ptr<TRegistry> registry;
    TOutageStore* server = nullptr;
    std::filesystem::path file;

    void down(bool gone) { server->down = gone; }
};

class LeaseTest : public RegistryFixture {
protected:
    TTempDir files{"vp-lease"};
    const std::string run = TRegistry::newRunId();

    TStation station(const std::string& name, int lease) {
        TStation s;
        TRegistryStatus status;
        auto store = where->open(std::chrono::seconds(10), status);
        EXPECT_NE(store, nullptr) << status.cause;
        auto outage = std::make_unique<TOutageStore>(std::move(store));
        s.server = outage.get();
        s.registry = std::make_unique<TRegistry>(
            std::move(outage), TRegistryIdentity{name, "ann", "vorpager-cpg", "1.0.0"});
        s.registry->setClock([this] { return now; });
        s.file = files.path() / (name + ".sqlite");
        s.registry->useStation(
            [file = s.file](TRegistryStatus& opened) -> std::unique_ptr<TStationStore> {
                return TSqliteStationStore::open(file, opened);
            },
            where->location(), lease);
        return s;
    }

    // The pager's claim in the run, settled as `outcome`; the numbers it got.
    static TPagerNumbers program(TStation& s, const std::string& runId, TByteBuffer& image,
                                 const std::string& serial,
                                 TOutcome outcome = TOutcome::programmed()) {
        const TClaimResult claim = s.registry->claimInRun(runId, serial, image);
        EXPECT_TRUE(claim.granted()) << serial << ": " << claim.status.cause;
        const TRegistryStatus settled = s.registry->settle(claim.claim, outcome, {});
        EXPECT_TRUE(settled.ok()) << serial << ": " << settled.cause;
        if (outcome.kind == TSettleKind::programmed) {
            advance(image);
        }
        return claim.claim.numbers;
    }

    // Held numbers in a state, by holder: "lease:BENCH-2 3" for three leased numbers.
    std::multiset<std::string> holders(THoldState state) {
        std::multiset<std::string> out;
        std::vector<THolding> all;
        EXPECT_TRUE(registry->allHoldings(all).ok());
        for (const THolding& h : all) {
            if (h.state == state) {
                out.insert(h.serial);
            }
        }
        return out;
    }
    std::vector<TRegistryRecord> rows(const std::string& match = "") {
        std::vector<TRegistryRecord> out;
        EXPECT_TRUE(registry->history(match, out).ok());
        return out;
    }
    // The run's slots as the station's file keeps them.
    std::vector<TLeaseSlot> slotsIn(const TStation& s, const std::string& runId) {
        TRegistryStatus status;
        const auto file = TSqliteStationStore::open(s.file, status);
        std::vector<TLeaseSlot> slots;
        EXPECT_NE(file, nullptr) << status.cause;
        EXPECT_TRUE(file != nullptr && file->slotsOfRun(where->location(), runId, slots));
        return slots;
    }
};

// `n` times the holder `what`.
std::multiset<std::string> times(const std::string& what, int n) {
    std::multiset<std::string> out;
    for (int i = 0; i < n; ++i) {
        out.insert(what);
    }
    return out;
}

TEST_F(LeaseTest, ARunTakesItsSlotsInTheSequencesOrderAndGivesBackTheRest) {
    TStation bench = station("BENCH-2", 3);
    TByteBuffer image = codeplugImage(withCodeB);
    const auto expected = sequence(withCodeB, 4);
    const TClaimResult first = bench.registry->claimInRun(run, "P0", image);
    ASSERT_TRUE(first.granted()) << first.status.cause;
    EXPECT_EQ(first.steps, 0);
    EXPECT_EQ(first.claim.numbers, expected[0]);
    // The pager's numbers are claimed; three slots of three numbers each are held ahead.
    EXPECT_EQ(holders(THoldState::claimed), times("P0", 3));
    EXPECT_EQ(holders(THoldState::leased), times("lease:BENCH-2", 9));
    ASSERT_TRUE(bench.registry->settle(first.claim, TOutcome::programmed(), {}).ok());
    advance(image);
    for (int i = 1; i < 4; ++i) {
        SCOPED_TRACE("pager " + std::to_string(i));
        EXPECT_EQ(program(bench, run, image, "P" + std::to_string(i)), expected[i]);
        EXPECT_EQ(holders(THoldState::leased).size(), 9u); // topped up again
    }
    const auto slots = slotsIn(bench, run);
    EXPECT_EQ(
        std::count_if(slots.begin(), slots.end(), [](const TLeaseSlot& s) { return s.free(); }), 3);
    ASSERT_TRUE(bench.registry->endRun().ok());
    EXPECT_TRUE(holders(THoldState::leased).empty());
    EXPECT_TRUE(slotsIn(bench, run).empty());
    EXPECT_EQ(holders(THoldState::programmed).size(), 12u);
    // Leasing and giving back write no history: four pagers, four rows.
    EXPECT_EQ(rows().size(), 4u);
}

TEST_F(LeaseTest, AnotherStationStepsOverALeaseAndIsToldWhose) {
    TStation bench = station("BENCH-2", 2);
    TByteBuffer mine = codeplugImage(withCodeB);
    program(bench, run, mine, "A0");
    // Steps 1 and 2 are BENCH-2's lease: a run of another station starts after them.
    TStation other = station("BENCH-3", 0);
    TByteBuffer theirs = codeplugImage(withCodeB);
    const TClaimResult claim = other.registry->claimInRun(TRegistry::newRunId(), "B0", theirs);
    ASSERT_TRUE(claim.granted()) << claim.status.cause;
    EXPECT_EQ(claim.steps, 3);
    EXPECT_EQ(claim.claim.numbers, sequence(withCodeB, 4)[3]);
    // A leased number is said to be a station's, and reuse does not take it.
    const TPagerNumbers leased = sequence(withCodeB, 2)[1];
    for (const bool reuse : {false, true}) {
        SCOPED_TRACE(reuse ? "reuse" : "no reuse");
        const TClaimResult refused = other.registry->claim("B1", leased, reuse);
        ASSERT_EQ(refused.outcome, TClaimOutcome::held) << refused.status.cause;
        ASSERT_EQ(refused.conflicts.size(), 3u);
        EXPECT_EQ(refused.conflicts[0].description(),
                  "Inventory number 0000000101 is leased to station BENCH-2 since 2027-01-02");
    }
    EXPECT_EQ(holders(THoldState::leased), times("lease:BENCH-2", 6));
}

TEST_F(LeaseTest, WithoutTheServerARunGoesOnWithItsLeaseAndOnlyThat) {
    TStation bench = station("BENCH-2", 3);
    TByteBuffer image = codeplugImage(withCodeB);
    const auto expected = sequence(withCodeB, 4);
    program(bench, run, image, "P0");
    bench.down(true);
    for (int i = 1; i < 4; ++i) {
        SCOPED_TRACE("pager " + std::to_string(i));
        const TClaimResult claim = bench.registry->claimInRun(run, "P" + std::to_string(i), image);
        ASSERT_TRUE(claim.granted()) << claim.status.cause;
        EXPECT_TRUE(claim.claim.offline);
        EXPECT_EQ(claim.claim.numbers, expected[i]);
        ASSERT_TRUE(bench.registry->settle(claim.claim, TOutcome::programmed(), {}).ok());
        EXPECT_TRUE(bench.registry->queued());
        advance(image);
    }
    // The lease is spent: no guess at the next step.
    TByteBuffer before = image;
    const TClaimResult spent = bench.registry->claimInRun(run, "P4", image);
    EXPECT_EQ(spent.outcome, TClaimOutcome::failed);
    EXPECT_EQ(spent.status.fault, TRegistryFault::unreachable);
    EXPECT_EQ(numbersIn(image), numbersIn(before));
    // The server knows nothing of it yet.
    EXPECT_EQ(rows().size(), 1u);
    EXPECT_EQ(holders(THoldState::leased), times("lease:BENCH-2", 9));

    bench.down(false);
    TRegistry::TSyncReport report;
    ASSERT_TRUE(bench.registry->sync(report).ok());
    EXPECT_EQ(report.sent, 3);
    EXPECT_TRUE(report.notes.empty());
    std::set<std::string> ids;
    for (const TRegistryRecord& row : rows()) {
        EXPECT_EQ(row.result, TRecordResult::programmed);
        EXPECT_EQ(row.station, "BENCH-2");
        ids.insert(row.id);
    }
    EXPECT_EQ(ids.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(rows("P" + std::to_string(i)).size(), 1u) << i;
    }
    EXPECT_TRUE(holders(THoldState::leased).empty());
    EXPECT_EQ(holders(THoldState::programmed).size(), 12u);
    ASSERT_TRUE(bench.registry->sync(report).ok());
    EXPECT_EQ(report.sent, 0);
    EXPECT_EQ(rows().size(), 4u);
}

// Killed between the server's insert and the outbox's deletion, a station sends the entry
// again: the record is there once, and its settle is not applied a second time.
TEST_F(LeaseTest, AnEntrySentTwiceIsKeptOnceAndNotAppliedAgain) {
    TStation bench = station("BENCH-2", 1);
    TByteBuffer image = codeplugImage(withCodeB);
    program(bench, run, image, "P0");
    bench.down(true);
    program(bench, run, image, "P1");
    TRegistryStatus status;
    const auto file = TSqliteStationStore::open(bench.file, status);
    ASSERT_NE(file, nullptr) << status.cause;
    std::optional<TOutboxEntry> entry;
    ASSERT_TRUE(file->firstQueued(where->location(), entry));
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->record.serial, "P1");
    bench.down(false);
    TRegistry::TSyncReport report;
    ASSERT_TRUE(bench.registry->sync(report).ok());
    ASSERT_EQ(report.sent, 1);
    // Meanwhile P1's numbers were given free; the entry comes a second time.
    std::vector<THolding> released;
    ASSERT_TRUE(registry->release(TNumberKey::address(1000009), released).ok());
    ASSERT_EQ(released.size(), 3u);
    ASSERT_TRUE(file->beginWrite() && file->queue(where->location(), *entry) && file->commit());
    ASSERT_TRUE(bench.registry->sync(report).ok());
    EXPECT_EQ(report.sent, 1);
    const auto history = rows("P1");
    ASSERT_EQ(history.size(), 2u); // programmed once, then released
    EXPECT_EQ(history[0].result, TRecordResult::released);
    EXPECT_EQ(history[1].id, entry->record.id);
    EXPECT_EQ(holders(THoldState::programmed), times("P0", 3));
}

TEST_F(LeaseTest, OfflineAFailureBeforeSendFreesItsSlotAndASuspectPagerKeepsIt) {
    TStation bench = station("BENCH-2", 2);
    TByteBuffer image = codeplugImage(withCodeB);
    const auto expected = sequence(withCodeB, 3);
    program(bench, run, image, "P0");
    bench.down(true);
    EXPECT_EQ(program(bench, run, image, "P1", TOutcome::failedBeforeSend(16)), expected[1]);
    // The next pager gets the numbers the failed one did not.
    EXPECT_EQ(program(bench, run, image, "P2", TOutcome::suspect(11)), expected[1]);
    // Tried again, the suspect pager keeps them.
    EXPECT_EQ(program(bench, run, image, "P2"), expected[1]);
    EXPECT_EQ(program(bench, run, image, "P3"), expected[2]);
    EXPECT_EQ(bench.registry->claimInRun(run, "P4", image).status.fault,
              TRegistryFault::unreachable);
    bench.down(false);
    TRegistry::TSyncReport report;
    ASSERT_TRUE(bench.registry->sync(report).ok());
    EXPECT_EQ(report.sent, 4);
    EXPECT_EQ(picture(),
              (std::vector<std::string>{
                  "address 001000007 codeA P0 programmed", "address 001000008 codeB P0 programmed",
                  "address 001000009 codeA P2 programmed", "address 001000010 codeB P2 programmed",
                  "address 001000011 codeA P3 programmed", "address 001000012 codeB P3 programmed",
                  "inventory 0000000100 inventory P0 programmed",
                  "inventory 0000000101 inventory P2 programmed",
                  "inventory 0000000102 inventory P3 programmed"}));
    const auto p2 = rows("P2");
    ASSERT_EQ(p2.size(), 2u);
    EXPECT_EQ(p2[1].result, TRecordResult::suspect);
    EXPECT_EQ(rows("P1").at(0).result, TRecordResult::failed);
}

// Without a lease the station keeps what the server missed all the same, and the next claim
// sends it before anything else.
TEST_F(LeaseTest, WritesTheServerMissedGoToTheOutboxAndTheNextClaimSendsThem) {
    TStation bench = station("BENCH-2", 0);
    const TClaimResult claim =
        bench.registry->claim("P0", pagerNumbers("0000000100", 1000007), false);
    ASSERT_TRUE(claim.granted()) << claim.status.cause;
    bench.down(true);
    ASSERT_TRUE(bench.registry->settle(claim.claim, TOutcome::programmed(), {}).ok());
    EXPECT_TRUE(bench.registry->queued());
    ASSERT_TRUE(bench.registry->recordFailure("", {}, 6, {}).ok());
    EXPECT_TRUE(bench.registry->queued());
    TByteBuffer image = codeplugImage(withCodeB);
    EXPECT_EQ(bench.registry->claimInRun(run, "P1", image).status.fault,
              TRegistryFault::unreachable);
    EXPECT_EQ(holders(THoldState::claimed), times("P0", 2));
    bench.down(false);
    ASSERT_TRUE(bench.registry->claim("P1", pagerNumbers("0000000101", 1000009), false).granted());
    EXPECT_EQ(holders(THoldState::programmed), times("P0", 2));
    EXPECT_EQ(rows().size(), 2u);
    EXPECT_EQ(rows("P0").size(), 1u);
}

// A failure before send that the server missed gives the slot back to the lease there too:
// the next pager gets those numbers.
TEST_F(LeaseTest, AFailureTheServerMissedGivesItsSlotBackToTheLease) {
    TStation bench = station("BENCH-2", 1);
    TByteBuffer image = codeplugImage(withCodeB);
    const TClaimResult claim = bench.registry->claimInRun(run, "P0", image);
    ASSERT_TRUE(claim.granted()) << claim.status.cause;
    ASSERT_FALSE(claim.claim.offline);
    bench.down(true);
    ASSERT_TRUE(bench.registry->settle(claim.claim, TOutcome::failedBeforeSend(16), {}).ok());
    EXPECT_TRUE(bench.registry->queued());
    EXPECT_EQ(holders(THoldState::claimed), times("P0", 3));
    bench.down(false);
    TRegistry::TSyncReport report;
    ASSERT_TRUE(bench.registry->sync(report).ok());
    EXPECT_EQ(report.sent, 1);
    EXPECT_TRUE(holders(THoldState::claimed).empty());
    EXPECT_EQ(holders(THoldState::leased), times("lease:BENCH-2", 6));
    EXPECT_EQ(program(bench, run, image, "P1"), sequence(withCodeB, 1)[0]);
}

TEST_F(LeaseTest, TheEndOfARunWithoutTheServerGivesItsLeaseBackAtTheSync) {
    TStation bench = station("BENCH-2", 3);
    TByteBuffer image = codeplugImage(withCodeB);
    program(bench, run, image, "P0");
    bench.down(true);
    ASSERT_TRUE(bench.registry->endRun().ok());
    EXPECT_TRUE(slotsIn(bench, run).empty());
    EXPECT_EQ(holders(THoldState::leased).size(), 9u);
    bench.down(false);
    TRegistry::TSyncReport report;
    ASSERT_TRUE(bench.registry->sync(report).ok());
    EXPECT_EQ(report.sent, 1);
    EXPECT_TRUE(holders(THoldState::leased).empty());
    EXPECT_EQ(holders(THoldState::programmed), times("P0", 3));
}

// A station that died keeps its lease until it is released by name; pagers' numbers stay,
// and so do other stations' leases.
TEST_F(LeaseTest, ReleasingAStationGivesBackItsLeaseOnly) {
    TStation bench = station("BENCH-2", 2);
    TByteBuffer image = codeplugImage(withCodeB);
    program(bench, run, image, "P0");
    program(bench, run, image, "P1", TOutcome::suspect(11));
    TStation other = station("BENCH-3", 1);
    TByteBuffer theirs = codeplugImage(withCodeB);
    const std::string otherRun = TRegistry::newRunId();
    const TClaimResult claimed = other.registry->claimInRun(otherRun, "Q0", theirs);
    ASSERT_TRUE(claimed.granted()) << claimed.status.cause;
    ASSERT_EQ(slotsIn(bench, run).size(), 3u); // P1's, kept as it is suspect, and two free

    std::vector<THolding> released;
    ASSERT_TRUE(bench.registry->releaseStation("BENCH-2", released).ok());
    EXPECT_EQ(released.size(), 6u);
    for (const THolding& h : released) {
        EXPECT_EQ(h.state, THoldState::leased);
        EXPECT_EQ(h.station, "BENCH-2");
    }
    EXPECT_EQ(holders(THoldState::leased), times("lease:BENCH-3", 3));
    EXPECT_EQ(holders(THoldState::programmed), times("P0", 3));
    EXPECT_EQ(holders(THoldState::suspect), times("P1", 3));
    EXPECT_EQ(holders(THoldState::claimed), times("Q0", 3));
    EXPECT_TRUE(slotsIn(bench, run).empty());
    ASSERT_TRUE(bench.registry->releaseStation("BENCH-2", released).ok());
    EXPECT_TRUE(released.empty());
}

TEST_F(LeaseTest, ALeasedNumberReleasedByItselfGivesBackItsSlotWithoutARow) {
    TStation bench = station("BENCH-2", 1);
    TByteBuffer image = codeplugImage(withCodeB);
    program(bench, run, image, "P0");
    std::vector<THolding> released;
    ASSERT_TRUE(registry->release(TNumberKey::inventory("0000000101"), released).ok());
    EXPECT_EQ(released.size(), 3u);
    EXPECT_TRUE(holders(THoldState::leased).empty());
    EXPECT_EQ(rows().size(), 1u);
}

TEST_F(LeaseTest, WithoutALeaseOrWithoutTheServerAtItsStartARunStops) {
    for (const int lease : {0, 2}) {
        SCOPED_TRACE("lease " + std::to_string(lease));
        TStation bench = station("BENCH-" + std::to_string(lease), lease);
        TByteBuffer image = codeplugImage(withCodeB);
        bench.down(true);
        const TClaimResult claim = bench.registry->claimInRun(TRegistry::newRunId(), "P0", image);
        EXPECT_EQ(claim.outcome, TClaimOutcome::failed);
        EXPECT_EQ(claim.status.fault, TRegistryFault::unreachable);
        bench.down(false);
    }
    EXPECT_TRUE(picture().empty());
}

// A pager a signal stopped before its codeplug went out, offline: its slot is free for the next
// pager, and its interrupted row reaches the server.
TEST_F(LeaseTest, AnInterruptedPagerOfflineFreesItsSlotAndItsRowArrives) {
    TStation bench = station("BENCH-2", 1);
    TByteBuffer image = codeplugImage(withCodeB);
    program(bench, run, image, "P0");
    bench.down(true);
    const TPagerNumbers next = sequence(withCodeB, 2)[1];
    EXPECT_EQ(program(bench, run, image, "P1", TOutcome::interrupted(20)), next);
    EXPECT_EQ(program(bench, run, image, "P2"), next);
    bench.down(false);
    TRegistry::TSyncReport report;
    ASSERT_TRUE(bench.registry->sync(report).ok());
    EXPECT_EQ(report.sent, 2);
    const auto p1 = rows("P1");
    ASSERT_EQ(p1.size(), 1u);
    EXPECT_EQ(p1[0].result, TRecordResult::interrupted);
    EXPECT_EQ(p1[0].status, 20);
    std::multiset<std::string> programmed = times("P0", 3);
    const auto p2 = times("P2", 3);
    programmed.insert(p2.begin(), p2.end());
    EXPECT_EQ(holders(THoldState::programmed), programmed);
}

} // namespace
