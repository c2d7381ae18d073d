#pragma once

#include "programmer/registry/TRegistry.h"

#include <cstdint>
#include <string>

class TByteBuffer;
class TCpgNest;
class TCpgReporter;
class TPagerBackup;
class TProgrammingLog;
struct TProgrammingRecord;

// How one pager's programming ended, for the run around it.
enum class TPagerEnd : uint8_t {
    programmed, // the pager holds the codeplug (its record may still have failed: exit)
    failed,     // the pager's transfer failed (exit: its class)
    refused,    // another pager holds its numbers: nothing was written (exInUse)
    noRegistry, // the registry could not be asked or written: nothing was written (exRegistry)
};

struct TPagerResult {
    TPagerEnd end = TPagerEnd::failed;
    int exit = 0; // CpgExit: 0, the pager's failure, or exUnrecorded after a programming
};

// One pager programmed by vorpager-cpg with its numbers claimed in the registry: the read,
// the claim for the serial number read (fixed numbers, or the next free step of a sequence),
// the rest of the programming (TCpgNest::programRead), the claim settled as the programming
// ended (programmed; released when nothing was sent; suspect when the codeplug went out
// unconfirmed; interrupted when a signal stopped it before the write), the lines of
// programming.log and --log, and the result line. A failure before
// the claim (the port, the read) is a history row of its own, and so is a refusal for numbers
// other pagers hold (status 18, as F4's No). Without a registry (nullptr:
// VORPAGER_REGISTRY=off) it programs as it did before the registry.
//
//     TCpgProgramming programming(nest, backup, registry.get(), identity, reporter);
//     programming.archive = "/home/ann/BATCH.CPG";
//     programming.runId = TRegistry::newRunId();      // a sequential run or roster
//     programming.inSequence = true;
//     const TPagerResult r = programming.program(codeplug.image, "pager 1 of 3");
class TCpgProgramming {
public:
    TCpgProgramming(TCpgNest& nest, TPagerBackup& backup, TRegistry* registry,
                    TRegistryIdentity identity, TCpgReporter& reporter);

    // The --log file beside programming.log (open), or none.
    void setLog(TProgrammingLog* log, std::string path);

    std::string archive;     // where the codeplug came from, for the records
    std::string runId;       // one id for every pager of the run; empty for one pager
    bool inSequence = false; // claimInSequence: the desktop moves on past numbers others hold
    bool allowReuse = false; // numbers other pagers hold pass to this one (recorded)

    // Programs the pager in the nest with `desktop` (in a sequence, first moved on to the
    // numbers granted). `which` heads the result line ("pager 2 of 3", "row 4"), or is empty.
    TPagerResult program(TByteBuffer& desktop, const std::string& which);

private:
    TProgrammingFacts factsOf(const TProgrammingRecord& record) const;
    // A claim not granted: another pager holds the numbers, or the registry failed. Nothing is
    // written; the refusal is logged (status 18 or 19), a refusal of held numbers recorded.
    TPagerResult refused(const TClaimResult& claim, TProgrammingRecord& record,
                         const TByteBuffer& desktop, const std::string& which);
    // The settle's record, what the log's claim says and the result line's words for it;
    // false when the registry could not take it.
    bool settle(const TClaim& claim, TProgrammingRecord& record, std::string& said);
    // The log lines and the result line; the exit of a log that could not be written.
    int finish(TProgrammingRecord& record, const std::string& which, const std::string& said);

    TCpgNest& nest_;
    TPagerBackup& backup_;
    TRegistry* registry_;
    TRegistryIdentity identity_;
    TCpgReporter& reporter_;
    TProgrammingLog* log_ = nullptr;
    std::string logPath_;
};
