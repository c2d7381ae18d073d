#include "programmer/options/OptionWindowTable.h"

#include "programmer/shell/data/Commands.h"

namespace {

constexpr TOptionWindowInfo windows[] = {
    {gpStandard, cmStandardOptions, "Standard Options", 59, 16},
    {gpTimeDate, cmTimeDateOptions, "Time and Date Options", 59, 14},
    {gpAlert, cmAlertOptions, "Alert Options", 59, 18},
    {gpAddress, cmAddressOptions, "ZYRA(tm) Address Options", 59, 20},
    {gpTerminal, cmTerminalOptions, "ZYRA(tm) Terminal Options", 36, 14},
};

} // namespace

std::span<const TOptionWindowInfo> optionWindowTable() {
    return windows;
}

const TOptionWindowInfo* optionWindowInfo(uint16_t group) {
    for (const TOptionWindowInfo& w : windows) {
        if (w.group == group) {
            return &w;
        }
    }
    return nullptr;
}

const TOptionWindowInfo* optionWindowOfCommand(uint16_t command) {
    for (const TOptionWindowInfo& w : windows) {
        if (w.command == command) {
            return &w;
        }
    }
    return nullptr;
}
