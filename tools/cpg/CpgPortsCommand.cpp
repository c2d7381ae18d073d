/*
 * Reports the machine's serial ports from one scan, as a block of text for each port or, with
 * --json, one JSON object a line. runPortsCommand settles the options first, then collects the
 * output in one string and hands it to printOut at the end. block and jsonLine read the same Port
 * fields separately, so a field added to one does not show up in the other. The helpers below them
 * keep no state.
 */
#include "tools/cpg/CpgPortsCommand.h"

#include "platform/pc/ProcessTable.h"
#include "platform/pc/SerialPortList.h"
#include "tools/cpg/CpgErrors.h"
#include "tools/cpg/CpgExit.h"
#include "tools/cpg/CpgStreams.h"
#include "tools/cpg/TCpgListing.h"
#include "tools/cpg/TCpgOptions.h"

namespace {

using Port = pc::SerialPortList::Port;
using Verdict = pc::DeviceAccess::Verdict;

// A label column wide enough for "leads to".
std::string row(const std::string& label, const std::string& value) {
    // The label must be at most 10 characters: the subtraction is unsigned and would wrap for a
    // longer one. "leads to" has 8, so 2 spaces follow it and the value starts at column 12, after
    // the 2 of indent.
    return "  " + label + std::string(10 - label.size(), ' ') + value + "\n";
}

// Call it only when port.holder is not 0. With a known program the text is like "ModemManager (pid
// 812)", with only the number it is "process 812".
std::string holderText(const Port& port) {
    const std::string pid = "pid " + std::to_string(port.holder);
    return port.holderProgram.empty() ? "process " + std::to_string(port.holder)
                                      : port.holderProgram + " (" + pid + ")";
}

// The switch has no default; missing breaks out to the return at the end, which also gives every
// path a value.
std::string openText(const Port& port) {
    switch (port.access.verdict) {
    case Verdict::allowed:
        return "yes";
    case Verdict::denied:
        return "no: " + port.access.advice();
    case Verdict::missing:
        break;
    }
    return "no: the device is not there";
}

std::string usbText(const pc::SerialSysfs::Usb& usb) {
    return usb.description() + (usb.serial.empty() ? "" : ", serial " + usb.serial);
}

std::string block(const Port& port) {
    std::string out;
    // No device path means there are no links, driver row or access to tell, so the adapter is
    // named by its USB data alone, with "?" when even that is absent, and the block ends here.
    if (port.device.empty()) {
        out = "USB adapter " + (port.usb ? usbText(*port.usb) : std::string("?")) +
              ": taken from its serial driver (usbfs), no device\n";
        if (port.holder != 0) {
            out += row("held by", holderText(port));
        }
        return out;
    }
    out = port.device.string();
    for (const std::string& com : port.comPorts) {
        out += "  " + com;
    }
    out += port.present ? "\n" : "  gone\n";
    for (const auto& name : port.stableNames) {
        out += row(name.kind, name.link.string() + (name.dangles ? " (leads to nothing)" : ""));
    }
    if (!port.resolved.empty()) {
        out += row("leads to", port.resolved.string());
    }
    // A port that is gone still shows a driver if one is recorded; "none" is said only of a port
    // that is present.
    if (port.present || !port.driver.empty()) {
        out += row("driver", port.driver.empty() ? "none" : port.driver);
    }
    if (port.usb) {
        out += row("usb", usbText(*port.usb));
    }
    if (port.present) {
        out += row("open", openText(port));
    }
    if (port.holder != 0) {
        out += row("held by", holderText(port));
        // The empty label is padded to the full 10 spaces, so the advice lines up under the holder
        // above it.
        if (port.holderProgram == "ModemManager") {
            out += row("", "ModemManager probes new adapters: a udev rule setting "
                           "ID_MM_DEVICE_IGNORE keeps it off (man vorpager-cpg, PORTS)");
        }
    }
    return out;
}

// An empty value becomes a bare null, not "", so a reader of the JSON can tell that nothing is
// known.
std::string text(const std::string& value) {
    return value.empty() ? "null" : TCpgListing::jsonText(value);
}

// Elements go straight to jsonText, not through text, so an empty element stays a string; no
// elements give [].
std::string textArray(const std::vector<std::string>& values) {
    std::string out = "[";
    for (std::size_t i = 0; i < values.size(); ++i) {
        out += (i == 0 ? "" : ",") + TCpgListing::jsonText(values[i]);
    }
    return out + "]";
}

// The kind must match the scan's spelling exactly, as in "by-id"; another kind yields an empty
// list. Several links of one kind are kept in scan order.
std::vector<std::string> linksOf(const Port& port, const std::string& kind) {
    std::vector<std::string> links;
    for (const auto& name : port.stableNames) {
        if (name.kind == kind) {
            links.push_back(name.link.string());
        }
    }
    return links;
}

std::string jsonLine(const Port& port) {
    std::string usb = "null";
    if (port.usb) {
        usb = "{\"vendorId\":" + text(port.usb->vendorId) +
              ",\"productId\":" + text(port.usb->productId) +
              ",\"manufacturer\":" + text(port.usb->manufacturer) +
              ",\"product\":" + text(port.usb->product) + ",\"serial\":" + text(port.usb->serial) +
              "}";
    }
    // null when there is no device to open; otherwise one of three words, "gone" standing for the
    // missing verdict.
    std::string open = "null";
    if (!port.device.empty()) {
        open = port.access.verdict == Verdict::allowed  ? "\"yes\""
               : port.access.verdict == Verdict::denied ? "\"no\""
                                                        : "\"gone\"";
    }
    const bool denied = port.access.verdict == Verdict::denied;
    const std::string holder = port.holder == 0
                                   ? std::string("null")
                                   : "{\"pid\":" + std::to_string(port.holder) +
                                         ",\"program\":" + text(port.holderProgram) + "}";
    // The group is given only when access is denied, and is null otherwise. The fields built above
    // are inserted as finished JSON and must not go through text again, which would quote them.
    return "{\"device\":" + text(port.device.string()) +
           ",\"resolved\":" + text(port.resolved.string()) + ",\"name\":" + text(port.name) +
           ",\"com\":" + textArray(port.comPorts) +
           ",\"byId\":" + textArray(linksOf(port, "by-id")) +
           ",\"byPath\":" + textArray(linksOf(port, "by-path")) +
           ",\"driver\":" + text(port.driver) + ",\"usb\":" + usb +
           ",\"present\":" + (port.present ? "true" : "false") + ",\"open\":" + open +
           ",\"group\":" + text(denied ? port.access.group : "") +
           ",\"advice\":" + text(port.access.advice()) + ",\"holder\":" + holder + "}\n";
}

} // namespace

