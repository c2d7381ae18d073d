#pragma once

#include <array>
#include <cstdint>

// Chooses the pager clock whose harmonics keep farthest from the receive frequency, and
// gives the code the codeplug stores for it.
class TClockCode {
public:
    struct TCandidate {
        uint32_t clock; // Hz
        uint8_t code;
    };
    // In index order; a smaller index wins among the clocks that are good enough.
    static constexpr std::array<TCandidate, 5> candidates = {{
        {806400, 20},
        {844800, 74},
        {883200, 22},
        {921600, 194},
        {960000, 24},
    }};
    // Margin kept from every harmonic, and the two thresholds of the choice.
    static constexpr int64_t guard = 50000;
    // The code of a frequency of 0 (no frequency set).
    static constexpr uint8_t noFrequencyCode = 194;

    // The clock code for a receive frequency in Hz.
    static uint8_t select(int64_t frequency);
    // Distance from the frequency to the nearest harmonic of a clock, less the guard.
    static int64_t margin(int64_t frequency, uint32_t clock);
};
