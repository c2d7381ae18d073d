/*
 * Converts the wall time between milliseconds and calendar fields with the UTC functions, so no
 * zone offset is applied.
 */
#include "platform/views/TManualClock.h"

std::tm TManualClock::localTime() const {
    auto seconds = static_cast<std::time_t>(wallMs_ / 1000);
    std::tm result{};
    gmtime_r(&seconds, &result);
    return result;
}

void TManualClock::setLocalTime(int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    // tm counts years from 1900: 2000 becomes 100.
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    wallMs_ = static_cast<std::int64_t>(timegm(&t)) * 1000;
}
