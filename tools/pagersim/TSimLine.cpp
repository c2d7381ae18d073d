/*
 * Models the wire as a queue of bytes with due times, each starting no earlier than the one before
 * it ends: two bytes sent at 0 ms with 1 ms each are due at 1 and 2 ms.
 */
#include "tools/pagersim/TSimLine.h"

void TSimLine::send(uint8_t byte, time_point now, duration wireTime) {
    const time_point start = busyUntil_ && *busyUntil_ > now ? *busyUntil_ : now;
    const time_point due = start + wireTime;
    queue_.push_back(Entry{byte, due});
    // Stays set when takeDue empties the queue, so the engine can measure silence from it.
    busyUntil_ = due;
}

std::optional<TSimLine::time_point> TSimLine::nextDue() const {
    if (queue_.empty()) {
        return std::nullopt;
    }
    return queue_.front().due;
}

void TSimLine::takeDue(time_point now, std::vector<uint8_t>& out) {
    while (!queue_.empty() && queue_.front().due <= now) {
        out.push_back(queue_.front().byte);
        queue_.pop_front();
    }
}

void TSimLine::clear() {
    queue_.clear();
    busyUntil_.reset();
}
