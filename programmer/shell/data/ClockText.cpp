#include "programmer/shell/data/ClockText.h"

#include <array>
#include <cstdio>

std::string clockText(const std::tm& time) {
    const std::string blank(9, ' ');
    // 60 is a leap second.
    if (time.tm_hour < 0 || time.tm_hour > 23 || time.tm_min < 0 || time.tm_min > 59 ||
        time.tm_sec < 0 || time.tm_sec > 60) {
        return blank;
    }
    // The time field of the standard C text form 'Www Mmm dd hh:mm:ss yyyy'; asked for alone,
    // since the names of the day and month change width with the locale.
    std::array<char, 16> field{};
    if (std::strftime(field.data(), field.size(), "%H:%M:%S", &time) != 8) {
        return blank;
    }
    const int hour = (field[0] - '0') * 10 + (field[1] - '0');
    const int shown = hour % 12 == 0 ? 12 : hour % 12;
    std::array<char, 4> hours{};
    std::snprintf(hours.data(), hours.size(), "%2d", shown);
    return std::string(hours.data(), 2) + std::string(field.data() + 2, 6) +
           (hour < 12 ? 'A' : 'P');
}
