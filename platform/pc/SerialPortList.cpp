/*
 * Collects ports from four sources in turn and merges what belongs together. Sysfs lines come
 * first; each stable name and COM port is then looked up among the ports gathered so far and joins
 * the one it matches, or else may add a port of its own. Adapters held through usbfs are appended
 * without a lookup, since they have no device path. Presence, access and holder come last, because
 * they depend on the path and USB data set by the earlier passes.
 */
#include "platform/pc/SerialPortList.h"

#include "platform/pc/ComPortNames.h"
#include "platform/pc/DeviceRoots.h"
#include "platform/pc/ProcessTable.h"

#include <algorithm>
#include <cstdlib>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace fs = std::filesystem;

namespace pc {

namespace {

using Port = SerialPortList::Port;

// Unix 98 pseudo-terminal slaves have majors 136 to 143.
constexpr unsigned firstPtyMajor = 136;
constexpr unsigned lastPtyMajor = 143;

// Comparing the spelling first lets a path match even when its node is gone and sameDevice has
// nothing to stat.
bool matches(const Port& port, const fs::path& path) {
    return port.device.lexically_normal() == path.lexically_normal() ||
           (!port.device.empty() && StableSerialNames::sameDevice(port.device, path));
}

// The pointer leads into the vector, so a push_back may invalidate it; scan takes a new one from
// back() after adding a port.
Port* findPort(std::vector<Port>& ports, const fs::path& path) {
    const auto at = std::find_if(ports.begin(), ports.end(),
                                 [&path](const Port& p) { return matches(p, path); });
    return at == ports.end() ? nullptr : &*at;
}

// A device that sysfs may not have (a pseudo-terminal, a link to a device): its name and
// driver as far as they are known.
Port portAt(const fs::path& device) {
    Port port;
    port.device = device;
    const fs::path end = StableSerialNames::follow(device).end;
    std::error_code error;
    const fs::path real = fs::canonical(device, error);
    // canonical fails on a dangling path; the name then comes from where the links stop.
    const fs::path named = error ? end : real;
    // With /dev as the device folder, /dev/pts/3 gives "pts/3"; a path outside it would begin with
    // ".." and gives its last part alone.
    const fs::path relative = named.lexically_relative(DeviceRoots::dev());
    port.name = !relative.empty() && *relative.begin() != ".." ? relative.string()
                                                               : named.filename().string();
    if (const auto line = SerialSysfs::line(named.filename().string())) {
        port.driver = line->driver;
        port.usb = line->usb;
    }
    struct stat st {};
    if (port.driver.empty() && ::stat(device.c_str(), &st) == 0 && S_ISCHR(st.st_mode) &&
        major(st.st_rdev) >= firstPtyMajor && major(st.st_rdev) <= lastPtyMajor) {
        port.driver = "pseudo-terminal";
    }
    return port;
}

void completeFacts(Port& port) {
    if (port.device.empty()) {
        // An adapter taken from its driver: who holds its USB node.
        if (port.usb && port.usb->deviceNumber() != 0) {
            port.holder = ProcessTable::otherHolderOf(port.usb->deviceNumber());
            port.holderProgram = port.holder != 0 ? ProcessTable::programName(port.holder) : "";
        }
        return;
    }
    std::error_code error;
    port.present = fs::exists(port.device, error);
    const fs::path real = fs::canonical(port.device, error);
    // A plain node equals its canonical path, so resolved stays empty for it.
    if (!error && real != port.device.lexically_normal()) {
        port.resolved = real;
    }
    port.access = DeviceAccess::of(port.device);
    struct stat st {};
    if (::stat(port.device.c_str(), &st) == 0 && S_ISCHR(st.st_mode)) {
        port.holder = ProcessTable::otherHolderOf(st);
        port.holderProgram = port.holder != 0 ? ProcessTable::programName(port.holder) : "";
    }
}

} // namespace

std::vector<Port> SerialPortList::scan() {
    std::vector<Port> ports;
    for (auto& line : SerialSysfs::lines()) {
        Port port;
        port.device = DeviceRoots::dev() / line.name;
        port.name = line.name;
        port.driver = line.driver;
        port.usb = std::move(line.usb);
        ports.push_back(std::move(port));
    }
    for (auto& name : StableSerialNames::all()) {
        // A dangling link cannot be compared as a device, so its target is looked up instead:
        // by-id and by-path links to a vanished /dev/ttyUSB0 end up on one port.
        Port* port = findPort(ports, name.dangles ? name.target : name.link);
        if (port == nullptr) {
            ports.push_back(name.dangles ? Port{} : portAt(name.target));
            port = &ports.back();
            if (name.dangles) {
                port->device = name.target;
                port->name = name.target.filename().string();
            }
        }
        port->stableNames.push_back(std::move(name));
    }
    for (unsigned index = 0; index < 4; ++index) {
        const std::string com = "COM" + std::to_string(index + 1);
        const fs::path path = comDevicePath(index);
        const char* mapped = std::getenv(("VORPAGER_" + com).c_str());
        Port* port = findPort(ports, path);
        std::error_code error;
        // A standard port that is not there is no news; one the user named is.
        if (port == nullptr &&
            ((mapped != nullptr && *mapped != '\0') || fs::exists(path, error))) {
            ports.push_back(portAt(path));
            port = &ports.back();
        }
        // Two COM ports may lead to one device; both names then gather on the same port.
        if (port != nullptr) {
            port->comPorts.push_back(com);
        }
    }
    for (auto& usb : SerialSysfs::takenFromTheirDriver()) {
        Port port;
        port.driver = "usbfs";
        port.usb = std::move(usb);
        ports.push_back(std::move(port));
    }
    for (Port& port : ports) {
        completeFacts(port);
    }
    return ports;
}

} // namespace pc
