#include "programmer/shell/app/TPortHintStatusLine.h"

#include "platform/pc/ComPortNames.h"
#include "platform/pc/DeviceRoots.h"
#include "platform/pc/StableSerialNames.h"
#include "programmer/shell/data/Commands.h"
#include "programmer/shell/data/HintTable.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <vector>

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

// A name in the device folder without the folder: "by-id/usb-..." for a stable name in
// /dev/serial, "ttyUSB0" for /dev/ttyUSB0; any other path as it is.
std::string withoutFolder(const std::string& path) {
    const std::filesystem::path dev = pc::DeviceRoots::dev();
    for (const std::filesystem::path& folder : {dev / "serial", dev}) {
        const std::string prefix = folder.string() + "/";
        if (path.starts_with(prefix)) {
            return path.substr(prefix.size());
        }
    }
    return path;
}

} // namespace

const char* TPortHintStatusLine::hint(ushort aHelpCtx) {
    if (aHelpCtx < hcSetupCom1 || aHelpCtx > hcSetupCom4) {
        return THintStatusLine::hint(aHelpCtx);
    }
    const std::string text(hintText(aHelpCtx));
    const std::string device = pc::comDevicePath(aHelpCtx - hcSetupCom1);
    const int room = hintRoom() - static_cast<int>(text.size()) - 3;
    const auto fits = [room](const std::string& name) {
        return static_cast<int>(name.size()) <= room;
    };
    // The names the device goes by, best first: its stable name (the adapter whatever its
    // number today), then the device itself; each in full, then without its folder
    // (/dev/serial/ or /dev/), as far as the row has room.
    std::vector<std::string> names;
    const auto stable = pc::StableSerialNames::of(device);
    if (!stable.empty() && !pc::StableSerialNames::follow(device).throughStableName) {
        names.push_back(shownName(stable.front().link.string()));
        names.push_back(withoutFolder(names.back()));
    }
    names.push_back(shownName(device));
    names.push_back(withoutFolder(names.back()));
    const auto chosen = std::find_if(names.begin(), names.end(), fits);
    std::string shown = chosen != names.end() ? *chosen : names.back();
    // Any other path that does not fit keeps its end, which names the device.
    constexpr std::string_view cut = "...";
    if (!fits(shown) && room > static_cast<int>(cut.size())) {
        shown = std::string(cut) + shown.substr(shown.size() - (room - cut.size()));
    }
    portHint_ = text + " (" + shown + ")";
    return portHint_.c_str();
}
