/*
 * Pins down which bits of a 256-byte codeplug a merge takes from the desktop and which stay the
 * pager's. A table is a list of byte ranges, each with a mask whose set bits belong to the
 * desktop; it is either built in or read from text lines. applyMask writes the merge into its
 * first buffer, and verifyMask then compares the two buffers under the same masks, so the verify
 * tests merge first to start from a match.
 */
#include "programmer/pager/service/TMaskTable.h"

#include "programmer/port/TransferStatus.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

TEST(TMaskTable, TheBuiltInTableHasTwentyTwoRangesCoveringEveryByteOnce) {
    const TMaskTable table;
    ASSERT_EQ(table.ranges().size(), 22u);
    std::vector<int> covered(256, 0);
    for (const TMaskRange& range : table.ranges()) {
        ASSERT_LE(range.first, range.last);
        ASSERT_LE(range.last, 255);
        for (int i = range.first; i <= range.last; ++i) {
            // Counting hits, rather than ticking bytes off, shows an overlap as 2 and a gap as 0.
            // The asserts above keep the index within the 256 counters.
            ++covered[i];
        }
    }
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(covered[i], 1) << "byte " << i;
    }
}

TEST(TMaskTable, LinesAreReadAsDecimalAndTwoHexDigits) {
    const TMaskTable table;
    struct Expected {
        uint16_t index;
        uint16_t first, last;
        uint8_t mask;
    };
    // The index given to lookup is a byte's position, not a range's number: 95 lies inside 92 to
    // 101, so that whole range comes back.
    for (const Expected& e :
         {Expected{0, 0, 0, 0x00}, Expected{2, 2, 2, 0x7F}, Expected{3, 3, 3, 0xEF},
          Expected{9, 9, 9, 0x33}, Expected{95, 92, 101, 0x00}, Expected{104, 102, 105, 0xFF},
          Expected{200, 106, 255, 0x00}}) {
        const TMaskRange* range = table.lookup(e.index);
        ASSERT_NE(range, nullptr) << e.index;
        EXPECT_EQ(range->first, e.first) << e.index;
        EXPECT_EQ(range->last, e.last) << e.index;
        EXPECT_EQ(range->mask, e.mask) << e.index;
    }
}

TEST(TMaskTable, AnEmptyLineEndsTheList) {
    const std::string_view lines[] = {"0,9,FF", "", "10,255,00"};
    // The list stops at the empty line, so the range from 10 to 255 is never taken in and byte 10
    // has none.
    const TMaskTable table(lines);
    EXPECT_EQ(table.ranges().size(), 1u);
    EXPECT_EQ(table.maskOf(5), 0xFF);
    EXPECT_EQ(table.lookup(10), nullptr);
    EXPECT_EQ(table.maskOf(10), 0x00); // no range: the pager's byte stays
}

TEST(TMaskTable, LookupTakesTheFirstRangeThatHoldsTheByte) {
    // Byte 5 lies in both ranges. The order of the lines decides, so the wider range wins with 0F
    // although the second names the byte exactly.
    const std::string_view lines[] = {"0,9,0F", "5,5,FF", ""};
    const TMaskTable table(lines);
    EXPECT_EQ(table.maskOf(5), 0x0F);
}

namespace {

class TMaskTableMerge : public ::testing::Test {
protected:
    TMaskTable table;
    // With the pager all zeros and the desktop all ones, each merged byte equals its mask unless a
    // test sets it otherwise: byte 9 becomes 0x33.
    TByteBuffer pager{256, 0x00};
    TByteBuffer desktop{256, 0xFF};
};

} // namespace

