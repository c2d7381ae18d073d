/*
 * Pins down the ring's edge behaviour: one slot is given up to tell full from empty, bytes put
 * into a full ring are dropped, and get on an empty ring returns 0. Tests fill rings of small or
 * zero size past their ends and check count, order and the full and empty answers.
 */
#include "programmer/port/TRingBuffer.h"

#include <gtest/gtest.h>

TEST(TRingBuffer, ARingOfNBytesHoldsNMinusOne) {
    TRingBuffer ring(512);
    EXPECT_TRUE(ring.isEmpty());
    // 600 puts meet room for 511, so the last 89 are dropped.
    for (int i = 0; i < 600; ++i) {
        ring.put(static_cast<uint8_t>(i));
    }
    EXPECT_EQ(ring.count(), 511);
    EXPECT_TRUE(ring.isFull());
    EXPECT_EQ(ring.capacity(), 511);
    // The bytes beyond the capacity were dropped, the first 511 kept in order.
    for (int i = 0; i < 511; ++i) {
        // Values repeat after 256, so i = 300 is expected back as 44.
        ASSERT_EQ(ring.get(), static_cast<uint8_t>(i)) << i;
    }
    EXPECT_TRUE(ring.isEmpty());
    EXPECT_EQ(ring.get(), 0);
    EXPECT_EQ(ring.count(), 0);
}

TEST(TRingBuffer, WrapsAroundTheEndOfItsStorage) {
    TRingBuffer ring(4);
    ring.put(1);
    ring.put(2);
    ring.put(3);
    EXPECT_EQ(ring.get(), 1);
    EXPECT_EQ(ring.get(), 2);
    ring.put(4); // head wraps to 0
    ring.put(5);
    EXPECT_EQ(ring.count(), 3); // head below tail
    EXPECT_TRUE(ring.isFull());
    // The ring is full here, so the 6 is dropped and 3, 4, 5 come out.
    ring.put(6);
    EXPECT_EQ(ring.get(), 3);
    EXPECT_EQ(ring.get(), 4);
    EXPECT_EQ(ring.get(), 5);
    EXPECT_TRUE(ring.isEmpty());
}

TEST(TRingBuffer, PeekLeavesBytesAndDropTakesThem) {
    TRingBuffer ring(8);
    for (uint8_t b = 10; b < 16; ++b) {
        ring.put(b);
    }
    // Taking 10 and 11 makes room for 16 and 17, which leaves 12 to 17: six bytes, although peek
    // is offered space for ten.
    ring.get();
    ring.get();
    ring.put(16);
    ring.put(17); // wrapped
    uint8_t seen[10] = {};
    EXPECT_EQ(ring.peek(seen, 10), 6);
    EXPECT_EQ(seen[0], 12);
    EXPECT_EQ(seen[5], 17);
    EXPECT_EQ(ring.count(), 6);
    ring.drop(4);
    EXPECT_EQ(ring.get(), 16);
    // Only 17 is left by now, and a drop beyond the count just empties the ring.
    ring.drop(100);
    EXPECT_TRUE(ring.isEmpty());
}

TEST(TRingBuffer, ClearEmptiesIt) {
    TRingBuffer ring(8);
    ring.put(1);
    ring.put(2);
    ring.clear();
    EXPECT_TRUE(ring.isEmpty());
    EXPECT_EQ(ring.count(), 0);
}

TEST(TRingBuffer, ARingWithoutStorageHoldsNothing) {
    // The message beep's port has rings of size 0.
    TRingBuffer ring(0);
    EXPECT_TRUE(ring.isFull());
    EXPECT_TRUE(ring.isEmpty());
    ring.put(7);
    EXPECT_EQ(ring.count(), 0);
    EXPECT_EQ(ring.get(), 0);
    ring.drop(1);
    EXPECT_EQ(ring.capacity(), 0);
}
