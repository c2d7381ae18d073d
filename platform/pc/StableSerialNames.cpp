/*
 * Lists udev's serial links and finds out where paths lead. Links are followed one step at a time,
 * because a dangling chain must still yield the path at which it stops. Whether a name dangles is
 * settled while listing, and of() relies on that to skip dead links before comparing devices.
 */
#include "platform/pc/StableSerialNames.h"

#include "platform/pc/DeviceRoots.h"

#include <algorithm>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace pc {

namespace {

// udev's links are one step; a user's link to one of them is two. More is a loop.
constexpr int mostLinks = 16;

// Works on the spelling alone: /dev/ttyUSB0 seen from /dev/serial is "../ttyUSB0", so it lies
// outside.
bool inFolder(const fs::path& path, const fs::path& folder) {
    const fs::path relative = path.lexically_normal().lexically_relative(folder.lexically_normal());
    return !relative.empty() && *relative.begin() != "..";
}

std::vector<StableSerialNames::Name> linksIn(const std::string& kind) {
    std::vector<StableSerialNames::Name> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(DeviceRoots::dev() / "serial" / kind, error)) {
        if (!entry.is_symlink(error)) {
            continue;
        }
        const auto chain = StableSerialNames::follow(entry.path());
        std::error_code missing;
        // A loop of links also counts as dangling, since exists cannot resolve the link that
        // follow stopped at.
        names.push_back({kind, entry.path(), chain.end, !fs::exists(chain.end, missing)});
    }
    std::sort(names.begin(), names.end(),
              [](const auto& a, const auto& b) { return a.link < b.link; });
    return names;
}

} // namespace

StableSerialNames::Chain StableSerialNames::follow(const fs::path& path) {
    Chain chain;
    chain.end = path;
    const fs::path serial = DeviceRoots::dev() / "serial";
    for (int step = 0; step < mostLinks; ++step) {
        std::error_code error;
        if (!fs::is_symlink(chain.end, error)) {
            break;
        }
        const fs::path to = fs::read_symlink(chain.end, error);
        if (error) {
            break;
        }
        chain.isLink = true;
        // Tested before the step, because it is the link that lies in /dev/serial, not its target.
        chain.throughStableName = chain.throughStableName || inFolder(chain.end, serial);
        // From /dev/serial/by-id, "../../ttyUSB0" becomes /dev/ttyUSB0.
        chain.end = (to.is_absolute() ? to : chain.end.parent_path() / to).lexically_normal();
    }
    return chain;
}

bool StableSerialNames::sameDevice(const fs::path& a, const fs::path& b) {
    std::error_code error;
    if (fs::equivalent(a, b, error)) {
        return true;
    }
    // Two separate nodes can stand for one device; equivalent tells them apart, but their device
    // numbers agree. st_rdev has a meaning only for device files, hence the type checks.
    struct stat left {};
    struct stat right {};
    return ::stat(a.c_str(), &left) == 0 && ::stat(b.c_str(), &right) == 0 &&
           S_ISCHR(left.st_mode) && S_ISCHR(right.st_mode) && left.st_rdev == right.st_rdev;
}

std::vector<StableSerialNames::Name> StableSerialNames::all() {
    auto names = linksIn("by-id");
    auto byPath = linksIn("by-path");
    // by-id stays in front, an order that of() and the port list carry on.
    names.insert(names.end(), byPath.begin(), byPath.end());
    return names;
}

std::vector<StableSerialNames::Name> StableSerialNames::of(const fs::path& device) {
    std::vector<Name> found;
    for (auto& name : all()) {
        if (!name.dangles && sameDevice(name.link, device)) {
            found.push_back(std::move(name));
        }
    }
    return found;
}

} // namespace pc
