#pragma once

#include "programmer/codeplug/tables/TOptionRule.h"

// Typing an address with the type given by P3: P2 and P4 (the frames) take the default frame of the
// address in P1.
class TFrameFromCodeRule : public TOptionRule {
public:
    explicit TFrameFromCodeRule(const std::array<TRulePair, 4>& pairs)
        : TOptionRule(rkFrameFromCode, pairs) {}

    void apply(TOptionControls& window) const override;
};
