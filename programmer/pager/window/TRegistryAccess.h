#pragma once

#include "programmer/registry/TRegistry.h"
#include "programmer/registry/TRegistrySettings.h"

#include <functional>
#include <memory>

// The registry of programmed pagers as the programmer reaches it: the settings
// (VORPAGER_REGISTRY, VORPAGER_STATION) and the store the program chose (registry/open's
// openRegistry for the programmer: the file or the server), opened by the first programming
// that needs it and kept open for the rest of the run. An open that failed is tried again by
// the next programming, since a disk that was full may have room by then. Made without a
// store it is off, as with VORPAGER_REGISTRY=off: nothing is claimed or recorded.
//
//     TRegistryAccess access(TRegistrySettings::fromEnvironment(backups, "vorpager", version),
//                            &openRegistry);
//     TRegistryStatus status;
//     if (TRegistry* registry = access.open(status)) { ... } else if (!access.off()) {
//         ... the box with status.cause ...
//     }
class TRegistryAccess {
public:
    using Opener =
        std::function<std::unique_ptr<TRegistry>(const TRegistrySettings&, TRegistryStatus&)>;

    TRegistryAccess() { settings_.off = true; }
    TRegistryAccess(TRegistrySettings settings, Opener opener);

    bool off() const { return settings_.off || !opener_; }
    // Who writes the records (also while the registry is off): programming.log's lines name
    // the same station, program and version.
    const TRegistryIdentity& identity() const { return settings_.identity; }
    // The registry, opened at the first call; nullptr with the cause in `status` when it is
    // off (TRegistryFault::off) or could not be opened.
    TRegistry* open(TRegistryStatus& status);
    // Null until open succeeded.
    TRegistry* opened() const { return registry_.get(); }

private:
    TRegistrySettings settings_;
    Opener opener_;
    std::unique_ptr<TRegistry> registry_;
};
