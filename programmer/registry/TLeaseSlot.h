#pragma once

#include "programmer/registry/THolding.h"
#include "programmer/registry/TPagerNumbers.h"

#include <cstdint>
#include <string>
#include <vector>

// One slot of a station's lease: one step of a sequential run's sequence (its inventory
// number, Code A and individual Code B, leased together) that the central registry holds for
// the station until a pager of the run takes it or the run gives it back. On the server each
// number is a row of the held table in state leased, its holder leaseHolder(station), the
// slot's id as its record id; the station keeps the same slots in its own file
// (TStationStore), so that it knows them while the server cannot be reached.
struct TLeaseSlot {
    std::string id;
    std::string runId;
    int64_t position = 0; // the slot's place in the run's lease, in the sequence's order
    std::vector<THeldNumber> numbers;
    std::string station;
    TRegistryTime time{};
    std::string serial; // the pager of the run that took it; empty while it is free

    // The rows the central registry holds for the slot while it is leased.
    std::vector<THolding> rows() const;
    std::vector<TNumberKey> keys() const;
    bool free() const { return serial.empty(); }
};

// The holder of a station's leased numbers in the held table, in place of a pager's serial
// number: "lease:BENCH-2".
std::string leaseHolder(const std::string& station);
