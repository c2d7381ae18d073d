/*
 * Turns millisecond waits into absolute deadlines on one clock, then loops until the deadline or
 * an earlier reason to return. Plain delays share one loop that also serves the constructor's
 * port, while the waits for bytes watch the port passed to them. Fixing the deadline once keeps
 * early wake-ups from lengthening a wait.
 */
#include "programmer/pager/service/TDelayTimer.h"

#include "programmer/pager/service/TSerialPort.h"

#include <chrono>

TDelayTimer::TDelayTimer(TSerialPort* port, TClock& clock) : port_(port), clock_(clock) {}

void TDelayTimer::sleepUntil(TClock::time_point deadline) {
    for (;;) {
        const auto now = clock_.now();
        if (now >= deadline || (port_ != nullptr && port_->stopRequested())) {
            return;
        }
        // A wait on the device may end before the deadline, so the loop checks the clock and the
        // stop request again after it.
        if (port_ != nullptr && port_->isOpen() && port_->sending() && !port_->lineHungUp()) {
            port_->awaitDevice(deadline - now, false);
        } else {
            clock_.sleepUntil(deadline);
        }
    }
}

void TDelayTimer::delay(uint32_t ms) {
    sleepUntil(clock_.now() + std::chrono::milliseconds(ms));
}

void TDelayTimer::pause(TClock::duration span) {
    sleepUntil(clock_.now() + span);
}

bool TDelayTimer::waitForData(uint32_t ms, TSerialPort& port) {
    return waitForBytes(ms, port, 1) != 0;
}

uint32_t TDelayTimer::waitForBytes(uint32_t ms, TSerialPort& port, uint16_t count) {
    const TRingBuffer* ring = port.receiveRing();
    if (ring == nullptr || count > ring->capacity()) {
        return 0;
    }
    const auto deadline = clock_.now() + std::chrono::milliseconds(ms);
    for (;;) {
        // Bytes are checked before the time, so data already in the ring counts even at the
        // deadline.
        const bool enough = port.received() >= count;
        const auto now = clock_.now();
        if (enough) {
            // With 500 ms allowed and the bytes there after 120, 380 are left and 381 is returned;
            // past the deadline it is 1.
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                now < deadline ? deadline - now : TClock::duration::zero());
            return static_cast<uint32_t>(left.count()) + 1;
        }
        if (now >= deadline || port.lineHungUp() || port.stopRequested()) {
            return 0;
        }
        if (!port.isOpen() || (port.mode() & TPort::modeReceive) == 0) {
            // Nothing can arrive: the wait runs its full length, as a wait on a closed port
            // always has.
            clock_.sleepUntil(deadline);
            continue;
        }
        port.awaitDevice(deadline - now, true);
    }
}
