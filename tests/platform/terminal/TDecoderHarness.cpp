/*
 * Drives a TInputDecoder with bytes and a clock that moves only when told, and turns its events
 * into texts that tests compare as strings. feed and drain hand the decoder the same now, so a
 * test decides by advancing it whether a half-read sequence is still waiting or overdue.
 */
#include "tests/platform/terminal/TDecoderHarness.h"

#include <cstdio>

void TDecoderHarness::feed(const std::string& bytes) {
    decoder.feed(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), now);
}

std::vector<std::string> TDecoderHarness::drain() {
    std::vector<std::string> events;
    InputEvent ev;
    while (decoder.next(ev, now)) {
        events.push_back(describe(ev));
    }
    return events;
}

std::vector<std::string> TDecoderHarness::settle() {
    std::vector<std::string> events = drain();
    // Ten times the default timeout, so whatever the decoder still held is overdue at the second
    // drain. Events complete beforehand were taken first and keep their place in front.
    advance(TInputDecoder::defaultEscapeTimeoutMs * 10);
    for (auto& e : drain()) {
        events.push_back(e);
    }
    return events;
}

std::string TDecoderHarness::key(uint16_t code, uint8_t shiftState) {
    char text[32];
    std::snprintf(text, sizeof text, "key %04X s%02X", code, shiftState);
    return text;
}

std::string TDecoderHarness::mouse(const char* what, int x, int y, uint8_t buttons,
                                   uint8_t shiftState) {
    char text[64];
    // The longest text, "wheeldown" with two 11-character numbers, takes 42 characters and fits
    // the buffer.
    std::snprintf(text, sizeof text, "%s %d,%d b%u s%02X", what, x, y, buttons, shiftState);
    return text;
}

std::string TDecoderHarness::describe(const InputEvent& ev) {
    using K = InputEvent::Kind;
    switch (ev.kind) {
    case K::Key:
        return key(ev.keyCode, ev.shiftState);
    case K::MouseDown:
        return mouse("down", ev.x, ev.y, ev.buttons, ev.shiftState);
    case K::MouseUp:
        return mouse("up", ev.x, ev.y, ev.buttons, ev.shiftState);
    case K::MouseMove:
        return mouse("move", ev.x, ev.y, ev.buttons, ev.shiftState);
    case K::MouseWheelUp:
        return mouse("wheelup", ev.x, ev.y, ev.buttons, ev.shiftState);
    case K::MouseWheelDown:
        return mouse("wheeldown", ev.x, ev.y, ev.buttons, ev.shiftState);
    case K::Resize:
        return "resize " + std::to_string(ev.x) + "x" + std::to_string(ev.y);
    case K::None:
        break;
    }
    return "none";
}
