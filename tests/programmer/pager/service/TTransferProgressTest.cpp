// The progress of a transfer: its row, and redraws that never come faster than every 40 ms
// however the bytes trickle in.
#include "programmer/pager/service/TTransferProgress.h"

#include "platform/clock/TManualClock.h"

#include <chrono>
#include <gtest/gtest.h>
#include <string>

using namespace std::chrono_literals;
using Direction = TTransferObserver::Direction;

namespace {

const std::string full = "\xDB";
const std::string left = "\xB0";

std::string cells(int done, int rest) {
    std::string out;
    for (int i = 0; i < done; ++i) {
        out += full;
    }
    for (int i = 0; i < rest; ++i) {
        out += left;
    }
    return out;
}

} // namespace

TEST(TTransferProgress, TheRowHasTheStepABarAndTheBytes) {
    TManualClock clock;
    TTransferProgress progress(clock);
    EXPECT_EQ(progress.row(40), ""); // no step
    progress.start("Writing");
    EXPECT_EQ(progress.row(40), "Writing   " + cells(0, 12)); // the port is opening
    progress.transferBegins(Direction::write, 1321);
    const uint8_t bytes[400] = {};
    progress.bytesSent(bytes, 310);
    EXPECT_EQ(progress.row(40), "Writing   " + cells(2, 10) + " 310/1,321 bytes");
    progress.bytesReceived(bytes, 400);
    progress.bytesReceived(bytes, 400);
    progress.bytesReceived(bytes, 211);
    EXPECT_EQ(progress.row(40), "Writing   " + cells(12, 0) + " 1,321/1,321 bytes");
    EXPECT_EQ(progress.row(40).size(), 40u);
    // A repeated wake-up moves more than a good transfer: the total follows.
    progress.bytesSent(bytes, 2);
    EXPECT_EQ(progress.row(40), "Writing   " + cells(12, 0) + " 1,323/1,323 bytes");
    // A password adds its bytes to what is expected.
    progress.start("Reading");
    progress.transferBegins(Direction::read, 809);
    progress.expectMore(21);
    EXPECT_EQ(progress.total(), 830u);
    EXPECT_EQ(progress.row(60), "Reading   " + cells(0, 32) + " 0/830 bytes");
    progress.clear();
    EXPECT_FALSE(progress.active());
    EXPECT_EQ(progress.row(40), "");
}

TEST(TTransferProgress, GroupsThousands) {
    EXPECT_EQ(TTransferProgress::grouped(0), "0");
    EXPECT_EQ(TTransferProgress::grouped(999), "999");
    EXPECT_EQ(TTransferProgress::grouped(1000), "1,000");
    EXPECT_EQ(TTransferProgress::grouped(1234567), "1,234,567");
}

TEST(TTransferProgress, RedrawsAtTheEndsAndAtMostEvery40Milliseconds) {
    TManualClock clock;
    TTransferProgress progress(clock);
    int redraws = 0;
    progress.setRedraw([&] { ++redraws; });
    progress.start("Reading");
    progress.transferBegins(Direction::read, 809);
    EXPECT_EQ(redraws, 2);
    const uint8_t byte = 0;
    for (int i = 0; i < 100; ++i) { // a byte a millisecond, as at 9600 bit/s
        clock.advance(1ms);
        progress.bytesReceived(&byte, 1);
    }
    EXPECT_EQ(redraws, 2 + 2); // at 40 and at 80 ms
    progress.transferEnds(0);
    EXPECT_EQ(redraws, 5);
    EXPECT_EQ(progress.elapsed(), 100ms);
}
