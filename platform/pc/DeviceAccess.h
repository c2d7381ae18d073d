#pragma once

#include <filesystem>
#include <string>

// Whether the user of this process may open a device for reading and writing, and when not,
// what would let them: serial devices belong to a group (dialout on Debian) whose members may
// use them, and a user added to it has the group only from the next login on.
//
//     const pc::DeviceAccess access = pc::DeviceAccess::of("/dev/ttyUSB0");
//     if (access.verdict == pc::DeviceAccess::Verdict::denied) { ... access.advice() ... }

namespace pc {

struct DeviceAccess {
    enum class Verdict { allowed, denied, missing };
    Verdict verdict = Verdict::missing;
    std::string owner;
    std::string group;
    unsigned mode = 0; // the permission bits
    // The group gives read and write, so joining it is the remedy.
    bool groupWouldDo = false;
    // The user is in the group's list, but this login began before they were added.
    bool joinedSinceLogin = false;
    std::string user; // the user of this process

    static DeviceAccess of(const std::filesystem::path& device);

    // For a device denied: "dialout: add yourself with sudo usermod -aG dialout ann, then log
    // in again"; "dialout: ann is in it since this login began: log in again"; "owner root,
    // group root, mode 0600". Empty otherwise.
    std::string advice() const;
};

} // namespace pc
