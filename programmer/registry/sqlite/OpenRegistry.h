#pragma once

#include "programmer/registry/TRegistry.h"
#include "programmer/registry/TRegistrySettings.h"

#include <memory>

// The registry the settings name, on its SQLite file; nullptr with the cause in `status`
// (TRegistryFault::off for VORPAGER_REGISTRY=off).
std::unique_ptr<TRegistry> openRegistry(const TRegistrySettings& settings, TRegistryStatus& status);
