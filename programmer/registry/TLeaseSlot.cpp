/*
 * Expands a lease slot into one row or key for each of its numbers. The rows share the slot's id,
 * holder, station and time.
 */
#include "programmer/registry/TLeaseSlot.h"

std::vector<THolding> TLeaseSlot::rows() const {
    std::vector<THolding> out;
    for (const THeldNumber& number : numbers) {
        // The values follow the member order of THolding, so a change of that order must be
        // matched here.
        out.push_back({number.key, number.field, leaseHolder(station), THoldState::leased, id,
                       station, time});
    }
    return out;
}

std::vector<TNumberKey> TLeaseSlot::keys() const {
    std::vector<TNumberKey> out;
    for (const THeldNumber& number : numbers) {
        out.push_back(number.key);
    }
    return out;
}

std::string leaseHolder(const std::string& station) {
    return "lease:" + station;
}
