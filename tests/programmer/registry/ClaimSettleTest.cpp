/*
 * Plays scripted sequences of claim, settle and release against the registry and compares the
 * numbers it then holds, and its history, with expected text. One parameterized test runs the
 * steps of a case in order, keeping the claim granted to a serial so that a later settle can hand
 * it back. The separate tests at the end cover what a conflict reports, the lookup that changes
 * nothing, the release of an unheld number and a claim without a serial.
 */
#include "tests/programmer/registry/RegistryFixture.h"

#include <map>

namespace {

// The pagers' numbers of the cases, by letter.
TPagerNumbers numbersOf(char which) {
    switch (which) {
    case '1':
        return pagerNumbers("0000000100", 1000007, 1000008);
    case '2':
        return pagerNumbers("0000000101", 1000009, 1000010);
    // Shares the inventory number and Code B with 1, so only Code A moves. When S1 holds 1 and a
    // claim of these fails before sending, 1000020 must go and 1000007 must still be there.
    case 'a': // 1 with another Code A
        return pagerNumbers("0000000100", 1000020, 1000008);
    case 'x': // Code A is 1's Code B
        return pagerNumbers("0000000200", 1000008);
    case 'g': // a group Code B
        return pagerNumbers("0000000300", 2000, 1500, true);
    // Inventory number and Code A differ from g, so Code B 1500 is the only number the two share.
    // Both claims can be granted only because a group Code B is not held.
    case 'h': // the same group
        return pagerNumbers("0000000301", 2001, 1500, true);
    // A claim of these holds two numbers instead of three: the address once, as Code A, and the
    // inventory number.
    case 's': // Code B equal to Code A
        return pagerNumbers("0000000400", 3000, 3000);
    default:
        return {};
    }
}

enum class Op { claim, settle, release };

// One action of a case. Which fields count depends on op: a claim reads serial, numbers, reuse and
// expect; a settle reads serial and outcome; a release reads address alone. The helper functions
// below fill the others with neutral values.
struct Step {
    Op op;
    std::string serial;
    char numbers = 0;
    bool reuse = false;
    TClaimOutcome expect = TClaimOutcome::granted;
    TOutcome outcome{};
    std::string address; // release
};

Step claim(std::string serial, char numbers) {
    return {Op::claim, std::move(serial), numbers, false, TClaimOutcome::granted, {}, ""};
}
// A claim without reuse that must be turned down as held. It leaves no claim behind, so no settle
// for it may follow.
Step refused(std::string serial, char numbers) {
    return {Op::claim, std::move(serial), numbers, false, TClaimOutcome::held, {}, ""};
}
// Like claim, but allowed to take numbers from another serial. The history row of its settle then
// lists each number taken, with the former holder and state.
Step reuse(std::string serial, char numbers) {
    return {Op::claim, std::move(serial), numbers, true, TClaimOutcome::granted, {}, ""};
}
// Ends the last claim granted to this serial. Programmed makes the new numbers programmed and
// frees the serial's earlier ones; a failure or interruption before sending undoes the claim and
// restores what was held before, also to another serial after a reuse; suspect keeps the new
// numbers as suspect and leaves the older ones held.
Step settle(std::string serial, TOutcome outcome) {
    return {Op::settle, std::move(serial), 0, false, TClaimOutcome::granted, outcome, ""};
}
// Names one address and no serial: the registry finds the holder and the programming from the
// number.
Step release(std::string address) {
    return {Op::release, "", 0, false, TClaimOutcome::granted, {}, std::move(address)};
}
const TOutcome programmed = TOutcome::programmed();

struct Case {
    std::string name;
    std::vector<Step> steps;
    std::vector<std::string> picture; // allHoldings afterwards
    std::vector<std::string> history; // "SERIAL RESULT STATUS [reused]", newest first
};

// Beginnings of the expected rows for the numbers of 1 held by S1: kind, number, field, serial. A
// case appends the state, so a07 + "claimed" reads "address 001000007 codeA S1 claimed". Addresses
// are padded to nine digits, which is why 1000007 has two leading zeros.
const std::string inv100 = "inventory 0000000100 inventory S1 ";
const std::string a07 = "address 001000007 codeA S1 ";
const std::string b08 = "address 001000008 codeB S1 ";

// Both lists are compared whole and in order: addresses come before inventory numbers, each kind
// ascending, whatever the order of the claims. To trace one,
// ReprogrammedWithOtherNumbersGivesTheOldOnesFree has S1 programmed with 1 and then with 2; the
// second settle frees 1000007, 1000008 and 0000000100, so S2 can claim them without reuse. They
// show as claimed since S2 never settles, and the history has two rows, both of S1, because a
// claim alone writes none.
const Case cases[] = {
    {"ClaimHoldsFreeNumbers",
     {claim("S1", '1')},
     {a07 + "claimed", b08 + "claimed", inv100 + "claimed"},
     {}},
    {"ProgrammedMakesThemProgrammed",
     {claim("S1", '1'), settle("S1", programmed)},
     {a07 + "programmed", b08 + "programmed", inv100 + "programmed"},
     {"S1 programmed 0"}},
    {"NumbersOfAnotherSerialAreRefused",
     {claim("S1", '1'), settle("S1", programmed), refused("S2", '1')},
     {a07 + "programmed", b08 + "programmed", inv100 + "programmed"},
     {"S1 programmed 0"}},
    {"CodeBOfOnePagerIsCodeAOfAnother",
     {claim("S1", '1'), settle("S1", programmed), refused("S2", 'x')},
     {a07 + "programmed", b08 + "programmed", inv100 + "programmed"},
     {"S1 programmed 0"}},
    {"AGroupCodeBIsNeverHeld",
     {claim("S1", 'g'), settle("S1", programmed), claim("S2", 'h'), settle("S2", programmed)},
     {"address 000002000 codeA S1 programmed", "address 000002001 codeA S2 programmed",
      "inventory 0000000300 inventory S1 programmed",
      "inventory 0000000301 inventory S2 programmed"},
     {"S2 programmed 0", "S1 programmed 0"}},
    {"CodeBEqualToCodeAIsOneAddress",
     {claim("S1", 's')},
     {"address 000003000 codeA S1 claimed", "inventory 0000000400 inventory S1 claimed"},
     {}},
    {"TheSameSerialKeepsItsNumbers",
     {claim("S1", '1'), settle("S1", programmed), claim("S1", '1'), settle("S1", programmed)},
     {a07 + "programmed", b08 + "programmed", inv100 + "programmed"},
     {"S1 programmed 0", "S1 programmed 0"}},
    {"ReprogrammedWithOtherNumbersGivesTheOldOnesFree",
     {claim("S1", '1'), settle("S1", programmed), claim("S1", '2'), settle("S1", programmed),
      claim("S2", '1')},
     {"address 001000007 codeA S2 claimed", "address 001000008 codeB S2 claimed",
      "address 001000009 codeA S1 programmed", "address 001000010 codeB S1 programmed",
      "inventory 0000000100 inventory S2 claimed", "inventory 0000000101 inventory S1 programmed"},
     {"S1 programmed 0", "S1 programmed 0"}},
    {"AFailureBeforeSendReleasesTheClaim",
     {claim("S1", '1'), settle("S1", TOutcome::failedBeforeSend(2)), claim("S2", '1')},
     {"address 001000007 codeA S2 claimed", "address 001000008 codeB S2 claimed",
      "inventory 0000000100 inventory S2 claimed"},
     {"S1 failed 2"}},
    {"AFailureBeforeSendKeepsWhatThePagerHeldBefore",
     {claim("S1", '1'), settle("S1", programmed), claim("S1", 'a'),
      settle("S1", TOutcome::failedBeforeSend(16))},
     {a07 + "programmed", b08 + "programmed", inv100 + "programmed"},
     {"S1 failed 16", "S1 programmed 0"}},
    {"AnInterruptionBeforeSendReleasesTheClaimAsInterrupted",
     {claim("S1", '1'), settle("S1", TOutcome::interrupted(20)), claim("S2", '1')},
     {"address 001000007 codeA S2 claimed", "address 001000008 codeB S2 claimed",
      "inventory 0000000100 inventory S2 claimed"},
     {"S1 interrupted 20"}},
    {"AnInterruptedReuseGivesTheNumbersBack",
     {claim("S1", '1'), settle("S1", programmed), reuse("S2", '1'),
      settle("S2", TOutcome::interrupted(20))},
     {a07 + "programmed", b08 + "programmed", inv100 + "programmed"},
     {"S2 interrupted 20 [inventory 0000000100 from S1 (programmed); address 001000007 from S1 "
      "(programmed); address 001000008 from S1 (programmed)]",
      "S1 programmed 0"}},
    {"ASuspectPagerKeepsItsNumbers",
     {claim("S1", '1'), settle("S1", TOutcome::suspect(17)), refused("S2", '1')},
     {a07 + "suspect", b08 + "suspect", inv100 + "suspect"},
     {"S1 suspect 17"}},
    {"ASuspectPagerKeepsItsOlderNumbersToo",
     {claim("S1", '1'), settle("S1", programmed), claim("S1", '2'),
      settle("S1", TOutcome::suspect(17))},
     {a07 + "programmed", b08 + "programmed", "address 001000009 codeA S1 suspect",
      "address 001000010 codeB S1 suspect", inv100 + "programmed",
      "inventory 0000000101 inventory S1 suspect"},
     {"S1 suspect 17", "S1 programmed 0"}},
    {"ProgrammingASuspectPagerAgainClearsIt",
     {claim("S1", '1'), settle("S1", TOutcome::suspect(8)), claim("S1", '1'),
      settle("S1", programmed)},
     {a07 + "programmed", b08 + "programmed", inv100 + "programmed"},
     {"S1 programmed 0", "S1 suspect 8"}},
    {"ReusePassesTheNumbersAndIsRecorded",
     {claim("S1", '1'), settle("S1", programmed), reuse("S2", '1'), settle("S2", programmed)},
     {"address 001000007 codeA S2 programmed", "address 001000008 codeB S2 programmed",
      "inventory 0000000100 inventory S2 programmed"},
     {"S2 programmed 0 [inventory 0000000100 from S1 (programmed); address 001000007 from S1 "
      "(programmed); address 001000008 from S1 (programmed)]",
      "S1 programmed 0"}},
    {"AFailedReuseGivesTheNumbersBack",
     {claim("S1", '1'), settle("S1", programmed), reuse("S2", '1'),
      settle("S2", TOutcome::failedBeforeSend(5))},
     {a07 + "programmed", b08 + "programmed", inv100 + "programmed"},
     {"S2 failed 5 [inventory 0000000100 from S1 (programmed); address 001000007 from S1 "
      "(programmed); address 001000008 from S1 (programmed)]",
      "S1 programmed 0"}},
    {"ReleaseGivesTheProgrammingsNumbersFree",
     {claim("S1", '1'), settle("S1", TOutcome::suspect(17)), release("001000007"),
      claim("S2", '1')},
     {"address 001000007 codeA S2 claimed", "address 001000008 codeB S2 claimed",
      "inventory 0000000100 inventory S2 claimed"},
     {"S1 released 0", "S1 suspect 17"}},
    {"ReleaseLeavesTheNumbersOfAnotherProgramming",
     {claim("S1", '1'), settle("S1", programmed), claim("S1", '2'),
      settle("S1", TOutcome::suspect(17)), release("001000010")},
     {a07 + "programmed", b08 + "programmed", inv100 + "programmed"},
     {"S1 released 0", "S1 suspect 17", "S1 programmed 0"}},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Case.
// Failures then show the name instead of a dump of the object's bytes.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

// GoogleTest builds a new fixture object for each case, and the parameter interface adds GetParam
// to it.
class ClaimSettleTest : public RegistryFixture, public ::testing::WithParamInterface<Case> {};

TEST_P(ClaimSettleTest, LeavesTheHeldNumbersAndTheHistory) {
    // The latest granted claim of each serial. A second claim by the same serial replaces the
    // first, so a settle always ends the newer one.
    std::map<std::string, TClaim> granted;
    int line = 0;
    for (const Step& step : GetParam().steps) {
        SCOPED_TRACE("step " + std::to_string(++line));
        if (step.op == Op::claim) {
            const TClaimResult result =
                registry->claim(step.serial, numbersOf(step.numbers), step.reuse);
            // Stops the case at the first wrong answer, since the steps after it build on this
            // one.
            ASSERT_EQ(result.outcome, step.expect) << result.status.cause;
            if (result.granted()) {
                granted[step.serial] = result.claim;
            }
        } else if (step.op == Op::settle) {
            // Without this check the lookup below would insert a default claim for a serial that
            // was never granted one, and settle would be handed that.
            ASSERT_TRUE(granted.count(step.serial));
            const TRegistryStatus status =
                registry->settle(granted[step.serial], step.outcome, TProgrammingFacts{});
            ASSERT_TRUE(status.ok()) << status.cause;
        } else {
            // Releasing one address frees the other numbers of the same programming too: 001000007
            // also frees 001000008 and 0000000100. Numbers the pager holds from a different
            // programming stay, as after the release of 001000010.
            std::vector<THolding> released;
            const TRegistryStatus status = registry->release(
                TNumberKey::address(*TNumberKey::parseAddress(step.address)), released);
            ASSERT_TRUE(status.ok()) << status.cause;
            EXPECT_FALSE(released.empty());
        }
    }
    EXPECT_EQ(picture(), GetParam().picture);
    std::vector<TRegistryRecord> rows;
    ASSERT_TRUE(registry->history("", rows).ok());
    std::vector<std::string> history;
    for (const TRegistryRecord& r : rows) {
        // Rebuilds the text form used in the table, such as "S1 failed 2"; the brackets appear
        // only if numbers were taken from another pager.
        history.push_back(r.serial + " " + std::string(resultName(r.result)) + " " +
                          std::to_string(r.status) +
                          (r.reused.empty() ? "" : " [" + r.reused + "]"));
    }
    EXPECT_EQ(history, GetParam().history);
}

// The case names become part of the test names, so they must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Cases, ClaimSettleTest, ::testing::ValuesIn(cases),
                         [](const auto& info) { return info.param.name; });

// A refused claim names every holder: the number, where this pager has it, the serial
// number, the station, the time and the state.
TEST_F(RegistryFixture, AConflictNamesEachHolder) {
    const TClaimResult first = registry->claim("4711000815", numbersOf('1'), false);
    ASSERT_TRUE(first.granted());
    ASSERT_TRUE(registry->settle(first.claim, TOutcome::programmed(), {}).ok());
    const TClaimResult second = registry->claim("4711000816", numbersOf('x'), false);
    ASSERT_EQ(second.outcome, TClaimOutcome::held);
    // The two pagers meet in 1000008 alone, as the inventory numbers differ, so there is exactly
    // one conflict.
    ASSERT_EQ(second.conflicts.size(), 1u);
    const TConflict& conflict = second.conflicts.front();
    // The conflict's own field says where the asking pager wanted the number, the holder's field
    // where the other pager has it. Here they differ, because addresses clash across Code A and
    // Code B.
    EXPECT_EQ(conflict.field, TNumberField::codeA);
    EXPECT_EQ(conflict.holder.field, TNumberField::codeB);
    EXPECT_EQ(conflict.holder.key, TNumberKey::address(1000008));
    EXPECT_EQ(conflict.holder.serial, "4711000815");
    EXPECT_EQ(conflict.holder.station, "BENCH-2");
    EXPECT_EQ(conflict.holder.state, THoldState::programmed);
    EXPECT_EQ(conflict.holder.time, now);
    EXPECT_EQ(conflict.description(),
              "Code A 001000008 is already in pager 4711000815, programmed 2027-01-02 at station "
              "BENCH-2");
}

// Asking before a programming (the box of Program Pager Single) changes nothing.
TEST_F(RegistryFixture, HeldByOthersOnlyLooks) {
    const TClaimResult first = registry->claim("4711000815", numbersOf('1'), false);
    ASSERT_TRUE(first.granted());
    const auto before = picture();
    std::vector<TConflict> conflicts;
    ASSERT_TRUE(registry->heldByOthers("4711000816", numbersOf('1'), conflicts).ok());
    // One conflict for each number of 1: the inventory number, Code A and Code B.
    EXPECT_EQ(conflicts.size(), 3u);
    // The holder itself is not another pager, so it sees no conflict. The same vector is passed
    // again on purpose: its three earlier entries must be gone afterwards.
    ASSERT_TRUE(registry->heldByOthers("4711000815", numbersOf('1'), conflicts).ok());
    EXPECT_TRUE(conflicts.empty());
    EXPECT_EQ(picture(), before);
}

TEST_F(RegistryFixture, ReleaseOfANumberNoOneHolds) {
    std::vector<THolding> released;
    const TRegistryStatus status = registry->release(TNumberKey::address(1000007), released);
    // Releasing a free number is reported as a fault of its own, and the empty history below shows
    // that the attempt leaves no row.
    EXPECT_EQ(status.fault, TRegistryFault::notHeld);
    EXPECT_EQ(status.cause, "no pager holds address 001000007");
    std::vector<TRegistryRecord> rows;
    ASSERT_TRUE(registry->history("", rows).ok());
    EXPECT_TRUE(rows.empty());
}

TEST_F(RegistryFixture, AClaimNeedsASerialNumber) {
    const TClaimResult result = registry->claim("", numbersOf('1'), false);
    // The outcome is failed and not held, since no other pager is in the way; nothing may be
    // claimed on the way to that answer.
    EXPECT_EQ(result.outcome, TClaimOutcome::failed);
    EXPECT_TRUE(picture().empty());
}

} // namespace
