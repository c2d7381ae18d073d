#pragma once

#include <cstdint>

// A pager address with the frame and phase it is received on. Every address implies a
// default phase and frame; sequential programming keeps them at the defaults as it counts up,
// unless the user chose others.
class TCapcode {
public:
    static constexpr uint32_t shortMinimum = 1;
    static constexpr uint32_t shortMaximum = 2009087;
    static constexpr uint32_t longMinimum = 2101249;
    static constexpr uint32_t longMaximum = 999999999;

    // An individual address on its default phase and frame.
    explicit TCapcode(uint32_t capcode);
    // type 1 is a group address, anything else an individual one.
    TCapcode(uint32_t capcode, uint16_t frame, uint16_t phase, uint16_t type);

    // 0 to 3 for phase A to D.
    static uint16_t defaultPhase(uint32_t capcode) { return (capcode / 4u) % 4u; }
    static uint16_t defaultFrame(uint32_t capcode) { return (capcode / 16u) % 128u; }

    // Frame and phase are those the capcode implies.
    bool defaultsHold() const;
    // Moves on by n within the address's range: the short range wraps from its maximum to 1,
    // the long range from its maximum to its minimum. Frame and phase follow the new capcode
    // when they were the defaults of the old one.
    void increment(uint32_t n = 1);
    // increment(1), except that a group address does not move.
    void incrementIfIndividual();

    uint32_t capcode() const { return capcode_; }
    bool isGroup() const { return group_ == 1; }
    uint16_t group() const { return group_; }
    uint16_t phase() const { return phase_; }
    uint16_t frame() const { return frame_; }
    void setPhase(uint16_t phase) { phase_ = phase; }
    void setFrame(uint16_t frame) { frame_ = frame; }

private:
    uint32_t capcode_;
    uint16_t group_;
    uint16_t phase_;
    uint16_t frame_;
};
