/*
 * Keeps one bit for each command and builds the set operators on that bitmap. Single commands pass
 * a range check first, while operations between two sets work on all bits at once and need none.
 * The compound operators return the set itself, so they can be chained.
 */
#pragma once

#include "platform/views/ViewTypes.h"

#include <bitset>

// A set of the commands 0 to 255. Commands above 255 cannot be stored and are never members.
class TCommandSet {
public:
    TCommandSet() = default;

    // The range is tested first because bitset::test throws on a position outside it.
    bool has(int cmd) const { return cmd >= 0 && cmd < 256 && bits_.test(cmd); }
    bool isEmpty() const { return bits_.none(); }

    void enableCmd(int cmd);
    void disableCmd(int cmd);
    void enableCmd(const TCommandSet& s) { bits_ |= s.bits_; }
    // Clears the commands that are in s and keeps the rest; those in s but not here make no
    // difference.
    void disableCmd(const TCommandSet& s) { bits_ &= ~s.bits_; }

    TCommandSet& operator+=(int cmd) {
        enableCmd(cmd);
        return *this;
    }
    TCommandSet& operator+=(const TCommandSet& s) {
        enableCmd(s);
        return *this;
    }
    TCommandSet& operator-=(int cmd) {
        disableCmd(cmd);
        return *this;
    }
    TCommandSet& operator-=(const TCommandSet& s) {
        disableCmd(s);
        return *this;
    }
    TCommandSet& operator&=(const TCommandSet& s) {
        bits_ &= s.bits_;
        return *this;
    }
    TCommandSet& operator|=(const TCommandSet& s) {
        bits_ |= s.bits_;
        return *this;
    }

    // The left operand is taken by value, so the compound operator changes a copy and the caller's
    // set stays as it was.
    friend TCommandSet operator&(TCommandSet a, const TCommandSet& b) { return a &= b; }
    friend TCommandSet operator|(TCommandSet a, const TCommandSet& b) { return a |= b; }
    friend bool operator==(const TCommandSet& a, const TCommandSet& b) {
        return a.bits_ == b.bits_;
    }
    friend bool operator!=(const TCommandSet& a, const TCommandSet& b) { return !(a == b); }

private:
    std::bitset<256> bits_;
};
