#pragma once

#include "tests/programmer/options/tmux/TOptionsTmuxFixture.h"

#include <string>

// The cells of the ZYRA(tm) Address window that the defaults and rules change, as its
// dialog lines place them. An input line shows its text from its second column up to the
// column before its last; a code display fills its width.
class TAddressWindow {
public:
    static TCellText codeA(const std::string& t) { return {21, 3, padded(t, 10)}; }
    static TCellText frameA(const std::string& t) { return {21, 8, padded(t, 4)}; }
    static TCellText batteryA(const std::string& t) { return {21, 11, padded(t, 2)}; }
    static TCellText codeB(const std::string& t) { return {40, 3, padded(t, 10)}; }
    static TCellText frameB(const std::string& t) { return {40, 8, padded(t, 4)}; }
    static TCellText batteryB(const std::string& t) { return {40, 11, padded(t, 2)}; }
    static TCellText address1(const std::string& t) { return {20, 5, padded(t, 14)}; }
    static TCellText address2(const std::string& t) { return {39, 5, padded(t, 14)}; }
    // Phase 0 to 3 (A to D) chosen.
    static TCellText phase(int p) {
        return {4, 12 + p, "(\u2022) " + std::string(1, char('A' + p))};
    }
    static TCellText individual() { return {40, 14, "(\u2022) Individual"}; }
    static TCellText group() { return {40, 15, "(\u2022) Group"}; }
    static TCellText secondAddress(bool on) { return {21, 14, on ? "[X] Enabled" : "[ ] Enabled"}; }

private:
    static std::string padded(std::string t, size_t width) {
        t.resize(width, ' ');
        return t;
    }
};
