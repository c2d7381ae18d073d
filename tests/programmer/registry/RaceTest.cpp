#include "programmer/codeplug/model/TSequentialNumbers.h"
#include "tests/programmer/registry/RegistryFixture.h"
#include "tests/programmer/registry/RegistryImage.h"
#include "tests/programmer/registry/TForwardingStore.h"

// Two stations that race: the second one's check found the numbers free because the first
// had not committed yet. The store's unique key must refuse its insert, and the rules try
// again and see the first station's numbers. On PostgreSQL (READ COMMITTED) that is what two
// stations at the same instant meet; here a store whose next check finds nothing stands for
// the race, so that it runs on either store.
namespace {

class TRacingStore final : public TForwardingStore {
public:
    using TForwardingStore::TForwardingStore;

    int staleChecks = 0;    // checks still to come that find nothing
    int refusedInserts = 0; // inserts the unique key refused

    bool holdings(const std::vector<TNumberKey>& keys, std::vector<THolding>& out) override {
        if (staleChecks > 0) {
            --staleChecks;
            out.clear();
            return true;
        }
        return TForwardingStore::holdings(keys, out);
    }
    bool insertHolding(const THolding& holding) override {
        const bool stored = TForwardingStore::insertHolding(holding);
        if (!stored && failure().fault == TRegistryFault::taken) {
            ++refusedInserts;
        }
        return stored;
    }
};

class RaceTest : public RegistryFixture {
protected:
    TRacingStore* racing = nullptr;
    std::unique_ptr<TRegistry> second; // the station that races, on a connection of its own

    void SetUp() override {
        RegistryFixture::SetUp();
        TRegistryStatus status;
        auto store = where->open(std::chrono::seconds(10), status);
        ASSERT_NE(store, nullptr) << status.cause;
        auto racingStore = std::make_unique<TRacingStore>(std::move(store));
        racing = racingStore.get();
        second = openOn(std::move(racingStore));
    }

    void programmed(const std::string& serial, const TPagerNumbers& numbers) {
        const TClaimResult claim = registry->claim(serial, numbers, false);
        ASSERT_TRUE(claim.granted()) << claim.status.cause;
        ASSERT_TRUE(registry->settle(claim.claim, TOutcome::programmed(), {}).ok());
    }
};

TEST_F(RaceTest, AClaimWhoseCheckRacedFindsTheNumbersHeld) {
    programmed("S1", pagerNumbers("0000000100", 1000007, 1000008));
    const auto before = picture();
    racing->staleChecks = 1;
    const TClaimResult claim = second->claim("S2", pagerNumbers("0000000100", 1000007), false);
    EXPECT_EQ(racing->staleChecks, 0);
    EXPECT_EQ(racing->refusedInserts, 1);
    ASSERT_EQ(claim.outcome, TClaimOutcome::held) << claim.status.cause;
    EXPECT_EQ(claim.conflicts.size(), 2u);
    EXPECT_EQ(picture(), before);
}

TEST_F(RaceTest, ASequenceWhoseCheckRacedStepsOn) {
    const TImageNumbers start{"0000000100", 1000007, true, 1000008, false};
    TByteBuffer first = codeplugImage(start);
    const TClaimResult won = registry->claimInSequence("A0", first);
    ASSERT_TRUE(won.granted()) << won.status.cause;
    ASSERT_TRUE(registry->settle(won.claim, TOutcome::programmed(), {}).ok());

    TByteBuffer image = codeplugImage(start);
    racing->staleChecks = 1;
    const TClaimResult next = second->claimInSequence("B0", image);
    ASSERT_TRUE(next.granted()) << next.status.cause;
    EXPECT_EQ(racing->refusedInserts, 1);
    EXPECT_EQ(next.steps, 1);
    EXPECT_EQ(next.claim.numbers.inventory, "0000000101");
    EXPECT_EQ(next.claim.numbers.codeA, 1000009u);
    EXPECT_EQ(next.claim.numbers.codeB, 1000010u);
}

// A settle gives the pager its numbers whatever happened to them meanwhile: here they were
// released and claimed by another pager, and the settle's first look missed that.
TEST_F(RaceTest, ASettleWhoseCheckRacedStillGivesThePagerItsNumbers) {
    const TPagerNumbers numbers = pagerNumbers("0000000100", 1000007);
    const TClaimResult mine = second->claim("S1", numbers, false);
    ASSERT_TRUE(mine.granted()) << mine.status.cause;
    std::vector<THolding> released;
    ASSERT_TRUE(registry->release(TNumberKey::address(1000007), released).ok());
    ASSERT_TRUE(registry->claim("S2", numbers, false).granted());
    racing->staleChecks = 1;
    const TRegistryStatus settled = second->settle(mine.claim, TOutcome::programmed(), {});
    ASSERT_TRUE(settled.ok()) << settled.cause;
    EXPECT_EQ(racing->refusedInserts, 1);
    EXPECT_EQ(picture(),
              (std::vector<std::string>{"address 001000007 codeA S1 programmed",
                                        "inventory 0000000100 inventory S1 programmed"}));
}

} // namespace
