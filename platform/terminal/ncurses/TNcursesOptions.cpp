/*
 * Turns the text of a delay setting into milliseconds and shortens that wait for the decoder.
 */
#include "platform/terminal/ncurses/TNcursesOptions.h"

#include "platform/terminal/TInputDecoder.h"

#include <cerrno>
#include <cstdlib>

int TNcursesOptions::escapeTimeoutFrom(const char* value) {
    if (value == nullptr || *value == '\0') {
        return TInputDecoder::defaultEscapeTimeoutMs;
    }
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an old error would reject
    // a good number.
    errno = 0;
    const long ms = std::strtol(value, &end, 10);
    if (errno != 0 || *end != '\0' || ms < 0 || ms > 10000) {
        return TInputDecoder::defaultEscapeTimeoutMs;
    }
    return static_cast<int>(ms);
}

int TNcursesOptions::escapeDecisionMs(int escapeTimeoutMs) {
    // 50 gives 49, but 1 stays 1 rather than becoming no wait.
    return escapeTimeoutMs >= 2 ? escapeTimeoutMs - 1 : escapeTimeoutMs;
}
