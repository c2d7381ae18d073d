/*
 * Counts milliseconds from steady_clock's arbitrary epoch, so only differences between readings
 * mean anything, and breaks down local time without localtime's shared buffer.
 */
#include "platform/views/TSystemClock.h"

#include <chrono>

std::uint64_t TSystemClock::milliseconds() const {
    using namespace std::chrono;
    return static_cast<std::uint64_t>(
        duration_cast<std::chrono::milliseconds>(steady_clock::now().time_since_epoch()).count());
}

std::tm TSystemClock::localTime() const {
    std::time_t now = std::time(nullptr);
    std::tm result{};
    localtime_r(&now, &result);
    return result;
}
