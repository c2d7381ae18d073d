// What Program Pager Sequential counts up between two pagers: the inventory number as a
// decimal counter and the addresses through TCapcode, read from and stored into the field
// list.
#include "programmer/codeplug/model/FieldIds.h"
#include "programmer/codeplug/model/TSequentialNumbers.h"

#include "programmer/codeplug/model/TCapcode.h"
#include "tests/programmer/codeplug/CodeplugFixture.h"

#include "tests/support/TParamName.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct InventoryCase {
    const char* name;
    const char* before;
    const char* after;
};

void PrintTo(const InventoryCase& c, std::ostream* os) {
    *os << '"' << c.before << "\" -> \"" << c.after << '"';
}

class NextInventory : public ::testing::TestWithParam<InventoryCase> {};

TEST_P(NextInventory, CountsFromTheLastCharacter) {
    EXPECT_EQ(TSequentialNumbers::nextInventory(GetParam().before), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NextInventory,
    ::testing::Values(InventoryCase{"CarriesTwoPlaces", "0000000199", "0000000200"},
                      InventoryCase{"CarriesOnePlace", "0000000009", "0000000010"},
                      InventoryCase{"CountsFromZero", "0000000000", "0000000001"},
                      // The entered digits and their fill blanks: the blank becomes '0'.
                      InventoryCase{"FillBlankBecomesZero", "12345     ", "12345    0"},
                      InventoryCase{"AllBlanks", "          ", "         0"},
                      // A carry into a letter stops there, turning it into '0'.
                      InventoryCase{"CarryStopsAtALetter", "AB12X99999", "AB12000000"},
                      // Defined here: all nines go round; nothing at all starts at 0.
                      InventoryCase{"AllNinesGoRound", "9999999999", "0000000000"},
                      InventoryCase{"EmptyStartsAtZero", "", "0"}),
    TNamedParam());

// The Address window's fields on an all-zero image, as a window transfer sets them.
class SequentialAdvance : public CodeplugFixture {
protected:
    void address1(uint32_t code, uint16_t frame, uint16_t phase) {
        setText(fieldId::codeA, std::to_string(code));
        setText(fieldId::frameA, std::to_string(frame));
        setWord(fieldId::phase, phase);
    }
    void address1(uint32_t code) {
        address1(code, TCapcode::defaultFrame(code), TCapcode::defaultPhase(code));
    }
    void address2(uint32_t code, uint16_t frame, uint16_t type) {
        setWord(fieldId::secondAddress, 1);
        setText(fieldId::codeB, std::to_string(code));
        setText(fieldId::frameB, std::to_string(frame));
        setWord(fieldId::typeOfCodeB, type);
    }
    uint32_t number(uint16_t id) { return static_cast<uint32_t>(std::stoul(text(id))); }
    void expectA(uint32_t code, uint16_t frame, uint16_t phase) {
        EXPECT_EQ(number(fieldId::codeA), code);
        EXPECT_EQ(number(fieldId::frameA), frame);
        EXPECT_EQ(word(fieldId::phase), phase);
    }
    void expectB(uint32_t code, uint16_t frame) {
        EXPECT_EQ(number(fieldId::codeB), code);
        EXPECT_EQ(number(fieldId::frameB), frame);
    }
    void advance() { TSequentialNumbers::advance(list); }
};

TEST_F(SequentialAdvance, CodeAOnItsDefaultsMovesOnWithThem) {
    setText(fieldId::inventory, "0000000199");
    address1(100);
    address2(5000, 3, 0);
    setWord(fieldId::secondAddress, 0); // Code B is there but not used
    advance();
    EXPECT_EQ(text(fieldId::inventory), "0000000200");
    EXPECT_EQ(text(fieldId::codeA), "0000101");
    expectA(101, TCapcode::defaultFrame(101), TCapcode::defaultPhase(101));
    expectB(5000, 3);

    // Across a frame boundary the defaults follow: 111 is frame 6, 112 frame 7.
    address1(111);
    advance();
    expectA(112, 7, 0);
}

TEST_F(SequentialAdvance, ChosenFrameAndPhaseStay) {
    address1(100, 5, 3);
    advance();
    expectA(101, 5, 3);

    // A phase chosen by hand keeps the frame too, though the frame was the address's own:
    // 111 is frame 6 and phase D; with phase A the next pager gets 112 on frame 6, not 7.
    address1(111, 6, 0);
    advance();
    expectA(112, 6, 0);
}

// Frame B follows an individual Code B only when Frame B and the pager's one Phase both were
// Code B's own: 31 is frame 1 and phase D, 32 frame 2.
TEST_F(SequentialAdvance, FrameBFollowsCodeBOnlyOnCodeBsOwnFrameAndPhase) {
    address1(12); // phase D, frame 0
    address2(31, 1, 0);
    advance();
    expectB(32, 2);

    address1(100); // phase B
    address2(31, 1, 0);
    advance();
    expectB(32, 1);
}

TEST_F(SequentialAdvance, TheShortRangeGoesRoundToOne) {
    address1(TCapcode::shortMaximum);
    advance();
    expectA(1, 0, 0);
}

TEST_F(SequentialAdvance, AnIndividualCodeBThatCodeAReachesJumpsAheadOfIt) {
    address1(100);
    address2(101, TCapcode::defaultFrame(101), 0);
    advance();
    EXPECT_EQ(number(fieldId::codeA), 102u);
    EXPECT_EQ(number(fieldId::codeB), 103u);

    // Code B takes Code A's frame even where its own was another: 79 -> 80 meets Code B 80
    // (frame 9), so Code A goes on to 81 (frame 5) and Code B to 82 with frame 5.
    address1(79);
    address2(80, 9, 0);
    advance();
    expectA(81, 5, 0);
    expectB(82, 5);
}

TEST_F(SequentialAdvance, AnIndividualCodeBElsewhereMovesOnByOne) {
    address1(100);
    address2(200, 40, 0);
    advance();
    expectA(101, TCapcode::defaultFrame(101), TCapcode::defaultPhase(101));
    expectB(201, 40);
}

TEST_F(SequentialAdvance, AGroupCodeBStaysAndGivesCodeAItsPhaseAndFrame) {
    // 103 to 104 moves Code A's own phase on (B to C): the pager must stay on the phase and
    // frame the group is sent on.
    address1(103);
    ASSERT_NE(TCapcode::defaultPhase(103), TCapcode::defaultPhase(104));
    address2(5000, 77, 1);
    advance();
    expectB(5000, 77);
    EXPECT_EQ(word(fieldId::typeOfCodeB), 1);
    expectA(104, 77, TCapcode::defaultPhase(103));
}

// Two long addresses 32768 apart share their first codeword (field 3066). After both move
// on by one they still do; the flag must be computed against the new Code A.
TEST_F(SequentialAdvance, TheSharedCodewordFlagFollowsTheNewAddresses) {
    constexpr uint32_t first = 3000000;
    address1(first);
    address2(first + 32768, 0, 0);
    ASSERT_EQ(word(3066), 1);
    advance();
    EXPECT_EQ(number(fieldId::codeA), first + 1);
    EXPECT_EQ(number(fieldId::codeB), first + 32769);
    EXPECT_EQ(word(3066), 1);
    EXPECT_EQ(word(3067), 1); // both long
    EXPECT_EQ(word(3068), 1);
}

TEST_F(SequentialAdvance, WhatIsAdvancedReachesTheImage) {
    setText(fieldId::inventory, "12345");
    address1(100);
    advance();
    const auto inventory = stored(82, 10);
    EXPECT_EQ(std::string(inventory.begin(), inventory.end()), "12345    0");
    TFieldList again;
    ASSERT_EQ(again.build(&image), TFieldList::stOk);
    EXPECT_EQ(again.find(fieldId::codeA)->text(), "0000101");
}

} // namespace
