#include "programmer/codeplug/model/CodeplugTables.h"
#include "programmer/codeplug/model/TAddressField.h"
#include "programmer/codeplug/model/TByteBuffer.h"
#include "programmer/codeplug/model/TFieldList.h"
#include "programmer/codeplug/model/TMinuteChoiceField.h"
#include "programmer/codeplug/model/TOneBasedNumberField.h"
#include "programmer/codeplug/model/TTextField.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {
// Holds only the five numbers that every line begins with; whatever a kind adds after them is not
// read here.
struct Line {
    int id, kind, byte, bit, width;
};
// The table read with sscanf, independently of the model's own splitter.
std::vector<Line> tableLines() {
    std::vector<Line> lines;
    for (const char* const* p = codeplugFieldMap; **p; ++p) {
        Line l{};
        // Fewer than five numbers is reported with the line's text, but the row is still added so
        // that later rows keep their index.
        EXPECT_EQ(std::sscanf(*p, "%d,%d,%d,%d,%d", &l.id, &l.kind, &l.byte, &l.bit, &l.width), 5)
            << *p;
        lines.push_back(l);
    }
    return lines;
}
} // namespace

TEST(FieldMap, HasItsNinetyEightLinesHeadFirst) {
    const auto lines = tableLines();
    ASSERT_EQ(lines.size(), 98u);
    EXPECT_STREQ(codeplugFieldMap[0], "0,0,0,0,8");
    EXPECT_STREQ(codeplugFieldMap[97], "3044,5,102,0,32");
    // The blank after the last comma is data: it is the fill character that field 3043 must
    // report.
    EXPECT_STREQ(codeplugFieldMap[95], "3043,4,82,0,80, ");
    // The entry after the last line is the empty string that ends the table.
    EXPECT_STREQ(codeplugFieldMap[98], "");
}

// Counts the owners of each bit, so an overlap shows up as 2 and a gap as 0, each reported with
// its byte and bit.
TEST(FieldMap, CoversEveryBitOfTheOptionBytesOnceExceptByteNineBitZero) {
    std::vector<int> owners(106 * 8, 0);
    for (const Line& l : tableLines()) {
        // Single-bit kinds count as one bit, whatever their width column holds.
        const int width = (l.kind == 1 || l.kind == 16) ? 1 : l.width;
        for (int k = 0; k < width; ++k) {
            const int a = 8 * l.byte + l.bit + k;
            // Has to stop the test before the increment, since a larger number would index past
            // the end of the counts.
            ASSERT_LT(a, 106 * 8) << l.id;
            ++owners[a];
        }
    }
    for (int a = 0; a < 106 * 8; ++a) {
        EXPECT_EQ(owners[a], a == 9 * 8 ? 0 : 1) << "byte " << a / 8 << " bit " << a % 8;
    }
}

TEST(FieldMap, BuildsOneDescriptorPerLineOfItsKind) {
    TFieldList list;
    ASSERT_EQ(list.build(), TFieldList::stOk);
    const auto lines = tableLines();
    ASSERT_EQ(list.size(), lines.size());
    std::set<int> ids;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(list[i].kind(), lines[i].kind) << codeplugFieldMap[i];
        EXPECT_EQ(list[i].id(), lines[i].id);
        EXPECT_EQ(list[i].byte(), lines[i].byte);
        // Id 0 marks reserved lines and may repeat; any other id must be unique and lead back to
        // the descriptor at the same index.
        if (lines[i].id != 0) {
            EXPECT_TRUE(ids.insert(lines[i].id).second) << "duplicate " << lines[i].id;
            EXPECT_EQ(list.find(static_cast<uint16_t>(lines[i].id)), &list[i]);
        }
    }
    // Reserved lines are in the list but cannot be looked up by id.
    EXPECT_EQ(list.find(0), nullptr);
    EXPECT_EQ(list.find(3024), nullptr); // the second Time Format item moves no data
    EXPECT_EQ(list.find(3071), nullptr);
}

TEST(FieldMap, ReadsTheExtrasOfEachKind) {
    TFieldList list;
    ASSERT_EQ(list.build(), TFieldList::stOk);
    // The cast gives null for another class, so this checks the descriptor's type as well as its
    // numbers.
    auto* codeA = dynamic_cast<TAddressField*>(list.find(3053));
    ASSERT_NE(codeA, nullptr);
    EXPECT_EQ(codeA->minimum(), 1u);
    EXPECT_EQ(codeA->maximum(), 2009087u);
    // An address field keeps a second pair of limits for its long range, which begins above the
    // short one and leaves a gap from 2009088 to 2101248.
    EXPECT_EQ(codeA->longMinimum(), 2101249u);
    EXPECT_EQ(codeA->longMaximum(), 999999999u);
    auto* timeout = dynamic_cast<TNumberField*>(list.find(3063));
    ASSERT_NE(timeout, nullptr);
    EXPECT_EQ(timeout->minimum(), 6u);
    EXPECT_EQ(timeout->maximum(), 60u);
    EXPECT_EQ(dynamic_cast<TTextField*>(list.find(3043))->fill(), ' ');
    EXPECT_EQ(dynamic_cast<TTextField*>(list.find(3065))->fill(), '0');
    EXPECT_EQ(dynamic_cast<TTextField*>(list.find(3015))->fill(), '\0');
}

