#pragma once

#include "programmer/codeplug/model/TTextField.h"

#include <array>
#include <cstdint>

// The receive frequency: eight packed BCD digits of the frequency in units of 10 Hz, first
// digit in the high half of the first byte. The control text is the frequency in Hz, nine
// characters ("929937500" for 929.93750 MHz).
//
// Dependents: 0 is the clock code, 1 the clock-scaled timer value; both are recomputed on
// every set.
class TFrequencyField : public TTextField {
public:
    struct TBand {
        int32_t low;
        int32_t high;
    };
    // Tried in order, bounds included.
    static constexpr std::array<TBand, 2> bands = {{{0, 0}, {929000000, 932000000}}};

    TFrequencyField(uint16_t id, uint16_t byte, uint16_t width, const uint8_t* image)
        : TTextField(id, byte, width, image, '\0') {}

    // Text: each digit as '0' + nibble, then '0' (10 bytes with the terminator).
    void get(void* data, std::size_t room) const override;
    // Text converted and checked against the bands; a frequency in none becomes 0 with the
    // out-of-range flag. The digits of the accepted frequency are packed, then propagate.
    void set(const void* data, std::size_t room) override;
    // Selects the clock code for the frequency now held, and stores the timer value again
    // in the new clock's form so that it keeps its meaning.
    void propagate() override;
    std::size_t dataSize() const override { return 10; }
    TFieldKind kind() const override { return fkBcdFrequency; }

    // Index of the band the last set matched (0 when none did).
    uint16_t band() const { return band_; }
    // The frequency in Hz as the digits stand (nibbles above 9 count as their value).
    int64_t frequency() const;

    // Sets band() and the out-of-range flag; true when the frequency lies in a band.
    bool checkBand(int32_t frequency);

private:
    uint16_t band_ = 0;
};
