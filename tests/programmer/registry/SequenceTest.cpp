/*
 * Runs claimInSequence on codeplug images and compares the grants with sequence(), which counts on
 * from the same start without a registry. A grant moves the image to the step it was given,
 * settling as programmed keeps the numbers held, and advance() then counts the image on. Two
 * images from one start therefore meet each other's held numbers and pass over them; steps says
 * how many were passed.
 */
#include "tests/programmer/registry/RegistryFixture.h"
#include "tests/programmer/registry/RegistryImage.h"

namespace {

const TImageNumbers withCodeB{"0000000100", 1000007, true, 1000008, false};

class SequenceTest : public RegistryFixture {
protected:
    // One pager of a nest's run: claimed in sequence and programmed, then counted up.
    TPagerNumbers programNext(TByteBuffer& image, const std::string& serial, int expectSteps) {
        const TClaimResult claim = registry->claimInSequence(serial, image);
        EXPECT_TRUE(claim.granted()) << claim.status.cause;
        EXPECT_EQ(claim.steps, expectSteps);
        // The image was moved to the granted step, so advance() below counts on from there and not
        // from where the run stood before.
        EXPECT_EQ(claim.claim.numbers, numbersIn(image));
        EXPECT_TRUE(registry->settle(claim.claim, TOutcome::programmed(), {}).ok());
        const TPagerNumbers got = claim.claim.numbers;
        advance(image);
        return got;
    }
};

TEST_F(SequenceTest, ARunWithNothingInItsWayGivesTheNumbersOfTheSequence) {
    const auto expected = sequence(withCodeB, 6);
    TByteBuffer image = codeplugImage(withCodeB);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE("pager " + std::to_string(i));
        EXPECT_EQ(programNext(image, "P" + std::to_string(i), 0), expected[i]);
    }
    // Code A and Code B step over each other: 1000007/1000008, then 1000009/1000010.
    EXPECT_EQ(expected[1].codeA, 1000009u);
    EXPECT_EQ(expected[1].codeB, 1000010u);
}

// Two nests started from one archive take turns over one sequence: no gap, no duplicate.
TEST_F(SequenceTest, TwoRunsFromOneArchiveInterleave) {
    const auto expected = sequence(withCodeB, 6);
    TByteBuffer first = codeplugImage(withCodeB);
    TByteBuffer second = codeplugImage(withCodeB);
    EXPECT_EQ(programNext(first, "A0", 0), expected[0]);
    EXPECT_EQ(programNext(second, "B0", 1), expected[1]);
    EXPECT_EQ(programNext(first, "A1", 1), expected[2]);
    EXPECT_EQ(programNext(second, "B1", 1), expected[3]);
    EXPECT_EQ(programNext(second, "B2", 0), expected[4]);
    // After A1 the first image stands at step 3; B1 and B2 hold steps 3 and 4, so it passes two
    // and gets step 5.
    EXPECT_EQ(programNext(first, "A2", 2), expected[5]);
}

TEST_F(SequenceTest, NumbersAFailedPagerLeftAreTheNextPagers) {
    TByteBuffer image = codeplugImage(withCodeB);
    const TClaimResult claim = registry->claimInSequence("A0", image);
    ASSERT_TRUE(claim.granted());
    ASSERT_TRUE(registry->settle(claim.claim, TOutcome::failedBeforeSend(3), {}).ok());
    // A failed pager does not move the numbers on: the next pager takes the same ones.
    EXPECT_EQ(programNext(image, "A1", 0), sequence(withCodeB, 1)[0]);
}

TEST_F(SequenceTest, AGroupCodeBStaysWhileCodeAMovesOn) {
    const TImageNumbers group{"0000000100", 1000007, true, 1500, true};
    TByteBuffer first = codeplugImage(group);
    TByteBuffer second = codeplugImage(group);
    const TPagerNumbers a = programNext(first, "A0", 0);
    // Granted although the first pager already has 1500: a group Code B does not block the claim,
    // and the one step is for the inventory number and Code A.
    const TPagerNumbers b = programNext(second, "B0", 1);
    EXPECT_EQ(a.codeB, 1500u);
    EXPECT_EQ(b.codeB, 1500u);
    EXPECT_NE(a.codeA, b.codeA);
}

TEST_F(SequenceTest, ASequenceThatFindsNoFreeStepGivesUp) {
    TByteBuffer taken = codeplugImage(withCodeB);
    for (int i = 0; i < 3; ++i) {
        programNext(taken, "A" + std::to_string(i), 0);
    }
    TByteBuffer image = codeplugImage(withCodeB);
    // Steps 0, 1 and 2 are held. A limit of 2 lets the claim try step 0 and move on twice, so it
    // ends at step 2, and the image stays there instead of going back.
    const TClaimResult claim = registry->claimInSequence("B0", image, 2);
    EXPECT_EQ(claim.outcome, TClaimOutcome::held);
    EXPECT_EQ(claim.steps, 2);
    EXPECT_EQ(numbersIn(image), sequence(withCodeB, 3)[2]);
}

} // namespace
