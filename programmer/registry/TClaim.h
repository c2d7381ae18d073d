#pragma once

#include "programmer/registry/THolding.h"
#include "programmer/registry/TPagerNumbers.h"
#include "programmer/registry/TRegistryStatus.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One number of a claim and what held it before: nothing (the claim holds it new), this same
// pager (it keeps it), or another pager (the claim took it over with reuse allowed).
struct TClaimedNumber {
    THeldNumber number;
    std::optional<THolding> before;
};

// The numbers one pager holds from its claim until the programming is settled.
struct TClaim {
    std::string id; // the id of the history row that settle appends
    std::string serial;
    TPagerNumbers numbers;
    std::vector<TClaimedNumber> held;
    TRegistryTime time{};

    bool valid() const { return !id.empty(); }
    // The numbers taken over from other pagers, as the history row records them:
    // "address 001000007 from 4711000815 (programmed)", "; "-separated; empty for none.
    std::string reused() const;
};

enum class TClaimOutcome : uint8_t {
    granted, // the numbers are this pager's until settled
    held,    // another pager holds some of them (conflicts); nothing changed
    failed,  // the registry could not be asked or written (status); nothing changed
};

struct TClaimResult {
    TClaimOutcome outcome = TClaimOutcome::failed;
    TClaim claim;                     // granted
    std::vector<TConflict> conflicts; // held
    TRegistryStatus status;           // failed
    int steps = 0;                    // claimInSequence: steps of the sequence passed over

    bool granted() const { return outcome == TClaimOutcome::granted; }
};

// How a programming ended, for settle.
enum class TSettleKind : uint8_t {
    programmed,       // the pager holds the codeplug
    failedBeforeSend, // nothing reached the pager (port, read, password, backup, Out of Range)
    suspect,          // the codeplug went out but was not confirmed (no answer, a read-back
                      // that differs, a line that dropped, a stop before the read-back)
    interrupted,      // the program was asked to end before the codeplug went out
};

struct TOutcome {
    TSettleKind kind = TSettleKind::programmed;
    uint16_t status = 0; // the transfer status of the failure

    static TOutcome programmed() { return {TSettleKind::programmed, 0}; }
    static TOutcome failedBeforeSend(uint16_t status) {
        return {TSettleKind::failedBeforeSend, status};
    }
    static TOutcome suspect(uint16_t status) { return {TSettleKind::suspect, status}; }
    static TOutcome interrupted(uint16_t status) { return {TSettleKind::interrupted, status}; }
};

// What the programming flow knows of the programming beside its numbers, for the history row.
struct TProgrammingFacts {
    std::string port;   // "COM1"
    std::string device; // "/dev/ttyS0"
    int softwareVersion = -1;
    std::string archive;        // the archive's name, or "desktop"
    std::vector<uint8_t> image; // the 256 bytes written (empty when nothing went out)
    std::string backup;         // the backup file
    std::string runId;          // TRegistry::newRunId() once per sequential run; empty for one
};
