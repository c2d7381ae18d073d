#pragma once

#include "programmer/registry/RegistryTime.h"
#include "programmer/registry/TNumberKey.h"

#include <optional>
#include <string>
#include <string_view>

// How a pager holds a number:
//   claimed     between the claim and the end of the programming
//   programmed  the pager was programmed with it
//   suspect     the codeplug went out but the programming did not end well (no confirmation,
//               a read-back that differs, a line that dropped): the pager may hold it
//   leased      reserved for the next pagers of a station's sequential run (a central store;
//               TLeaseSlot), so that the station can go on while the server is gone
enum class THoldState : uint8_t { claimed, programmed, suspect, leased };

std::string_view stateName(THoldState state);
std::optional<THoldState> stateFromName(std::string_view name);

// One held number: which pager (serial number) holds it, in which state, since when, at which
// station, and the programming (record id) that gave it.
struct THolding {
    TNumberKey key;
    TNumberField field = TNumberField::codeA;
    std::string serial;
    THoldState state = THoldState::claimed;
    std::string recordId;
    std::string station;
    TRegistryTime time{};
};

// A number that a claim wants and another pager holds: where this pager has it, and who holds
// it.
struct TConflict {
    TNumberField field = TNumberField::codeA;
    THolding holder;

    // "Code A 001000007 is already in pager 4711000815, programmed 2027-01-02 at station
    // BENCH-2": what a person is told before the number is given again. A leased number:
    // "Code A 001000007 is leased to station BENCH-2 since 2027-01-02".
    std::string description() const;
};
