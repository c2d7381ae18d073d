#pragma once

#include "programmer/codeplug/tables/TOptionRule.h"

// Typing an address with the type given by P3: P2 (the phase) takes the default phase of the
// address in P1.
class TPhaseFromCodeRule : public TOptionRule {
public:
    explicit TPhaseFromCodeRule(const std::array<TRulePair, 4>& pairs)
        : TOptionRule(rkPhaseFromCode, pairs) {}

    void apply(TOptionControls& window) const override;
};