// Dependents keep the order of their link line, and an index equal to the count gives null rather
// than an error.
TEST(FieldMap, LinkLinesGiveTheDependentsInOrder) {
    TFieldList list;
    ASSERT_EQ(list.build(), TFieldList::stOk);
    const TFieldDescriptor* codeB = list.find(3058);
    ASSERT_EQ(codeB->dependentCount(), 3u);
    EXPECT_EQ(codeB->dependent(0), list.find(3068));
    EXPECT_EQ(codeB->dependent(1), list.find(3053));
    EXPECT_EQ(codeB->dependent(2), list.find(3066));
    EXPECT_EQ(codeB->dependent(3), nullptr);
    EXPECT_EQ(list.find(3053)->dependent(0), list.find(3067));
    EXPECT_EQ(list.find(3044)->dependent(0), list.find(3069));
    EXPECT_EQ(list.find(3044)->dependent(1), list.find(3070));
    EXPECT_EQ(list.find(3070)->dependent(0), list.find(3069));
    EXPECT_EQ(list.find(3005)->dependentCount(), 0u);
}

// Uses a map of its own because the real one has no line of either kind. Both fields take their
// start values from the image given to build.
TEST(FieldMap, UnusedKindsSixAndEightWork) {
    const char* const map[] = {"0,0,0,0,8", "4000,6,1,0,8", "4001,8,2,0,8,1,16", ""};
    const char* const links[] = {""};
    TByteBuffer image(256, 0);
    image[1] = 130;
    image[2] = 4;
    TFieldList list;
    ASSERT_EQ(list.build(map, links, &image), TFieldList::stOk);
    ASSERT_NE(dynamic_cast<TMinuteChoiceField*>(list.find(4000)), nullptr);
    ASSERT_NE(dynamic_cast<TOneBasedNumberField*>(list.find(4001)), nullptr);
    EXPECT_EQ(list.find(4000)->word(), 2); // 130 / 60
    // Item 3 is stored as 3 * 60, which is the 180 expected in byte 1 at the end.
    list.find(4000)->setWord(3);
    // The byte holds one less than the number shown, so the stored 4 reads as 5.
    EXPECT_EQ(list.find(4001)->text(), "5");
    list.find(4001)->setText("16");
    EXPECT_FALSE(list.find(4001)->outOfRange());
    list.find(4001)->setText("0");
    EXPECT_TRUE(list.find(4001)->outOfRange()); // below the minimum 1
    // The flag tells of the latest set only. 17 is limited to 16, and being the last text set, it
    // decides what is stored.
    list.find(4001)->setText("17");
    EXPECT_TRUE(list.find(4001)->outOfRange());
    ASSERT_EQ(list.storeAll(image), TFieldList::stOk);
    EXPECT_EQ(image[1], 180);
    EXPECT_EQ(image[2], 15); // 16 stored as 15
}

// Each bad line breaks a rule of its kind or of the image size: 10 characters from byte 250 would
// end at byte 260, and 8 bits from bit 1 of byte 255 run one bit over.
TEST(FieldMap, RejectsLinesThatAreNoFieldOfTheImage) {
    const char* bad[] = {
        "3000,17,0,0,8",   // no such kind
        "3000,-1,0,0,8",   // no such kind
        "3000,2,0,8,1",    // start bit beyond the byte
        "3000,2,0,0,9",    // a choice has at most 8 bits
        "3000,4,250,0,80", // runs past the image
        "3000,4,0,0,12",   // a text of part of a character
        "3000,13,0,0,32",  // an address needs its 64 bits
        "3000,5,0,0,16",   // a frequency needs its 32 bits
        "3000,14,0,0,8",   // the word number needs 16 bits
        "3000,0,255,1,8",  // reserved bits past the end
        "-5,1,0,0,1",      // no such id
        "3000,1,256,0,1",  // no such byte
    };
    for (const char* line : bad) {
        EXPECT_EQ(TFieldList::parseField(line, nullptr), nullptr) << line;
    }
    // Limits that still pass: the last byte of the image, a width of 99 that a one-bit kind
    // ignores, a text from byte 246 that ends exactly at 256 because its start bit is ignored, and
    // a reserved line of no width.
    const char* good[] = {"3000,0,255,0,8", "3000,1,255,7,99", "3000,4,246,3,80", "0,0,9,0,0"};
    for (const char* line : good) {
        EXPECT_NE(TFieldList::parseField(line, nullptr), nullptr) << line;
    }
    // A bad line is left out and reported; the rest of the list stands.
    const char* const map[] = {"0,0,0,0,8", "3000,99,1,0,8", "3001,1,1,0,1", ""};
    // 4444 is in no map line and 3000 was dropped as bad, so neither slot of 3001 can be filled.
    // The second line names an owner that does not exist.
    const char* const links[] = {"3001,2,4444,3000", "9999,1,3001", ""};
    TFieldList list;
    EXPECT_EQ(list.build(map, links, nullptr), TFieldList::stBadLine);
    EXPECT_EQ(list.size(), 2u);
    ASSERT_NE(list.find(3001), nullptr);
    EXPECT_EQ(list.find(3001)->dependentCount(), 2u); // unknown ids keep their slots empty
    EXPECT_EQ(list.find(3001)->dependent(0), nullptr);
}

