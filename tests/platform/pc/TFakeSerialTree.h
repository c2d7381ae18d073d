#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

// A machine's device folder and sysfs in a folder of the test's, laid out as the kernel and
// udev lay them out for USB-serial adapters and standard ports, since no adapter can be
// plugged in where the tests run. Each line's node in the device folder is a link to a
// pseudo-terminal's slave (or to nothing), so that opening it, holding it and losing it are
// real. VORPAGER_DEV_ROOT and VORPAGER_SYSFS_ROOT point at the tree while it lives.
//
//     TFakeSerialTree tree(dir / "machine");
//     const fs::path byId = tree.plugIn({}, pty.slavePath());     // ttyUSB0, FTDI, socket 2
//     ... pc::SerialPortList::scan() ...
//     tree.takeFromDriver({}, "136:4", false);                     // as brltty takes it
class TFakeSerialTree {
public:
    struct Adapter {
        std::string line = "ttyUSB0";
        std::string driver = "ftdi_sio";
        std::string vendorId = "0403";
        std::string productId = "6001";
        std::string manufacturer = "FTDI";
        std::string product = "FT232R USB UART";
        std::string serial = "A50285BI";
        int socket = 2; // the USB socket: 1-2, by-path ...-usb-0:2:1.0-port0
    };

    explicit TFakeSerialTree(std::filesystem::path root) : root_(std::move(root)) {
        std::filesystem::create_directories(dev() / "serial" / "by-id");
        std::filesystem::create_directories(dev() / "serial" / "by-path");
        std::filesystem::create_directories(sysfs() / "class" / "tty");
        std::filesystem::create_directories(sysfs() / "bus" / "usb" / "devices");
        ::setenv("VORPAGER_DEV_ROOT", dev().c_str(), 1);
        ::setenv("VORPAGER_SYSFS_ROOT", sysfs().c_str(), 1);
    }
    ~TFakeSerialTree() {
        ::unsetenv("VORPAGER_DEV_ROOT");
        ::unsetenv("VORPAGER_SYSFS_ROOT");
    }
    TFakeSerialTree(const TFakeSerialTree&) = delete;
    TFakeSerialTree& operator=(const TFakeSerialTree&) = delete;

    std::filesystem::path dev() const { return root_ / "dev"; }
    std::filesystem::path sysfs() const { return root_ / "sys"; }
    std::filesystem::path node(const std::string& line) const { return dev() / line; }

    std::filesystem::path byIdOf(const Adapter& a) const {
        std::string product = a.product;
        for (char& c : product) {
            c = c == ' ' ? '_' : c;
        }
        return dev() / "serial" / "by-id" /
               ("usb-" + a.manufacturer + "_" + product + "_" + a.serial + "-if00-port0");
    }
    std::filesystem::path byPathOf(const Adapter& a) const {
        return dev() / "serial" / "by-path" /
               ("pci-0000:00:14.0-usb-0:" + std::to_string(a.socket) + ":1.0-port0");
    }

    // The adapter's USB device, its interface and its line in sysfs; its node (a link to
    // `device`, none when empty) and its by-id and by-path links in the device folder.
    // The by-id link.
    std::filesystem::path plugIn(const Adapter& a, const std::string& device) {
        namespace fs = std::filesystem;
        const fs::path usb = usbDevice(a);
        fs::create_directories(usb);
        write(usb / "idVendor", a.vendorId);
        write(usb / "idProduct", a.productId);
        write(usb / "manufacturer", a.manufacturer);
        write(usb / "product", a.product);
        write(usb / "serial", a.serial);
        write(usb / "dev", "189:" + std::to_string(a.socket));
        const fs::path interface = usb / interfaceName(a);
        const fs::path port = interface / a.line;
        const fs::path tty = port / "tty" / a.line;
        fs::create_directories(tty);
        link(interface / "driver", driverFolder("usb", a.driver));
        link(port / "driver", driverFolder("usb-serial", a.driver));
        fs::create_directory_symlink("../../../" + a.line, tty / "device");
        link(sysfs() / "class" / "tty" / a.line, tty);
        link(sysfs() / "bus" / "usb" / "devices" / interfaceName(a), interface);
        if (!device.empty()) {
            fs::create_symlink(device, node(a.line));
        }
        fs::create_symlink("../../" + a.line, byIdOf(a));
        fs::create_symlink("../../" + a.line, byPathOf(a));
        return byIdOf(a);
    }

    // The adapter's line gone as when a program takes the adapter from its serial driver
    // through usbfs (brltty does): its sysfs line and its node removed, its interface bound
    // to usbfs, its USB node numbered `usbNode` ("136:4", a pseudo-terminal's, so that a
    // holder can be found). udev removes the stable links soon after; `keepLinks` leaves them
    // dangling, as in the moment before.
    void takeFromDriver(const Adapter& a, const std::string& usbNode, bool keepLinks) {
        namespace fs = std::filesystem;
        const fs::path interface = usbDevice(a) / interfaceName(a);
        std::error_code error;
        fs::remove_all(interface / a.line, error);
        fs::remove(sysfs() / "class" / "tty" / a.line, error);
        fs::remove(interface / "driver", error);
        link(interface / "driver", driverFolder("usb", "usbfs"));
        write(usbDevice(a) / "dev", usbNode);
        fs::remove(node(a.line), error);
        if (!keepLinks) {
            fs::remove(byIdOf(a), error);
            fs::remove(byPathOf(a), error);
        }
    }

    // A standard port of the 8250 driver: its UART type ("4" a 16550A, "0" none found) and
    // its node (a link to `device`, none when empty).
    void addStandardPort(const std::string& line, const std::string& uartType,
                         const std::string& device) {
        namespace fs = std::filesystem;
        const fs::path platform = sysfs() / "devices" / "platform" / "serial8250";
        const fs::path tty = platform / "tty" / line;
        fs::create_directories(tty);
        if (!fs::exists(platform / "driver")) {
            link(platform / "driver", driverFolder("platform", "serial8250"));
        }
        write(tty / "type", uartType);
        fs::create_directory_symlink("../../../serial8250", tty / "device");
        link(sysfs() / "class" / "tty" / line, tty);
        if (!device.empty()) {
            fs::create_symlink(device, node(line));
        }
    }

private:
    std::filesystem::path usbDevice(const Adapter& a) const {
        return sysfs() / "devices" / "pci0000:00" / "0000:00:14.0" / "usb1" /
               ("1-" + std::to_string(a.socket));
    }
    static std::string interfaceName(const Adapter& a) {
        return "1-" + std::to_string(a.socket) + ":1.0";
    }
    std::filesystem::path driverFolder(const std::string& bus, const std::string& driver) const {
        const std::filesystem::path folder = sysfs() / "bus" / bus / "drivers" / driver;
        std::filesystem::create_directories(folder);
        return folder;
    }
    // A link relative to its own folder, as sysfs makes them.
    static void link(const std::filesystem::path& at, const std::filesystem::path& to) {
        std::filesystem::create_directory_symlink(to.lexically_relative(at.parent_path()), at);
    }
    static void write(const std::filesystem::path& file, const std::string& value) {
        std::ofstream(file) << value << "\n";
    }

    std::filesystem::path root_;
};
