#pragma once

#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

// What the kernel's device model (sysfs, DeviceRoots::sysfs()) tells of serial lines: which
// there are (/sys/class/tty/NAME with a device behind it), the driver of each
// (/sys/class/tty/NAME/device/driver) and, for one on a USB adapter, the adapter's vendor
// and product (idVendor, idProduct and the manufacturer, product and serial strings of the
// USB device the line's folder lies in).
namespace pc::SerialSysfs {

struct Usb {
    std::string vendorId;  // "0403"
    std::string productId; // "6001"
    std::string manufacturer;
    std::string product;
    std::string serial;
    std::string number; // "189:3": the USB device's node in /dev/bus/usb, which usbfs opens
    // "0403:6001 FTDI FT232R USB UART", the strings that are there.
    std::string description() const;
    // The number of that node, to find who holds it (ProcessTable); 0 when not known.
    dev_t deviceNumber() const;
};

struct Line {
    std::string name;   // "ttyUSB0": /dev/ttyUSB0
    std::string driver; // "ftdi_sio", "cdc_acm", "serial8250"; empty when none is bound
    std::optional<Usb> usb;
};

// Every serial line, in the order of their names with numbers counted (ttyS2 before ttyS10).
// The standard ports' driver keeps a line for each port it may have (ttyS0 to ttyS31) whether
// or not a UART is there; one whose UART type is 0 (none found) is left out.
std::vector<Line> lines();
// The line of that name, when sysfs has it.
std::optional<Line> line(const std::string& name);
// USB devices of which a program holds an interface through usbfs, taken from its kernel
// driver: the braille display daemon (brltty) does that to some USB-serial adapters, and the
// adapter's line is gone while it does.
std::vector<Usb> takenFromTheirDriver();

// Whether name a comes before name b with the digits in them counted as numbers.
bool namesInOrder(const std::string& a, const std::string& b);

} // namespace pc::SerialSysfs
