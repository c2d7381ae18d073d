#pragma once

#include "platform/clock/TClock.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

// The shared line of the nest, from the pager's side: bytes go out one after another, each
// taking its time on the wire, and are handed to the programmer when their last bit has
// arrived. A wire time of 0 sends as fast as the pseudo-terminal goes.
class TSimLine {
public:
    using time_point = TClock::time_point;
    using duration = TClock::duration;

    // Puts the byte on the wire at `now` or once the wire is free, whichever is later.
    void send(uint8_t byte, time_point now, duration wireTime);
    // When the next byte is due, if one is queued.
    std::optional<time_point> nextDue() const;
    // Appends the bytes due by `now`, in order, and takes them off the line.
    void takeDue(time_point now, std::vector<uint8_t>& out);
    // The last moment the wire carried a byte (or will, for bytes still queued).
    std::optional<time_point> busyUntil() const { return busyUntil_; }
    bool empty() const { return queue_.empty(); }
    void clear();

private:
    struct Entry {
        uint8_t byte;
        time_point due;
    };
    std::deque<Entry> queue_;
    std::optional<time_point> busyUntil_;
};
