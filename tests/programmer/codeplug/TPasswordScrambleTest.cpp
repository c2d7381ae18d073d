#include "programmer/codeplug/model/TPasswordScramble.h"

#include <gtest/gtest.h>
#include <set>

TEST(TPasswordScramble, AlphabetHoldsLettersDigitsAndBlankOnce) {
    std::set<char> seen(TPasswordScramble::alphabet.begin(), TPasswordScramble::alphabet.end());
    // 26 letters, 10 digits and the blank make 37, so nothing else can be in the set.
    EXPECT_EQ(seen.size(), 37u);
    for (char c = 'A'; c <= 'Z'; ++c) {
        EXPECT_TRUE(seen.count(c)) << c;
    }
    for (char c = '0'; c <= '9'; ++c) {
        EXPECT_TRUE(seen.count(c)) << c;
    }
    EXPECT_TRUE(seen.count(' '));
}

TEST(TPasswordScramble, ShiftsEachPositionByItsIndexPlusOne) {
    const auto& a = TPasswordScramble::alphabet;
    // Independent check: position i moves i + 1 places, wrapping at the end of the alphabet.
    const std::string text = {a[0], a[36], a[35], a[10]};
    // Index 36 moves by 2 to 38, which wraps to 1; index 35 moves by 3 and also lands on 1; index
    // 10 moves by 4 to 14.
    const std::string expected = {a[1], a[1], a[1], a[14]};
    EXPECT_EQ(TPasswordScramble::scramble(text), expected);
    EXPECT_EQ(TPasswordScramble::unscramble(expected), text);
}

TEST(TPasswordScramble, RoundTripsEveryTenCharacterText) {
    const std::string text = "PAGER 1234";
    const std::string scrambled = TPasswordScramble::scramble(text);
    EXPECT_EQ(scrambled.size(), text.size());
    // Ten positions shift by 1 to 10, never a full turn of 37, so no character may stay the same.
    for (std::size_t i = 0; i < text.size(); ++i) {
        EXPECT_NE(scrambled[i], text[i]) << i;
    }
    EXPECT_EQ(TPasswordScramble::unscramble(scrambled), text);
}

TEST(TPasswordScramble, BytesOutsideTheAlphabetPassThrough) {
    const std::string blank(10, '\xFF');
    EXPECT_EQ(TPasswordScramble::unscramble(blank), blank);
    // The explicit length keeps the NUL inside the string; without it the text would end after the
    // first letter.
    EXPECT_EQ(TPasswordScramble::scramble(std::string("a\0b", 3)), std::string("a\0b", 3));
}

TEST(TPasswordScramble, TextsLongerThanTheAlphabetStillRoundTrip) {
    const auto& a = TPasswordScramble::alphabet;
    std::string text(40, a[36]);
    const std::string scrambled = TPasswordScramble::scramble(text);
    EXPECT_EQ(scrambled[36], a[36]); // a shift of 37 is a full turn
    EXPECT_EQ(scrambled[37], a[0]);  // 36 + 38 wraps to 0
    EXPECT_EQ(TPasswordScramble::unscramble(scrambled), text);
    for (std::size_t i = 0; i < text.size(); ++i) {
        EXPECT_EQ(TPasswordScramble::scrambleChar(text[i], i), scrambled[i]) << i;
    }
}
