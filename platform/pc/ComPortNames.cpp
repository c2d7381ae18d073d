#include "platform/pc/ComPortNames.h"

#include "platform/pc/DeviceRoots.h"

#include <cstdlib>

namespace pc {

std::string comDevicePath(unsigned index) {
    if (index > 3) {
        return {};
    }
    const std::string number = std::to_string(index + 1);
    const char* chosen = std::getenv(("VORPAGER_COM" + number).c_str());
    if (chosen != nullptr && *chosen != '\0') {
        return chosen;
    }
    return (DeviceRoots::dev() / ("ttyS" + std::to_string(index))).string();
}

} // namespace pc
