#pragma once

#include "programmer/registry/RegistryTime.h"
#include "programmer/registry/TPagerNumbers.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// How a programming ended, as its history row says:
//   programmed  the pager holds the codeplug
//   failed      it did not; with the transfer status (status)
//   suspect     the codeplug went out and the end is unknown (status): its numbers stay held
//   released    not a programming: the numbers of the row were given free
//   interrupted the program was asked to end (a signal) before the codeplug went out: the
//               pager keeps what it had, the numbers of a claim were given free (status)
// Every store keeps these names; a new one is a new version of each store's schema.
enum class TRecordResult : uint8_t { programmed, failed, suspect, released, interrupted };

std::string_view resultName(TRecordResult result);
std::optional<TRecordResult> resultFromName(std::string_view name);

// One row of the registry's history, which is only ever appended to: a correction is a new
// row. `id` is unique across every station (a random UUID), so that a central store can take
// the same row twice and keep it once.
struct TRegistryRecord {
    std::string id;
    TRegistryTime time{};
    std::string station;
    std::string user;
    std::string port;           // "COM1"
    std::string device;         // "/dev/ttyS0"
    std::string serial;         // empty when no pager was read
    int softwareVersion = -1;   // -1 when not known
    TPagerNumbers numbers;      // what the pager got (released: what was given free)
    std::string archive;        // the archive file's name, or "desktop"
    std::vector<uint8_t> image; // the 256 bytes written; empty when none went out
    std::string backup;         // the backup file; empty when none was written
    TRecordResult result = TRecordResult::programmed;
    uint16_t status = 0; // the transfer status of a failed or suspect programming
    std::string reused;  // numbers given to this pager from others: "address 001000007 from
                         // 4711000815 (programmed)", "; "-separated
    std::string runId;   // one id per sequential run; empty for a single programming
    std::string program; // "vorpager-cpg"
    std::string programVersion;

    bool operator==(const TRegistryRecord&) const = default;
};
