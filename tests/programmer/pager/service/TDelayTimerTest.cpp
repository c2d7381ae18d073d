/*
 * Checks the delays and the waits for received bytes on a clock that moves only when something
 * sleeps on it, so that long waits cost no real time. A pseudo-terminal plays COM1: bytes written
 * to its master side arrive at the port, and closing it hangs up the line. The port starts closed,
 * and a test that needs the line opens it.
 */
#include "programmer/pager/service/TDelayTimer.h"

#include "platform/clock/TManualClock.h"
#include "platform/pc/TPseudoTerminal.h"
#include "programmer/pager/service/TSerialPort.h"

#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

class TDelayTimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(pty.open());
        ::setenv("VORPAGER_COM1", pty.slavePath().c_str(), 1);
    }
    void TearDown() override { ::unsetenv("VORPAGER_COM1"); }

    pc::TPseudoTerminal pty;
    TManualClock clock;
    TSerialPort port{512, 3, 0, 0, 9600};
    TDelayTimer timer{&port, clock};
};

} // namespace

TEST_F(TDelayTimerTest, DelaySleepsItsMillisecondsOnTheClock) {
    const auto start = clock.now();
    timer.delay(100);
    ASSERT_EQ(clock.sleeps().size(), 1u);
    // The clock records the moment each sleep ends, not its length.
    EXPECT_EQ(clock.sleeps()[0], start + 100ms);
    timer.pause(std::chrono::microseconds(4167));
    EXPECT_EQ(clock.now(), start + 100ms + std::chrono::microseconds(4167));
}

TEST_F(TDelayTimerTest, AWaitOnAClosedPortRunsItsFullLength) {
    const auto start = clock.now();
    EXPECT_FALSE(timer.waitForData(500, port));
    EXPECT_EQ(clock.now(), start + 500ms);
}

// A wait of 2000 in which no time passes answers 2001, one more than the milliseconds left, while
// 0 means that the bytes did not come.
TEST_F(TDelayTimerTest, BytesAlreadyThereEndTheWaitAtOnce) {
    ASSERT_EQ(port.open("COM1", 3), 0);
    const uint8_t bytes[] = {1, 2, 3};
    ASSERT_EQ(::write(pty.master(), bytes, 3), 3);
    // The clock does not move: only the device is waited on, and it has the bytes.
    EXPECT_EQ(timer.waitForBytes(2000, port, 3), 2001u);
    EXPECT_TRUE(clock.sleeps().empty());
    // Waiting takes nothing out of the port, so the data is still there for a second wait.
    EXPECT_TRUE(timer.waitForData(500, port));
}

TEST_F(TDelayTimerTest, MoreThanTheRingCanHoldIsNeverWaitedFor) {
    ASSERT_EQ(port.open("COM1", 3), 0);
    // 512, the port's first constructor argument, is already more than the ring holds, so the
    // answer is 0 without any sleep.
    EXPECT_EQ(timer.waitForBytes(60000, port, 512), 0u);
    EXPECT_TRUE(clock.sleeps().empty());
}

TEST_F(TDelayTimerTest, AHungUpLineEndsTheWait) {
    ASSERT_EQ(port.open("COM1", 3), 0);
    pty.close();
    // An hour on a clock that never moves by itself: only the hang-up can end this wait.
    EXPECT_FALSE(timer.waitForData(3'600'000, port));
    EXPECT_TRUE(port.lineHungUp());
}
