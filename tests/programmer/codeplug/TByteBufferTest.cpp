#include "programmer/codeplug/model/TByteBuffer.h"

#include <cstring>
#include <gtest/gtest.h>
#include <sstream>

TEST(TByteBuffer, TextConstructorTakesLengthOrPadsWithZeros) {
    TByteBuffer exact("abc", 0);
    ASSERT_EQ(exact.size(), 3);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(exact.data()), 3), "abc");

    TByteBuffer padded("abc", 5);
    ASSERT_EQ(padded.size(), 5);
    const uint8_t expected[] = {'a', 'b', 'c', 0, 0};
    EXPECT_EQ(0, std::memcmp(padded.data(), expected, 5));
    EXPECT_EQ(padded.count(), 0);
}

TEST(TByteBuffer, AppendStopsAtSizeAndFills) {
    TByteBuffer image(256, 0);
    image.setCount(254);
    TByteBuffer four("wxyz", 0);
    // The text constructor leaves the count at 0, and append takes only counted bytes, so the
    // count has to be set first. With 254 of 256 bytes used, two of the four fit.
    four.setCount(4);
    EXPECT_EQ(image.append(four), 2);
    EXPECT_EQ(image.count(), 256);
    EXPECT_TRUE(image.isFull());
    EXPECT_EQ(image[254], 'w');
    EXPECT_EQ(image[255], 'x');
}

TEST(TByteBuffer, CopyKeepsSizeAndDataButNotCount) {
    TByteBuffer source(8, 0x5A);
    source.setCount(6);
    TByteBuffer copy(source);
    EXPECT_EQ(copy.size(), 8);
    EXPECT_EQ(copy.count(), 0);
    EXPECT_TRUE(copy.isEmpty());
    EXPECT_EQ(0, std::memcmp(copy.data(), source.data(), 8));

    TByteBuffer assigned(1, 0);
    // Assignment differs from the copy constructor above: it takes the count as well, and replaces
    // the old size of 1.
    assigned = source;
    EXPECT_EQ(assigned.size(), 8);
    EXPECT_EQ(assigned.count(), 6);
}

TEST(TByteBuffer, StartsWithAndConcatenate) {
    TByteBuffer header("MERIDOTEXQ", 0);
    EXPECT_TRUE(header.startsWith("MERIDOTEX"));
    EXPECT_FALSE(header.startsWith("MERIDOTEXQ!")); // longer than the buffer
    EXPECT_FALSE(header.startsWith("MERIDOTEY"));

    TByteBuffer both = TByteBuffer("ab", 0).concatenate(TByteBuffer("cde", 0));
    ASSERT_EQ(both.size(), 5);
    std::ostringstream out;
    both.writeTo(out);
    EXPECT_EQ(out.str(), "abcde");
}

TEST(TByteBuffer, AppendToItselfCopiesItsOwnBytes) {
    // The source and the destination overlap when a buffer is appended to itself.
    TByteBuffer buffer("abcd", 8);
    buffer.setCount(3);
    EXPECT_EQ(buffer.append(buffer), 3);
    EXPECT_EQ(buffer.count(), 6);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer.data()), 6), "abcabc");
}

TEST(TByteBuffer, ConcatenateKeepsItsSizeWithinSixteenBits) {
    // The sum of 66000 exceeds a 16-bit size and would wrap to 464. The result is cut to 65535
    // instead, keeping 535 of the second buffer's bytes.
    TByteBuffer big(65000, 'x');
    TByteBuffer more(1000, 'y');
    TByteBuffer both = big.concatenate(more);
    EXPECT_EQ(both.size(), 65535);
    EXPECT_EQ(both[64999], 'x');
    EXPECT_EQ(both[65000], 'y');
    EXPECT_EQ(both[65534], 'y');
}
