#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

class TOptionControls;

// A control of the window and an item of it, both by field id.
struct TRulePair {
    uint16_t control = 0;
    uint16_t item = 0;
};

// One rule line of the address window: when item P1.item is clicked or typed in, apply
// recomputes controls from an address. The pairs are P1 to P4 of the line (unused ones 0).
class TOptionRule {
public:
    enum : uint16_t {
        rkMarker = 0,
        rkPhaseFromCode = 1,
        rkFrameFromCode = 2,
        rkPhaseOnSelect = 3,
        rkFrameOnSelect = 4,
    };

    virtual ~TOptionRule() = default;

    // A rule from the line after its group: kind and the pairs the kind needs (further
    // fields are ignored, missing ones are 0). nullptr for an unknown kind.
    static std::unique_ptr<TOptionRule> parse(std::string_view rest);

    virtual void apply(TOptionControls& window) const = 0;

    uint16_t kind() const { return kind_; }
    // The item whose clicks and keys run the rule.
    uint16_t trigger() const { return pairs_[0].item; }
    const TRulePair& pair(std::size_t i) const { return pairs_[i]; }

protected:
    TOptionRule(uint16_t kind, const std::array<TRulePair, 4>& pairs)
        : kind_(kind), pairs_(pairs) {}

    // Whether the pair's item is the one chosen (or marked) in the pair's control.
    static bool chosen(TOptionControls& window, const TRulePair& p);
    // The text of the control read as an address number; partly typed text counts.
    static uint32_t address(TOptionControls& window, uint16_t control);
    static void givePhase(TOptionControls& window, uint16_t control, uint32_t address);
    static void giveFrame(TOptionControls& window, uint16_t control, uint32_t address);

private:
    uint16_t kind_;
    std::array<TRulePair, 4> pairs_;
};
