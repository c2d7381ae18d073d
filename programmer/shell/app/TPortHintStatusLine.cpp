#include "programmer/shell/app/TPortHintStatusLine.h"

#include "platform/pc/ComPortNames.h"
#include "programmer/shell/data/Commands.h"
#include "programmer/shell/data/HintTable.h"

#include <string_view>

namespace {

// The status line shows code page 437 bytes; a device name is the user's own text, so only
// its printable ASCII is shown as it is.
std::string shownName(const std::string& path) {
    std::string shown;
    for (const char c : path) {
        shown += (c >= 32 && c <= 126) ? c : '?';
    }
    return shown;
}

} // namespace

const char* TPortHintStatusLine::hint(ushort aHelpCtx) {
    if (aHelpCtx < hcSetupCom1 || aHelpCtx > hcSetupCom4) {
        return THintStatusLine::hint(aHelpCtx);
    }
    const std::string text(hintText(aHelpCtx));
    std::string device = shownName(pc::comDevicePath(aHelpCtx - hcSetupCom1));
    // On 80 columns the full path of a device in /dev does not fit: its name alone does.
    // Any other path that does not fit keeps its end, which names the device.
    const int room = hintRoom() - static_cast<int>(text.size()) - 3;
    constexpr std::string_view devices = "/dev/";
    if (static_cast<int>(device.size()) > room && device.starts_with(devices)) {
        device.erase(0, devices.size());
    }
    constexpr std::string_view cut = "...";
    if (static_cast<int>(device.size()) > room && room > static_cast<int>(cut.size())) {
        device = std::string(cut) + device.substr(device.size() - (room - cut.size()));
    }
    portHint_ = text + " (" + device + ")";
    return portHint_.c_str();
}
