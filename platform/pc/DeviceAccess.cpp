#include "platform/pc/DeviceAccess.h"

#include "platform/pc/AccountNames.h"

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace pc {

DeviceAccess DeviceAccess::of(const std::filesystem::path& device) {
    DeviceAccess access;
    access.user = AccountNames::userName(::getuid());
    struct stat st {};
    if (::stat(device.c_str(), &st) != 0) {
        return access;
    }
    access.owner = AccountNames::userName(st.st_uid);
    access.group = AccountNames::groupName(st.st_gid);
    access.mode = st.st_mode & 07777;
    // access() asks as the real user, which is who runs the tool; root passes.
    if (::access(device.c_str(), R_OK | W_OK) == 0) {
        access.verdict = Verdict::allowed;
        return access;
    }
    access.verdict = Verdict::denied;
    access.groupWouldDo = (access.mode & 060) == 060 && st.st_uid != ::getuid();
    access.joinedSinceLogin = access.groupWouldDo && AccountNames::listedInGroup(st.st_gid) &&
                              !AccountNames::processHasGroup(st.st_gid);
    return access;
}

std::string DeviceAccess::advice() const {
    if (verdict != Verdict::denied) {
        return {};
    }
    if (joinedSinceLogin) {
        return group + ": " + user + " is in it since this login began: log in again";
    }
    if (groupWouldDo) {
        return group + ": add yourself with sudo usermod -aG " + group + " " + user +
               ", then log in again";
    }
    char octal[8];
    std::snprintf(octal, sizeof octal, "%04o", mode & 07777);
    return "owner " + owner + ", group " + group + ", mode " + octal;
}

} // namespace pc
