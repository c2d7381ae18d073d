/*
 * Turns folders of sysfs into serial lines and USB adapters. Listing all lines and looking up a
 * single one both go through lineIn, so the same rules decide what counts as a line. The USB data
 * comes from climbing the device tree from a line's or an interface's folder until a USB device is
 * met. Listings that cannot be opened come back empty, and an attribute that cannot be read
 * becomes an empty string, so callers see missing facts rather than errors.
 */
#include "platform/pc/SerialSysfs.h"

#include "platform/pc/DeviceRoots.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sys/sysmacros.h>

namespace fs = std::filesystem;

namespace pc {

namespace {

// The first line of a sysfs attribute, without its line end; empty when it cannot be read.
std::string attribute(const fs::path& file) {
    std::ifstream in(file);
    std::string value;
    std::getline(in, value);
    // getline has already taken the line end, so this mostly trims trailing blanks; a value of
    // blanks alone becomes empty.
    while (!value.empty() && (value.back() == '\n' || value.back() == ' ')) {
        value.pop_back();
    }
    return value;
}

// The name of the driver a device folder's `driver` link leads to.
std::string driverOf(const fs::path& device) {
    std::error_code error;
    // The link is read, not followed: a target ending in "drivers/ftdi_sio" gives "ftdi_sio". With
    // no driver bound there is no link, and the result is empty.
    const fs::path driver = fs::read_symlink(device / "driver", error);
    return error ? std::string() : driver.filename().string();
}

// The USB device a folder lies in: the nearest folder up from it with idVendor and idProduct,
// within sysfs's devices.
std::optional<SerialSysfs::Usb> usbAbove(const fs::path& folder) {
    std::error_code error;
    const fs::path top = fs::weakly_canonical(DeviceRoots::sysfs() / "devices", error);
    // The start must be canonical: the parents of a link's own path would lead through the class
    // folder, not the device tree. The nearest match counts, as a hub further up has an idVendor
    // too. A folder that cannot be resolved sets error and ends the loop at once.
    for (fs::path at = fs::canonical(folder, error);
         !error && !at.empty() && at != top && at != at.parent_path(); at = at.parent_path()) {
        if (fs::exists(at / "idVendor", error) && fs::exists(at / "idProduct", error)) {
            return SerialSysfs::Usb{attribute(at / "idVendor"),     attribute(at / "idProduct"),
                                    attribute(at / "manufacturer"), attribute(at / "product"),
                                    attribute(at / "serial"),       attribute(at / "dev")};
        }
    }
    return std::nullopt;
}

std::optional<SerialSysfs::Line> lineIn(const fs::path& folder) {
    std::error_code error;
    const fs::path device = folder / "device";
    if (!fs::exists(device, error)) {
        return std::nullopt; // a virtual terminal, the console, a pseudo-terminal
    }
    SerialSysfs::Line line;
    line.name = folder.filename().string();
    line.driver = driverOf(device);
    // No UART behind a standard port: the 8250 driver reports type 0 (PORT_UNKNOWN).
    if (line.name.rfind("ttyS", 0) == 0 && attribute(folder / "type") == "0") {
        return std::nullopt;
    }
    line.usb = usbAbove(device);
    return line;
}

} // namespace

std::string SerialSysfs::Usb::description() const {
    std::string text = vendorId + ":" + productId;
    for (const std::string* part : {&manufacturer, &product}) {
        if (!part->empty()) {
            text += " " + *part;
        }
    }
    return text;
}

dev_t SerialSysfs::Usb::deviceNumber() const {
    unsigned major = 0;
    unsigned minor = 0;
    char end = 0;
    // The extra %c catches trailing text: "189:3" converts two fields and is accepted, "189:3x"
    // converts three, "189" one, and both of these give 0.
    if (std::sscanf(number.c_str(), "%u:%u%c", &major, &minor, &end) != 2) {
        return 0;
    }
    return makedev(major, minor);
}

// Walks both names together, comparing runs of digits by value and other characters one by one:
// "ttyS2" and "ttyS10" agree up to the digits, then 2 < 10 decides.
bool SerialSysfs::namesInOrder(const std::string& a, const std::string& b) {
    std::size_t i = 0;
    std::size_t j = 0;
    const auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    while (i < a.size() && j < b.size()) {
        if (digit(a[i]) && digit(b[j])) {
            std::size_t ei = i;
            std::size_t ej = j;
            while (ei < a.size() && digit(a[ei])) {
                ++ei;
            }
            while (ej < b.size() && digit(b[ej])) {
                ++ej;
            }
            // Nine digits fit any unsigned long, so stoul cannot throw for range; longer runs are
            // compared by their first nine digits.
            const unsigned long left = std::stoul(a.substr(i, std::min<std::size_t>(ei - i, 9)));
            const unsigned long right = std::stoul(b.substr(j, std::min<std::size_t>(ej - j, 9)));
            if (left != right) {
                return left < right;
            }
            i = ei;
            j = ej;
        } else {
            if (a[i] != b[j]) {
                return a[i] < b[j];
            }
            ++i;
            ++j;
        }
    }
    // One name has run out: the one with less left comes first, "ttyS" before "ttyS0". Equal names
    // give false, as std::sort requires.
    return a.size() - i < b.size() - j;
}

std::vector<SerialSysfs::Line> SerialSysfs::lines() {
    std::vector<Line> found;
    std::error_code error;
    for (const auto& entry :
         fs::directory_iterator(DeviceRoots::sysfs() / "class" / "tty", error)) {
        if (auto line = lineIn(entry.path())) {
            found.push_back(std::move(*line));
        }
    }
    // A directory iterator promises no order, so the order is made here.
    std::sort(found.begin(), found.end(),
              [](const Line& a, const Line& b) { return namesInOrder(a.name, b.name); });
    return found;
}

std::optional<SerialSysfs::Line> SerialSysfs::line(const std::string& name) {
    // The name becomes one step of a path; an empty name, a dot name or one with a slash would
    // lead to some other folder.
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..") {
        return std::nullopt;
    }
    return lineIn(DeviceRoots::sysfs() / "class" / "tty" / name);
}

std::vector<SerialSysfs::Usb> SerialSysfs::takenFromTheirDriver() {
    std::vector<Usb> taken;
    std::error_code error;
    // Interfaces are named BUS-PORT:CONFIG.INTERFACE ("1-2:1.0"), their device without the
    // part from the colon on.
    for (const auto& entry :
         fs::directory_iterator(DeviceRoots::sysfs() / "bus" / "usb" / "devices", error)) {
        const std::string name = entry.path().filename().string();
        if (name.find(':') == std::string::npos || driverOf(entry.path()) != "usbfs") {
            continue;
        }
        auto usb = usbAbove(entry.path());
        // A device of which several interfaces are taken counts once.
        if (usb && std::none_of(taken.begin(), taken.end(), [&usb](const Usb& other) {
                return other.number == usb->number && other.serial == usb->serial &&
                       other.description() == usb->description();
            })) {
            taken.push_back(std::move(*usb));
        }
    }
    std::sort(taken.begin(), taken.end(),
              [](const Usb& a, const Usb& b) { return namesInOrder(a.number, b.number); });
    return taken;
}

} // namespace pc
