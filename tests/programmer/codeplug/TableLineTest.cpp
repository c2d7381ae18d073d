#include "programmer/codeplug/model/TTableLine.h"
#include "programmer/codeplug/model/decimalLong.h"

#include <gtest/gtest.h>

TEST(decimalLong, ConvertsLikeTheTablesWant) {
    struct Case {
        const char* text;
        int32_t value;
    } cases[] = {
        {"", 0},
        {"abc", 0},
        {"-", 0},
        {"42", 42},
        {"  \t42", 42},
        {"+7", 7},
        {"-12", -12},
        {"12abc", 12},
        {"0000002", 2},
        {"1 2", 1},
        {"- 5", 0}, // the sign must touch the digits
        {"2147483647", 2147483647},
        {"2147483648", 2147483647},
        {"99999999999999999999", 2147483647},
        {"-2147483648", INT32_MIN},
        {"-99999999999999999999", INT32_MIN},
        {"#0", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(decimalLong(c.text), c.value) << '"' << c.text << '"';
    }
}

TEST(decimalLong, StopsAtTheEndOfAView) {
    // More digits follow the view and no terminator does, so a conversion that ignored the view's
    // length would give 12345.
    const char digits[] = "12345";
    EXPECT_EQ(decimalLong(std::string_view(digits, 3)), 123);
}

TEST(TTableLine, SplitsAtCommasAndSkipsEmptyFields) {
    // Empty fields take no index: five remain, and 3066 is number 4 although it stands eighth in
    // the line.
    const TTableLine line("3058,,3,3068,3053,,,3066,");
    ASSERT_EQ(line.count(), 5u);
    EXPECT_EQ(line.field(0), "3058");
    EXPECT_EQ(line.number(1), 3);
    EXPECT_EQ(line.number(4), 3066);
    EXPECT_EQ(line.field(5), "");
    EXPECT_EQ(line.number(9), 0);
}

TEST(TTableLine, KeepsBlanksInsideFields) {
    // A lone blank is content, so it counts as a field where an empty one would be skipped.
    const TTableLine line("3043,4,82,0,80, ");
    ASSERT_EQ(line.count(), 6u);
    EXPECT_EQ(line.field(5), " ");
    const TTableLine label("1000,2,3,3,25,7,3049,~P~owerup Search Time,4,1 minute");
    EXPECT_EQ(label.field(7), "~P~owerup Search Time");
    EXPECT_EQ(label.field(9), "1 minute");
}

TEST(TTableLine, RestOfTheLineKeepsItsCommas) {
    const TTableLine line("1003,8,39,5,53,6,3072,~~,14,8,3058,3059,3045,3062,3060,3053,3054,3071");
    // The index counts fields from 0, and the rest begins with that field itself.
    EXPECT_EQ(line.rest(9), "8,3058,3059,3045,3062,3060,3053,3054,3071");
    EXPECT_EQ(line.rest(17), "3071");
    EXPECT_EQ(line.rest(18), "");
    EXPECT_EQ(TTableLine("").count(), 0u);
    EXPECT_EQ(TTableLine(",,,").count(), 0u);
}

TEST(TTableLine, CapsTheFieldCountOfAnOverlongLine) {
    // Each field holds its own index, so the last one kept proves that the surplus is dropped from
    // the end.
    std::string many;
    for (int i = 0; i < 300; ++i) {
        many += std::to_string(i) + ",";
    }
    const TTableLine line(many);
    EXPECT_EQ(line.count(), TTableLine::maxFields);
    EXPECT_EQ(line.number(TTableLine::maxFields - 1), int32_t(TTableLine::maxFields - 1));
}
