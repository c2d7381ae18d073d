/*
 * Turns registry time stamps into text and back. The stored form goes through UTC calendar fields
 * in both directions, so it does not depend on the station's time zone, while the texts for people
 * go through localtime_r. The calendar fields know whole seconds only, so the milliseconds are
 * split off before the conversion and added again after parsing.
 */
#include "programmer/registry/RegistryTime.h"

#include <cstdio>
#include <ctime>

namespace {

std::string localText(TRegistryTime time, const char* format) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[40];
    // strftime gives 0 when the text does not fit, which makes the result an empty string.
    const std::size_t n = std::strftime(text, sizeof text, format, &local);
    return std::string(text, n);
}

} // namespace

TRegistryTime registryNow() {
    return std::chrono::time_point_cast<std::chrono::milliseconds>(
        std::chrono::system_clock::now());
}

std::string registryTimeText(TRegistryTime time) {
    // floor rounds down even before 1970, so the milliseconds stay within 0 to 999: an instant of
    // -1 ms becomes second -1 and 999 ms.
    const auto seconds = std::chrono::floor<std::chrono::seconds>(time);
    const auto millis = (time - seconds).count();
    const std::time_t t = std::chrono::system_clock::to_time_t(seconds);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[80];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                  static_cast<int>(millis));
    return text;
}

bool parseRegistryTime(std::string_view text, TRegistryTime& time) {
    // YYYY-MM-DDTHH:MM:SS.mmmZ, 24 characters.
    if (text.size() != 24) {
        return false;
    }
    const std::string copy(text);
    std::tm utc{};
    int millis = 0;
    int used = 0;
    // %n does not count among the 7 conversions. It is reached only after the closing Z has
    // matched, so without the Z `used` stays 0 and the text is refused.
    if (std::sscanf(copy.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d.%3dZ%n", &utc.tm_year, &utc.tm_mon,
                    &utc.tm_mday, &utc.tm_hour, &utc.tm_min, &utc.tm_sec, &millis, &used) != 7 ||
        used != 24) {
        return false;
    }
    // std::tm counts years from 1900 and months from 0, so 2027-01 becomes 127 and 0. timegm reads
    // the fields as UTC, where mktime would apply the local zone.
    utc.tm_year -= 1900;
    utc.tm_mon -= 1;
    const std::time_t seconds = timegm(&utc);
    time = std::chrono::time_point_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::from_time_t(seconds)) +
           std::chrono::milliseconds(millis);
    return true;
}

std::string localTimeText(TRegistryTime time) {
    return localText(time, "%Y-%m-%d %H:%M:%S");
}

std::string localDateText(TRegistryTime time) {
    return localText(time, "%Y-%m-%d");
}
