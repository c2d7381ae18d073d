#pragma once

#include "platform/terminal/InputDriver.h"
#include "platform/terminal/TMouseDecoder.h"
#include "platform/terminal/TTerminfoKeys.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// Turns the bytes a terminal sends into key, mouse and nothing else: a pure parser, fed with
// what the driver reads and with the time it read it (any monotonic milliseconds), so that
// tests drive it with a fake clock.
//
// Esc, Alt and escape sequences share the byte ESC. A lone ESC is the Esc key once no further
// byte has come for escapeTimeoutMs; ESC and a letter within that time is Alt and the letter;
// ESC [ and ESC O start the sequences of the other keys and of the mouse. A sequence that
// stops short is given up after the same time. Unknown and malformed sequences are dropped
// whole.
//
// Typed characters come in UTF-8 and are delivered as their code page 437 byte; those the
// code page lacks are dropped.
class TInputDecoder {
public:
    static constexpr int defaultEscapeTimeoutMs = 20;

    explicit TInputDecoder(int escapeTimeoutMs = defaultEscapeTimeoutMs);

    void feed(const uint8_t* data, size_t size, uint64_t nowMs);
    // The next event; false when none is complete. A waiting sequence is resolved once
    // escapeTimeoutMs have passed since the last byte came.
    bool next(InputEvent& event, uint64_t nowMs);
    // After next() returned false: milliseconds until a waiting sequence can be resolved by
    // calling next() again, or -1 when nothing waits.
    int waitMs(uint64_t nowMs) const;
    // A key string of the terminal's terminfo entry (see TTerminfoKeys::add).
    bool addTerminfoKey(std::string_view capName, std::string_view sequence);
    // Forget every byte not yet decoded (after a suspend, for one).
    void clear();
    uint8_t buttonsHeld() const { return mouse_.buttonsHeld(); }
    // The bytes the decoder holds, decoded ones not yet dropped included: what its memory
    // use follows.
    size_t storedBytes() const { return buffer_.size(); }

private:
    enum class Step { Event, Drop, Wait };
    Step step(const uint8_t* p, size_t avail, bool timedOut, InputEvent& event, size_t& length);
    Step escape(const uint8_t* p, size_t avail, bool timedOut, InputEvent& event, size_t& length);
    Step sequence(const uint8_t* p, size_t avail, bool timedOut, InputEvent& event, size_t& length);
    Step utf8(const uint8_t* p, size_t avail, bool timedOut, InputEvent& event, size_t& length);
    bool skipOverlong(bool timedOut);

    int escapeTimeoutMs_;
    std::vector<uint8_t> buffer_;
    size_t head_ = 0;
    uint64_t lastByteMs_ = 0;
    bool skipping_ = false; // inside a sequence too long to keep: drop up to its final byte
    TMouseDecoder mouse_;
    TTerminfoKeys terminfo_;
};
