#include "platform/clock/TManualClock.h"

TClock::time_point TManualClock::now() const {
    now_ += readStep_;
    return now_;
}

void TManualClock::sleepUntil(time_point deadline) {
    sleeps_.push_back(deadline);
    if (deadline > now_) {
        now_ = deadline;
    }
}

std::int64_t TManualClock::wallMs() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(now_.time_since_epoch() +
                                                                 wallOffset_)
        .count();
}

std::tm TManualClock::localTime() const {
    const auto seconds = static_cast<std::time_t>(wallMs() / 1000);
    std::tm result{};
    gmtime_r(&seconds, &result);
    return result;
}

void TManualClock::setLocalTime(int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    wallOffset_ = std::chrono::seconds(timegm(&t)) - now_.time_since_epoch();
}
