/*
 * Checks what the registry gives back from its history and its held numbers after pagers were
 * programmed, failed or were interrupted. Most tests write through claim and settle or
 * recordFailure, then read with history() or allHoldings(). The fixture's now is the time that
 * ends up in the rows, so tests that depend on order or time move it between pagers. The last test
 * goes below the registry and appends to the store directly.
 */
#include "programmer/registry/TStoreTransaction.h"
#include "tests/programmer/registry/RegistryFixture.h"

namespace {

class QueryTest : public RegistryFixture {
protected:
    TProgrammingFacts facts(const std::string& backup) {
        TProgrammingFacts f;
        f.port = "COM2";
        f.device = "/dev/ttyUSB1";
        f.softwareVersion = 12;
        f.archive = "FLEET.CPG";
        f.image.assign(256, 0);
        // The 256 bytes run from 0 to 255, so an image that is cut short, stops at a zero byte or
        // changes high bytes in storage no longer compares equal.
        for (std::size_t i = 0; i < f.image.size(); ++i) {
            f.image[i] = static_cast<uint8_t>(i);
        }
        f.backup = backup;
        f.runId = "run-1";
        return f;
    }

    // Runs one full claim and settle. The step of one second afterwards gives each call its own
    // time, which the newest-first order and the expected times below build on.
    void program(const std::string& serial, const TPagerNumbers& numbers, TOutcome outcome,
                 bool reuse = false) {
        const TClaimResult claim = registry->claim(serial, numbers, reuse);
        ASSERT_TRUE(claim.granted()) << claim.status.cause;
        ASSERT_TRUE(registry->settle(claim.claim, outcome, facts(serial + ".cpg")).ok());
        now += std::chrono::seconds(1);
    }

    // Turns each matching row into "serial result" and keeps the order in which history() returned
    // them, so a comparison checks the order too.
    std::vector<std::string> serialsOf(std::string_view match) {
        std::vector<TRegistryRecord> rows;
        EXPECT_TRUE(registry->history(match, rows).ok());
        std::vector<std::string> out;
        for (const TRegistryRecord& r : rows) {
            out.push_back(r.serial + " " + std::string(resultName(r.result)));
        }
        return out;
    }
};

TEST_F(QueryTest, ARowKeepsEveryField) {
    const TPagerNumbers numbers = pagerNumbers("0000000199", 1000007, 1500, true);
    const TClaimResult claim = registry->claim("4711000815", numbers, false);
    ASSERT_TRUE(claim.granted());
    ASSERT_TRUE(registry->settle(claim.claim, TOutcome::suspect(17), facts("b.cpg")).ok());
    std::vector<TRegistryRecord> rows;
    ASSERT_TRUE(registry->history("4711000815", rows).ok());
    ASSERT_EQ(rows.size(), 1u);
    // The expected record is filled field by field and compared as a whole, so a field that is
    // lost or swapped on the way through the store shows up.
    TRegistryRecord expected;
    // The row carries the claim's own id, which ties the history to the claim that was settled.
    expected.id = claim.claim.id;
    // This test settles directly and not through program(), so now has not moved since.
    expected.time = now;
    expected.station = "BENCH-2";
    expected.user = "ann";
    expected.port = "COM2";
    expected.device = "/dev/ttyUSB1";
    expected.serial = "4711000815";
    expected.softwareVersion = 12;
    expected.numbers = numbers;
    expected.archive = "FLEET.CPG";
    expected.image = facts("").image;
    expected.backup = "b.cpg";
    expected.result = TRecordResult::suspect;
    expected.status = 17;
    expected.runId = "run-1";
    expected.program = "vorpager-cpg";
    expected.programVersion = "1.0.0";
    EXPECT_EQ(rows.front(), expected);
    EXPECT_EQ(rows.front().id.size(), 36u);
}

TEST_F(QueryTest, AFailureWithoutAClaimIsARowOfItsOwn) {
    ASSERT_TRUE(registry->recordFailure("", {}, 2, facts("")).ok());
    std::vector<TRegistryRecord> rows;
    ASSERT_TRUE(registry->history("", rows).ok());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.front().result, TRecordResult::failed);
    EXPECT_EQ(rows.front().status, 2);
    EXPECT_EQ(rows.front().serial, "");
    EXPECT_EQ(rows.front().numbers, TPagerNumbers{});
    // A recorded failure goes into the history only; no number becomes held by it.
    EXPECT_TRUE(picture().empty());
}

TEST_F(QueryTest, AnInterruptionBeforeAClaimIsARowOfItsOwn) {
    const TPagerNumbers numbers = pagerNumbers("0000000199", 1000007);
    // The final true makes the row interrupted instead of failed. The numbers are kept in the row,
    // yet none of them is held afterwards.
    ASSERT_TRUE(registry->recordFailure("S7", numbers, 20, facts(""), true).ok());
    std::vector<TRegistryRecord> rows;
    ASSERT_TRUE(registry->history("S7", rows).ok());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.front().result, TRecordResult::interrupted);
    EXPECT_EQ(rows.front().status, 20);
    EXPECT_EQ(rows.front().numbers, numbers);
    EXPECT_TRUE(picture().empty());
}

