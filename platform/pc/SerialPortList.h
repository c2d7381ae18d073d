#pragma once

#include "platform/pc/DeviceAccess.h"
#include "platform/pc/SerialSysfs.h"
#include "platform/pc/StableSerialNames.h"

#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

// The serial devices of this machine, for a technician choosing the name to give a port:
// every line the kernel has (SerialSysfs), every stable name in /dev/serial and the device it
// leads to (StableSerialNames; a dangling one stands for a device that is gone), and what
// COM1 to COM4 stand for (ComPortNames) where that is none of these, a pseudo-terminal say.
// For each: whether this user may open it (DeviceAccess) and who has it open (ProcessTable).
// Last come USB adapters that a program took from their serial driver (through usbfs), whose
// line is gone while it holds them.
namespace pc::SerialPortList {

struct Port {
    // The device node (/dev/ttyUSB0), or what COMn names; empty for an adapter taken from its
    // driver, which has none.
    std::filesystem::path device;
    // Where the device's links lead when that is another path (/dev/pts/3); else empty.
    std::filesystem::path resolved;
    std::string name;                  // "ttyUSB0"
    std::vector<std::string> comPorts; // "COM2": the programmer's ports that stand for it
    std::vector<StableSerialNames::Name> stableNames;
    std::string driver; // "ftdi_sio", "usbfs" (taken), "pseudo-terminal"; empty when unknown
    std::optional<SerialSysfs::Usb> usb;
    bool present = false; // the device node is there
    DeviceAccess access;
    pid_t holder = 0; // a process that has it open (a taken adapter: its USB node), by /proc
    std::string holderProgram;
};

std::vector<Port> scan();

} // namespace pc::SerialPortList
