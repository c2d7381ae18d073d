/*
 * Turns the record of a failed port open, or of a port lost while open, into text for the user.
 * portFailureText picks the sentence by the kind of failure, and usbLossTail adds what may have
 * taken a USB adapter when the device is missing, gone or vanished. Device paths and the names of
 * programs, owners and groups go through shown, which makes them printable and limits their
 * length.
 */
#include "programmer/pager/service/PortFailureText.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr std::size_t longestPath = 60;

std::string shown(const std::string& path) {
    std::string out;
    for (const char c : path) {
        // Bytes from 0x80 up fail one of the two tests whether char is signed or not, so each
        // becomes one '?'.
        out += (c >= 0x20 && c < 0x7F) ? c : '?';
    }
    if (out.size() > longestPath) {
        // The end of a path tells devices apart better than its start. A path of 70 characters
        // becomes "..." and its last 57, which is 60 in all.
        out = "..." + out.substr(out.size() - (longestPath - 3));
    }
    return out;
}

std::string octal(unsigned mode) {
    char text[8];
    // The mask drops the file type bits, so 0100660 shows as "0660", and leaves at most four
    // digits, which fit the buffer.
    std::snprintf(text, sizeof text, "%04o", mode & 07777);
    return text;
}

// What may have taken a USB adapter, after the sentence about its device.
std::string usbLossTail(const pc::TSerialDevice::Failure& failure) {
    // Each sentence added starts with a space, so the tail can follow a finished sentence directly
    // and may be empty.
    std::string tail;
    const auto& by = failure.takenBy;
    if (!failure.takenAdapter.empty()) {
        // Pid 0 stands for an unknown taker; a known pid without a program name is shown as a bare
        // process number.
        const std::string taker = by.pid == 0 ? std::string("a program")
                                  : by.program.empty()
                                      ? "process " + std::to_string(by.pid)
                                      : shown(by.program) + " (pid " + std::to_string(by.pid) + ")";
        tail += " The USB adapter " + shown(failure.takenAdapter) + " is plugged in, but " + taker +
                " took it from its serial driver.";
    }
    // When brltty is itself the process on record as the taker, its pid is not given a second
    // time.
    if (failure.brltty != 0 && failure.brltty == by.pid) {
        tail += " brltty is the braille display daemon: it takes some USB-serial adapters for "
                "braille displays.";
    } else if (failure.brltty != 0) {
        tail += " brltty (pid " + std::to_string(failure.brltty) +
                ") runs: the braille display daemon takes some USB-serial adapters for braille "
                "displays.";
    }
    return tail;
}

} // namespace

std::string portFailureText(const pc::TSerialDevice::Failure& failure,
                            const pc::TSerialDevice::Holder& holder) {
    using Kind = pc::TSerialDevice::Failure::Kind;
    const std::string path = shown(failure.path);
    switch (failure.kind) {
    case Kind::none:
        return {};
    case Kind::missing:
        if (path.empty()) {
            return "No device is named for this port.";
        }
        // A target means the path is a link, so the sentence names the device that is missing and
        // the link that leads to it.
        return (failure.target.empty() ? "The device " + path + " does not exist."
                                       : "The device " + shown(failure.target) + ", where " + path +
                                             " leads, does not exist.") +
               usbLossTail(failure);
    case Kind::gone:
        if (failure.openedBefore) {
            return path + " was there at the last transfer and is gone" +
                   (failure.target.empty() ? std::string()
                                           : " (it led to " + shown(failure.target) + ")") +
                   "." + usbLossTail(failure);
        }
        return "The adapter of " + path + " was there and is gone: the link leads to " +
               shown(failure.target) + ", which no longer exists." + usbLossTail(failure);
    case Kind::vanished:
        return path +
               (failure.target.empty() ? std::string() : " (" + shown(failure.target) + ")") +
               " disappeared while it was open." + usbLossTail(failure);
    case Kind::notSerial:
        return path + " is not a serial device.";
    case Kind::permission:
        // Group read and write is what membership of the group gives; without it the hint
        // would send the user to the wrong place.
        if (!failure.group.empty() && (failure.mode & 060) == 060) {
            return "Permission denied on " + path + ": the user must be in group " +
                   shown(failure.group) + ".";
        }
        return "Permission denied on " + path +
               (failure.group.empty()
                    ? std::string()
                    : " (owner " + shown(failure.owner) + ", group " + shown(failure.group) +
                          ", mode " + octal(failure.mode) + ")") +
               ".";
    case Kind::busy:
        // The holder is described as far as it is known: program and pid, then pid alone, then
        // just another program.
        if (holder.pid != 0 && !holder.program.empty()) {
            return path + " is held by " + shown(holder.program) + " (pid " +
                   std::to_string(holder.pid) + ").";
        }
        if (holder.pid != 0) {
            return path + " is held by process " + std::to_string(holder.pid) + ".";
        }
        return path + " is held by another program.";
    case Kind::other:
        return path + " cannot be opened: " +
               (failure.error != 0 ? std::string(std::strerror(failure.error)) : "unknown error") +
               ".";
    }
    // Reached when kind holds a value outside the cases above; the text is then empty, as for no
    // failure.
    return {};
}
