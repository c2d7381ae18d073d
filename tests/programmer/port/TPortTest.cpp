/*
 * Checks how a port moves bytes between a caller's buffer and its two rings, using a subclass
 * whose open does nothing but record the mode. Tests build a port with chosen ring sizes, open it
 * for a direction, then compare the counts returned by read and write with what the rings held or
 * had room for.
 */
#include "programmer/port/TPort.h"

#include <gtest/gtest.h>

namespace {

// The ring semantics of TPort, without a device behind them.
class TRingOnlyPort : public TPort {
public:
    using TPort::TPort;
    // The recorded mode is what read and write go by, and a second open replaces it without a
    // close in between.
    uint16_t open(std::string_view, uint16_t mode) override {
        mode_ = mode;
        return 0;
    }
    uint16_t close() override { return 0; }
    uint16_t control(uint16_t, uint32_t) override { return 0; }
};

} // namespace

TEST(TPort, ReadTakesWhatIsThereAndNeverWaits) {
    TRingOnlyPort port(16);
    port.open("", TPort::modeReceive);
    for (uint8_t b = 1; b <= 5; ++b) {
        port.receiveRing()->put(b);
    }
    TByteBuffer buffer(32, 0);
    EXPECT_EQ(port.read(buffer, 32), 5);
    EXPECT_EQ(buffer[4], 5);
    EXPECT_EQ(port.read(buffer, 32), 0);
}

TEST(TPort, ReadNeverWritesBeyondTheBuffer) {
    TRingOnlyPort port(16);
    port.open("", TPort::modeReceive);
    for (uint8_t b = 1; b <= 10; ++b) {
        port.receiveRing()->put(b);
    }
    // The buffer's size bounds the read, not the 10 asked for: 4 bytes move and 10 - 4 = 6 stay
    // queued.
    TByteBuffer small(4, 0);
    EXPECT_EQ(port.read(small, 10), 4);
    EXPECT_EQ(port.receiveRing()->count(), 6);
}

TEST(TPort, WriteQueuesWhatFitsIntoANearlyFullRing) {
    TRingOnlyPort port(8);
    port.open("", TPort::modeSend);
    TByteBuffer bytes(10, 0xAA);
    EXPECT_EQ(port.write(bytes, 5), 5);
    EXPECT_EQ(port.write(bytes, 5), 2); // 7 is all a ring of 8 holds
    EXPECT_TRUE(port.transmitRing()->isFull());
}

TEST(TPort, TheModeDecidesWhichDirectionMoves) {
    TRingOnlyPort port(8);
    port.open("", TPort::modeReceive);
    TByteBuffer bytes(4, 1);
    EXPECT_EQ(port.write(bytes, 4), 0);
    port.open("", TPort::modeSend);
    // The byte goes straight into the ring, so the 0 from read is due to the mode and not to an
    // empty ring.
    port.receiveRing()->put(9);
    EXPECT_EQ(port.read(bytes, 4), 0);
}

TEST(TPort, APortWithoutRingsMovesNothing) {
    TRingOnlyPort port(0, 0);
    port.open("", TPort::modeReceive | TPort::modeSend);
    TByteBuffer bytes(4, 1);
    EXPECT_EQ(port.receiveRing(), nullptr);
    EXPECT_EQ(port.write(bytes, 4), 0);
    EXPECT_EQ(port.read(bytes, 4), 0);
    EXPECT_EQ(port.getByte(), 0);
    EXPECT_EQ(port.putByte(1), 0);
    port.reset();
}
