#pragma once

// What the parts of TRegistry (TRegistry.cpp, TRegistryLease.cpp, TRegistryOutbox.cpp) share
// of their writes.
#include "programmer/registry/TClaim.h"
#include "programmer/registry/THolding.h"
#include "programmer/registry/TPagerNumbers.h"

#include <algorithm>
#include <vector>

namespace registryWrites {

// A write that crossed another's (TRegistryFault::taken: a store where two writers can race,
// as PostgreSQL's READ COMMITTED, whose second insert of one number waits for the first and
// then meets the unique key) is tried again this often; the next try sees the other's rows.
constexpr int writeTries = 3;

inline const TRegistryStatus& statusOf(const TClaimResult& result) {
    return result.status;
}
inline const TRegistryStatus& statusOf(const TRegistryStatus& status) {
    return status;
}

template <typename Write>
auto retried(Write&& write) {
    auto result = write();
    for (int attempt = 1; attempt < writeTries && statusOf(result).fault == TRegistryFault::taken;
         ++attempt) {
        result = write();
    }
    return result;
}

inline const THolding* holdingOf(const std::vector<THolding>& holdings, const TNumberKey& key) {
    const auto found = std::find_if(holdings.begin(), holdings.end(),
                                    [&](const THolding& h) { return h.key == key; });
    return found != holdings.end() ? &*found : nullptr;
}

inline std::vector<TNumberKey> keysOf(const std::vector<THeldNumber>& numbers) {
    std::vector<TNumberKey> keys;
    for (const THeldNumber& number : numbers) {
        keys.push_back(number.key);
    }
    return keys;
}

inline TClaimResult failedClaim(TRegistryStatus status) {
    TClaimResult result;
    result.outcome = TClaimOutcome::failed;
    result.status = std::move(status);
    return result;
}

} // namespace registryWrites
