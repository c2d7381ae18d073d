#include "platform/pc/DeviceRoots.h"

#include <cstdlib>

namespace pc {

namespace {

std::filesystem::path rootFrom(const char* variable, const char* system) {
    const char* chosen = std::getenv(variable);
    return chosen != nullptr && *chosen != '\0' ? chosen : system;
}

} // namespace

std::filesystem::path DeviceRoots::dev() {
    return rootFrom("VORPAGER_DEV_ROOT", "/dev");
}

std::filesystem::path DeviceRoots::sysfs() {
    return rootFrom("VORPAGER_SYSFS_ROOT", "/sys");
}

} // namespace pc
