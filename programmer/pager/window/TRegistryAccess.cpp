#include "programmer/pager/window/TRegistryAccess.h"

#include <utility>

TRegistryAccess::TRegistryAccess(TRegistrySettings settings, Opener opener)
    : settings_(std::move(settings)), opener_(std::move(opener)) {}

TRegistry* TRegistryAccess::open(TRegistryStatus& status) {
    status = {};
    if (registry_ != nullptr) {
        return registry_.get();
    }
    if (off()) {
        status = TRegistryStatus::failure(TRegistryFault::off, "the registry is off");
        return nullptr;
    }
    registry_ = opener_(settings_, status);
    if (registry_ == nullptr && status.ok()) {
        status = TRegistryStatus::failure(TRegistryFault::failed,
                                          settings_.file.string() + ": the registry did not open");
    }
    return registry_.get();
}

void TRegistryAccess::endRun() {
    if (registry_ != nullptr) {
        registry_->endRun();
    }
}
