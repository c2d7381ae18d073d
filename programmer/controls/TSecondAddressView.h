#pragma once

#include "programmer/controls/TAddressView.h"

// The code of Address 2, with the letter B. Its short form needs more than frame and phase:
// Address 2 must directly follow Address 1 (Code B = Code A + 1) on the frame of Address 1,
// and the Address 1 display must show its short form. Its field ids are those of Address 2,
// then Code A, the frame of Address 1 and the Address 1 display
// ("8,3058,3059,3045,3062,3060,3053,3054,3071"); it relies on the text the Address 1
// display built when it was last drawn.
class TSecondAddressView : public TAddressView {
public:
    TSecondAddressView(const TRect& bounds, ushort width, const char* fieldIds, ushort aHelpCtx)
        : TAddressView(bounds, width, fieldIds, aHelpCtx) {}
    TSecondAddressView(const TSecondAddressView& other) = default;

    bool matchesShortForm(int32_t address, int16_t frame, uint16_t phase) override;

protected:
    char letter() const override { return 'B'; }
};
