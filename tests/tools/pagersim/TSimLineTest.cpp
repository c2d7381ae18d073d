/*
 * Checks that the simulated line hands out bytes in turn, each when its own wire time has passed.
 */
#include "tools/pagersim/TSimLine.h"

#include <chrono>
#include <gtest/gtest.h>
#include <vector>

using namespace std::chrono_literals;

TEST(TSimLine, BytesFollowEachOtherAtTheirWireTime) {
    TSimLine line;
    const TSimLine::time_point t0(1s);
    line.send(1, t0, 4ms); // the wake-up byte's echo at 2400 bit/s
    // Waits for the first byte, so it is due 4 + 1 = 5 ms after t0; the third starts at 10 and is
    // due at 11.
    line.send(2, t0, 1ms);
    line.send(3, t0 + 10ms, 1ms); // the wire was free again by then
    std::vector<uint8_t> out;
    EXPECT_EQ(line.nextDue(), t0 + 4ms);
    line.takeDue(t0 + 4ms, out);
    EXPECT_EQ(out, std::vector<uint8_t>{1});
    line.takeDue(t0 + 5ms, out);
    EXPECT_EQ(out, (std::vector<uint8_t>{1, 2}));
    EXPECT_EQ(line.nextDue(), t0 + 11ms);
    line.takeDue(t0 + 1h, out);
    EXPECT_EQ(out, (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_TRUE(line.empty());
    EXPECT_EQ(line.busyUntil(), t0 + 11ms);
}
