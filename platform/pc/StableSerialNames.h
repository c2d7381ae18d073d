#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The names udev gives a serial device that stay the same across replugging, as symbolic
// links in /dev/serial (DeviceRoots::dev()): by-id (the adapter's maker, product and serial
// number: the same adapter in any socket) and by-path (the USB socket it sits in: the same
// socket whatever adapter). /dev/ttyUSB0 may be another adapter after a replug; these may not.
//
//     for (const auto& name : pc::StableSerialNames::of("/dev/ttyUSB0")) { ... name.link ... }
namespace pc::StableSerialNames {

struct Name {
    std::string kind;           // "by-id" or "by-path"
    std::filesystem::path link; // /dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0
    // Where the link leads, its links followed as far as they go (/dev/ttyUSB0); when it
    // dangles, the first path that does not exist.
    std::filesystem::path target;
    bool dangles = false; // nothing is at the target: the device is gone
};

// Every link in /dev/serial/by-id and then /dev/serial/by-path, each folder in name order.
std::vector<Name> all();
// The links that lead to the same device as `device` (by-id first); none for a device that
// does not exist.
std::vector<Name> of(const std::filesystem::path& device);

// What a path leads to through its symbolic links (each relative one taken from its own
// folder), and whether one of them lies in /dev/serial.
struct Chain {
    std::filesystem::path end; // the path itself when it is no link
    bool throughStableName = false;
    bool isLink = false;
};
Chain follow(const std::filesystem::path& path);

// Whether two paths name the same device: the same file once their links are followed, or
// character devices with the same number.
bool sameDevice(const std::filesystem::path& a, const std::filesystem::path& b);

} // namespace pc::StableSerialNames