TEST_F(TMaskTableMerge, Byte9TakesBits0145FromTheDesktop) {
    pager[9] = 0b1010'1010;
    desktop[9] = 0b0101'0101;
    table.applyMask(pager, desktop);
    // 0x33 = bits 0, 1, 4, 5 from the desktop; bits 2, 3, 6, 7 stay the pager's.
    EXPECT_EQ(pager[9], (0b0101'0101 & 0x33) | (0b1010'1010 & ~0x33 & 0xFF));
    // 0x55 & 0x33 is 0x11 and 0xAA & 0xCC is 0x88, together 0x99.
    EXPECT_EQ(pager[9], 0b1001'1001);
}

TEST_F(TMaskTableMerge, ThePagersMarkAndSerialNumberSurvive) {
    pager[0] = ',';
    for (int i = 92; i <= 101; ++i) {
        pager[static_cast<uint16_t>(i)] = static_cast<uint8_t>('0' + i % 10);
    }
    pager[3] = 0x10;   // the pager's own bit 4
    desktop[3] = 0x08; // Out of Range Indicator
    table.applyMask(pager, desktop);
    EXPECT_EQ(pager[0], ',');
    for (int i = 92; i <= 101; ++i) {
        EXPECT_EQ(pager[static_cast<uint16_t>(i)], '0' + i % 10) << i;
    }
    // Mask EF leaves out only bit 4: 0x10 from the pager and 0x08 from the desktop give 0x18.
    EXPECT_EQ(pager[3], 0x18);
    EXPECT_EQ(pager[1], 0xFF);   // all from the desktop
    EXPECT_EQ(pager[200], 0x00); // all the pager's
}

TEST_F(TMaskTableMerge, VerifyComparesOnlyTheMaskedBits) {
    table.applyMask(pager, desktop);
    EXPECT_EQ(table.verifyMask(pager, desktop), 0);
    pager[0] = 0x12;   // mask 00: not compared
    pager[2] |= 0x80;  // bit 7 of byte 2 is the pager's own
    desktop[92] = 'X'; // serial number: not compared
    EXPECT_EQ(table.verifyMask(pager, desktop), 0);
}

TEST_F(TMaskTableMerge, VerifyAnswers15AtTheFirstDifference) {
    table.applyMask(pager, desktop);
    pager[60] = 0xFE; // mask FF
    // Byte 9 goes from 0x33 to 0x32, a bit inside its mask. Two bytes now differ, yet the answer
    // is the single status, with no count or position.
    pager[9] = static_cast<uint8_t>(pager[9] ^ 0x01);
    EXPECT_EQ(table.verifyMask(pager, desktop), transferStatus::notProgrammed);
    EXPECT_EQ(transferStatus::notProgrammed, 15);
}

// Every range held at both of its ends: a bit the desktop owns that differs is 15, a bit the
// pager keeps is never compared.
TEST_F(TMaskTableMerge, VerifyHoldsEveryRangeToItsMask) {
    table.applyMask(pager, desktop);
    ASSERT_EQ(table.verifyMask(pager, desktop), 0);
    struct Range {
        uint16_t first, last;
        // Each is a mask with one bit set, not a bit number. Where first and last are the same
        // byte, two bits of that byte are tried.
        uint8_t firstBit, lastBit; // flipped in the first and in the last byte
        uint16_t status;
    };
    constexpr uint16_t bad = transferStatus::notProgrammed;
    const Range ranges[] = {
        // The desktop's bits.
        {1, 1, 0x01, 0x80, bad},
        {2, 2, 0x01, 0x40, bad},
        {3, 3, 0x01, 0x80, bad},
        {4, 6, 0x01, 0x80, bad},
        {9, 9, 0x01, 0x20, bad},
        {11, 12, 0x01, 0x80, bad},
        {14, 18, 0x01, 0x80, bad},
        {20, 20, 0x01, 0x80, bad},
        {27, 29, 0x01, 0x80, bad},
        {36, 52, 0x01, 0x80, bad},
        {60, 91, 0x01, 0x80, bad},
        {102, 105, 0x01, 0x80, bad},
        // The pager's own: whole bytes, and the other bits of bytes 2, 3 and 9.
        {0, 0, 0x01, 0x80, 0},
        {2, 2, 0x80, 0x80, 0},
        {3, 3, 0x10, 0x10, 0},
        {7, 8, 0x01, 0x80, 0},
        {9, 9, 0x04, 0x80, 0},
        {10, 10, 0x01, 0x80, 0},
        {13, 13, 0x01, 0x80, 0},
        {19, 19, 0x01, 0x80, 0},
        {21, 26, 0x01, 0x80, 0},
        {30, 35, 0x01, 0x80, 0},
        {53, 59, 0x01, 0x80, 0},
        {92, 101, 0x01, 0x80, 0},
        {106, 255, 0x01, 0x80, 0},
    };
    for (const Range& r : ranges) {
        for (const auto& [byte, bit] :
             {std::pair(r.first, r.firstBit), std::pair(r.last, r.lastBit)}) {
            // Each flip starts from a fresh copy of the merged image, so it is the only change. In
            // byte 9, flipping 0x20 turns 0x33 into 0x13 and is reported, while flipping 0x04
            // gives 0x37 and passes.
            TByteBuffer image = pager;
            image[byte] = static_cast<uint8_t>(image[byte] ^ bit);
            EXPECT_EQ(table.verifyMask(image, desktop), r.status)
                << "byte " << byte << ", bit " << std::hex << int(bit);
        }
    }
}
