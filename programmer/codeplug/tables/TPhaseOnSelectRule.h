#pragma once

#include "programmer/codeplug/tables/TOptionRule.h"

// Choosing the type P1: P3 (the phase) takes the default phase of the address in P2.
class TPhaseOnSelectRule : public TOptionRule {
public:
    explicit TPhaseOnSelectRule(const std::array<TRulePair, 4>& pairs)
        : TOptionRule(rkPhaseOnSelect, pairs) {}

    void apply(TOptionControls& window) const override;
};
