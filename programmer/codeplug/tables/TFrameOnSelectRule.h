#pragma once

#include "programmer/codeplug/tables/TOptionRule.h"

// Choosing the type P1: P3 and P4 (the frames) take the default frame of the address in P2.
class TFrameOnSelectRule : public TOptionRule {
public:
    explicit TFrameOnSelectRule(const std::array<TRulePair, 4>& pairs)
        : TOptionRule(rkFrameOnSelect, pairs) {}

    void apply(TOptionControls& window) const override;
};
