#include "programmer/codeplug/model/TCapcode.h"

TCapcode::TCapcode(uint32_t capcode)
    : capcode_(capcode), group_(0), phase_(defaultPhase(capcode)), frame_(defaultFrame(capcode)) {}

TCapcode::TCapcode(uint32_t capcode, uint16_t frame, uint16_t phase, uint16_t type)
    : capcode_(capcode), group_(type == 1 ? 1 : 0), phase_(phase), frame_(frame) {}

bool TCapcode::defaultsHold() const {
    return frame_ == defaultFrame(capcode_) && phase_ == defaultPhase(capcode_);
}

void TCapcode::increment(uint32_t n) {
    const bool defaults = defaultsHold();
    // Unsigned, so a capcode read from a foreign image cannot overflow; it wraps like the
    // pager's 32-bit arithmetic.
    const uint32_t next = capcode_ + n;
    if (capcode_ <= shortMaximum && next > shortMaximum) {
        capcode_ = next - shortMaximum;
    } else if (next > longMaximum) {
        capcode_ = next - (longMaximum - longMinimum + 1);
    } else {
        capcode_ = next;
    }
    if (defaults) {
        frame_ = defaultFrame(capcode_);
        phase_ = defaultPhase(capcode_);
    }
}

void TCapcode::incrementIfIndividual() {
    if (!isGroup()) {
        increment(1);
    }
}
