#pragma once

#include "platform/terminal/TInputDecoder.h"

#include <cstdint>
#include <string>
#include <vector>

// Feeds a decoder with a fake clock and writes its events as short texts
// ("key 3F00 s00", "down 9,4 b1 s00"), so that a failing case shows what came out.
class TDecoderHarness {
public:
    explicit TDecoderHarness(int escapeTimeoutMs = TInputDecoder::defaultEscapeTimeoutMs)
        : decoder(escapeTimeoutMs) {}

    void feed(const std::string& bytes);
    void advance(uint64_t ms) { now += ms; }
    // The events complete now.
    std::vector<std::string> drain();
    // The events complete now and those the escape timeout resolves.
    std::vector<std::string> settle();

    static std::string describe(const InputEvent& event);
    static std::string key(uint16_t code, uint8_t shiftState = 0);
    static std::string mouse(const char* what, int x, int y, uint8_t buttons,
                             uint8_t shiftState = 0);

    TInputDecoder decoder;
    uint64_t now = 100000;
};