// The width and start bit each kind works with, tried for every kind, start bit and width up
// to 72 bits at the start and near the end of the image: which lines are fields, and the
// width and start bit the descriptor takes from an accepted one.
TEST(FieldMap, EachKindTakesTheWidthsItsBitsNeed) {
    enum Rule { anyWidth, oneBit, upToAByte, wholeBytes, exactly };
    const struct {
        int kind;
        Rule rule;
        int bits;         // for exactly
        bool fromBitZero; // the start bit of the line is not used
    } kinds[] = {
        {0, anyWidth, 0, false},   {1, oneBit, 0, false},     {2, upToAByte, 0, false},
        {3, upToAByte, 0, false},  {4, wholeBytes, 0, true},  {5, exactly, 32, true},
        {6, upToAByte, 0, false},  {7, upToAByte, 0, false},  {8, upToAByte, 0, false},
        {9, upToAByte, 0, false},  {10, wholeBytes, 0, true}, {11, wholeBytes, 0, true},
        {12, upToAByte, 0, false}, {13, exactly, 64, false},  {14, exactly, 16, false},
        {15, upToAByte, 0, false}, {16, oneBit, 0, false},
    };
    for (const auto& k : kinds) {
        for (const int byte : {0, 250}) {
            for (int bit = 0; bit < 8; ++bit) {
                for (int width = 0; width <= 72; ++width) {
                    const int takenBit = k.fromBitZero ? 0 : bit;
                    int takenWidth = k.rule == oneBit ? 1 : width;
                    bool fits = true;
                    switch (k.rule) {
                    case anyWidth:
                    case oneBit:
                        break;
                    case upToAByte:
                        fits = width >= 1 && width <= 8;
                        break;
                    case wholeBytes:
                        fits = width >= 8 && width % 8 == 0;
                        break;
                    case exactly:
                        fits = width == k.bits;
                        break;
                    }
                    fits = fits && byte + (takenBit + takenWidth + 7) / 8 <= 256;
                    const std::string line = "3000," + std::to_string(k.kind) + "," +
                                             std::to_string(byte) + "," + std::to_string(bit) +
                                             "," + std::to_string(width) + ",0,255,0,0";
                    const auto field = TFieldList::parseField(line, nullptr);
                    ASSERT_EQ(field != nullptr, fits) << line;
                    if (field) {
                        EXPECT_EQ(field->kind(), k.kind) << line;
                        EXPECT_EQ(field->byte(), byte) << line;
                        EXPECT_EQ(field->startBit(), takenBit) << line;
                        EXPECT_EQ(field->width(), takenWidth) << line;
                    }
                }
            }
        }
    }
}

// The second number of a link line is an upper limit. 1 cuts two ids down to one, 5 with a single
// id still gives one, and -2 gives none.
TEST(FieldMap, LinkCountLimitsTheDependents) {
    const char* const map[] = {"3001,1,0,0,1", "3002,1,0,1,1", "3003,1,0,2,1", ""};
    const char* const links[] = {"3001,1,3002,3003", "3002,5,3003", "3003,-2,3001", ""};
    TFieldList list;
    ASSERT_EQ(list.build(map, links, nullptr), TFieldList::stOk);
    EXPECT_EQ(list.find(3001)->dependentCount(), 1u);
    EXPECT_EQ(list.find(3002)->dependentCount(), 1u);
    EXPECT_EQ(list.find(3003)->dependentCount(), 0u);
}

// The last field takes 4 bytes from byte 102, so 106 bytes are the least that will do. With 100,
// both directions are refused, and the first byte shows that the refused store left it alone.
TEST(FieldList, RefusesAnImageTooSmallForItsFields) {
    TFieldList list;
    ASSERT_EQ(list.build(), TFieldList::stOk);
    TByteBuffer small(100, 0x11);
    EXPECT_EQ(list.loadAll(small), TFieldList::stSmallImage);
    EXPECT_EQ(list.storeAll(small), TFieldList::stSmallImage);
    EXPECT_EQ(small[0], 0x11);
    TByteBuffer exact(106, 0x22);
    EXPECT_EQ(list.loadAll(exact), TFieldList::stOk);
}
