#pragma once

#include "platform/clock/TClock.h"
#include "platform/clock/TSystemClock.h"

#include <cstdint>

class TSerialPort;

// Millisecond timing of a transfer on the monotonic clock. Nothing here spins: `delay`
// sleeps (servicing the port's queued output meanwhile), and the waits for received bytes
// sleep on the port's device and return as soon as the bytes are in the receive ring.
class TDelayTimer {
public:
    // `port` is the port whose transmit ring a delay keeps draining; it may be none (the
    // message beep times its tone with a timer of its own).
    explicit TDelayTimer(TSerialPort* port = nullptr, TClock& clock = TSystemClock::instance());

    void delay(uint32_t ms);
    // A pause shorter than a millisecond, or of any length (the time of a character on the
    // wire, say).
    void pause(TClock::duration span);
    // True as soon as the port's receive ring holds a byte; false when `ms` have passed, the
    // line has hung up, or a stop was asked for while the port is stoppable (TSerialPort).
    bool waitForData(uint32_t ms, TSerialPort& port);
    // Waits up to `ms` for the receive ring to hold `count` bytes: then the milliseconds
    // that were left, plus one (never 0). 0 when the time is up, the line hung up, a stop was
    // asked for, or the ring could never hold that many. A delay ends early for a stop too.
    uint32_t waitForBytes(uint32_t ms, TSerialPort& port, uint16_t count);

    TClock& clock() const { return clock_; }

private:
    void sleepUntil(TClock::time_point deadline);

    TSerialPort* port_;
    TClock& clock_;
};
