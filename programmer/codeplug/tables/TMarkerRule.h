#pragma once

#include "programmer/codeplug/tables/TOptionRule.h"

// A rule that does nothing: its trigger item only makes the window redraw, so that the
// address code displays follow the phase, frames, battery cycles and Second Address.
class TMarkerRule : public TOptionRule {
public:
    explicit TMarkerRule(const std::array<TRulePair, 4>& pairs) : TOptionRule(rkMarker, pairs) {}

    void apply(TOptionControls&) const override {}
};