bool isPortsCommand(const std::string& command) {
    return command == "ports";
}

int runPortsCommand(const std::vector<std::string>& args) {
    bool json = false;
    std::vector<std::string> operands;
    int exit = exOk;
    // A false from parse means the command ends here with the status parse left in exit.
    if (!TCpgOptions("ports").flag("--json", json).parse(args, 1, operands, exit)) {
        return exit;
    }
    if (!operands.empty()) {
        return usage("ports takes no operand");
    }
    const auto ports = pc::SerialPortList::scan();
    // In plain text a blank line goes between blocks but not before the first; JSON lines already
    // end in their own newline.
    std::string out;
    for (const Port& port : ports) {
        out += json ? jsonLine(port) : (out.empty() ? "" : "\n") + block(port);
    }
    // An empty scan is a message and not a failure of its own: the status still comes from
    // printOut. The brltty note is left out under --json so that each line of the output stays a
    // JSON object.
    if (ports.empty()) {
        complain("no serial devices found");
    } else if (!json) {
        // Said once, for whichever adapter it took: the line of none of them would tell.
        if (const pid_t brltty = pc::ProcessTable::findProgram("brltty"); brltty != 0) {
            out += "\nbrltty (pid " + std::to_string(brltty) +
                   ") runs: the braille display daemon takes some USB-serial adapters for "
                   "braille displays (man vorpager-cpg, PORTS).\n";
        }
    }
    return printOut(out);
}
