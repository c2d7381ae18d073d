/*
 * Turns a fault into its name by using the enumerator's value as an index, so the table must keep
 * the enum's order.
 */
#include "programmer/registry/TRegistryStatus.h"

#include <array>

std::string_view faultName(TRegistryFault fault) {
    static constexpr std::array<std::string_view, 13> names = {
        "none",        "off",   "cannotOpen", "readOnly", "full",        "damaged",    "busy",
        "newerSchema", "taken", "notHeld",    "failed",   "unreachable", "olderSchema"};
    const auto index = static_cast<std::size_t>(fault);
    return index < names.size() ? names[index] : "failed";
}
