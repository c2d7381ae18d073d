/*
 * Maps a port name to an index and that index to a destination, reading the environment at each
 * forPort call, so a changed variable takes effect at the next one.
 */
#include "programmer/archive/printer/TPrinterDestination.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr std::string_view portNames[] = {"LPT1", "LPT2"};
constexpr std::size_t longestQueueName = 127;

} // namespace

int TPrinterDestination::portIndex(std::string_view portName) {
    for (int i = 0; i < 2; ++i) {
        if (portName == portNames[i]) {
            return i;
        }
    }
    return -1;
}

bool TPrinterDestination::isQueueName(std::string_view name) {
    if (name.empty() || name.size() > longestQueueName || name.front() == '-') {
        return false;
    }
    return std::all_of(name.begin(), name.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        // Codes 33 to 126 pass, so a blank, DEL and every byte of a multi-byte UTF-8 character are
        // refused.
        return u > ' ' && u < 127 && c != '/' && c != '\\' && c != '#' && c != '\'' && c != '"';
    });
}

TPrinterDestination TPrinterDestination::forPort(int index) {
    if (index < 0 || index > 1) {
        return {};
    }
    const std::string variable = "VORPAGER_" + std::string(portNames[index]);
    const char* chosen = std::getenv(variable.c_str());
    if (chosen == nullptr || *chosen == '\0') {
        return index == 0 ? TPrinterDestination{cupsDefault, {}} : TPrinterDestination{};
    }
    const std::string_view value = chosen;
    if (value.front() == '/') {
        return {path, std::string(value)};
    }
    if (isQueueName(value)) {
        return {cupsQueue, std::string(value)};
    }
    // An unusable value such as "my printer" gives none even for LPT1; the CUPS default is not
    // used in its place.
    return {};
}