TEST_F(QueryTest, HistoryMatchesASerialAnAddressOrAnInventoryNumberNewestFirst) {
    program("S1", pagerNumbers("0000000100", 1000007, 1000008), TOutcome::programmed());
    program("S2", pagerNumbers("0000000101", 1000009), TOutcome::programmed());
    // S1 claims its own numbers again without reuse and is granted, because they are held by the
    // same pager.
    program("S1", pagerNumbers("0000000100", 1000007, 1000008), TOutcome::suspect(17));
    // S3 gets S1's Code B as its Code A, reuse allowed.
    program("S3", pagerNumbers("0000000300", 1000008), TOutcome::programmed(), true);

    EXPECT_EQ(serialsOf("S1"), (std::vector<std::string>{"S1 suspect", "S1 programmed"}));
    // The history of an address lists every pager that had it, as Code A or Code B, and S1's rows
    // stay although S3 took the number over.
    EXPECT_EQ(serialsOf("1000008"),
              (std::vector<std::string>{"S3 programmed", "S1 suspect", "S1 programmed"}));
    // An address matches by value, so leading zeros make no difference; blanks around the text are
    // ignored too, as the inventory number below shows.
    EXPECT_EQ(serialsOf("001000008"), serialsOf("1000008"));
    EXPECT_EQ(serialsOf("0000000101"), (std::vector<std::string>{"S2 programmed"}));
    EXPECT_EQ(serialsOf(" 0000000101 "), (std::vector<std::string>{"S2 programmed"}));
    EXPECT_TRUE(serialsOf("S9").empty());
    // An empty match selects the whole history, here the four calls of program().
    EXPECT_EQ(serialsOf("").size(), 4u);
}

TEST_F(QueryTest, HoldersAreEveryHeldNumberWithItsPagerAndState) {
    program("S1", pagerNumbers("0000000100", 1000007, 1000008), TOutcome::programmed());
    program("S2", pagerNumbers("0000000101", 1000009, 1500, true), TOutcome::suspect(17));
    std::vector<THolding> held;
    ASSERT_TRUE(registry->allHoldings(held).ok());
    std::vector<std::string> lines;
    for (const THolding& h : held) {
        lines.push_back(h.key.text() + " " + std::string(fieldLabel(h.field)) + " " + h.serial +
                        " " + std::string(stateName(h.state)) + " " + h.station + " " +
                        registryTimeText(h.time));
    }
    // Addresses come before inventory numbers and each kind is in rising order. The 1500 given for
    // S2 has no line, so there are five and not six. S2's lines are one second later because
    // program() moved the clock.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "address 001000007 Code A S1 programmed BENCH-2 2027-01-02T12:00:00.000Z",
                         "address 001000008 Code B S1 programmed BENCH-2 2027-01-02T12:00:00.000Z",
                         "address 001000009 Code A S2 suspect BENCH-2 2027-01-02T12:00:01.000Z",
                         std::string("inventory 0000000100 inventory S1 programmed BENCH-2 ") +
                             "2027-01-02T12:00:00.000Z",
                         std::string("inventory 0000000101 inventory S2 suspect BENCH-2 ") +
                             "2027-01-02T12:00:01.000Z"}));
}

// A record the history holds already, appended again (a station that sends its records
// twice), is kept once.
TEST_F(QueryTest, ARecordSentTwiceIsStoredOnce) {
    program("S1", pagerNumbers("0000000100", 1000007), TOutcome::programmed());
    std::vector<TRegistryRecord> rows;
    ASSERT_TRUE(registry->history("S1", rows).ok());
    ASSERT_EQ(rows.size(), 1u);
    // The store is written to directly here, so the test has to open and commit the transaction
    // itself.
    TStoreTransaction write(registry->store());
    ASSERT_TRUE(write.begun());
    // Appending an id that is already there reports success and adds nothing, so a station may
    // repeat a send without treating it as an error.
    ASSERT_TRUE(registry->store().appendHistory(rows.front())) << registry->store().failure().cause;
    TRegistryRecord other = rows.front();
    // Only the id decides what counts as the same record: with a new id, otherwise equal contents
    // become a second row.
    other.id = "another-id";
    ASSERT_TRUE(registry->store().appendHistory(other));
    ASSERT_TRUE(write.commit());
    std::vector<TRegistryRecord> after;
    ASSERT_TRUE(registry->history("S1", after).ok());
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[0].id, "another-id"); // the same time: the later row first
    EXPECT_EQ(after[1], rows.front());
}

} // namespace
