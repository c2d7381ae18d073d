/*
 * Programs one pager and keeps the registry, the logs and the result line in step with what
 * happened to it. program reads the pager, claims the desktop's numbers for its serial number,
 * lets the nest do the rest and settles the claim by the outcome. One TProgrammingRecord is filled
 * along the way, and finish writes it out on each path, so whatever sets its status and registry
 * words must run before that. A failed read or a claim not granted leaves before anything is
 * written to the pager.
 */
#include "tools/cpg/TCpgProgramming.h"

#include "platform/pc/TStopSignals.h"
#include "programmer/pager/service/TPagerBackup.h"
#include "programmer/pager/service/TPagerService.h"
#include "programmer/pager/service/TProgrammingLog.h"
#include "programmer/pager/service/TProgrammingRecord.h"
#include "programmer/port/TPort.h"
#include "programmer/port/TransferStatus.h"
#include "tools/cpg/CpgErrors.h"
#include "tools/cpg/CpgExit.h"
#include "tools/cpg/CpgText.h"
#include "tools/cpg/TCpgNest.h"
#include "tools/cpg/TCpgReporter.h"

#include <ctime>
#include <utility>

namespace {

std::string orNone(const std::string& text) {
    return text.empty() ? "none" : utf8Text(text);
}

TPagerNumbers numbersOf(const TByteBuffer& image) {
    TPagerNumbers numbers;
    TPagerNumbers::fromImage(image, numbers);
    return numbers;
}

} // namespace

TCpgProgramming::TCpgProgramming(TCpgNest& nest, TPagerBackup& backup, TRegistry* registry,
                                 TRegistryIdentity identity, TCpgReporter& reporter)
    : nest_(nest), backup_(backup), registry_(registry), identity_(std::move(identity)),
      reporter_(reporter) {}

// The log is borrowed and not deleted here, so it must outlive the programming; nullptr turns it
// off. The path serves only the message when a line cannot be written.
void TCpgProgramming::setLog(TProgrammingLog* log, std::string path) {
    log_ = log;
    logPath_ = std::move(path);
}

// Takes the port, software version and backup from the record, so these must be filled in before
// the call; the device and the bytes written come from the nest as it stands now.
TProgrammingFacts TCpgProgramming::factsOf(const TProgrammingRecord& record) const {
    TProgrammingFacts facts;
    facts.port = record.port;
    facts.device = nest_.device();
    facts.softwareVersion = record.softwareVersion;
    facts.archive = archive;
    facts.image = nest_.written();
    facts.backup = record.backup;
    facts.runId = runId;
    return facts;
}

TPagerResult TCpgProgramming::program(TByteBuffer& desktop, const std::string& which) {
    // A signal that asks the program to end waits for this pager's record and log lines.
    const pc::TStopSignals::TDeferral deferred;
    TProgrammingRecord record;
    record.port = nest_.portName();
    record.archive = archive;
    record.station = identity_.station;
    record.program = identity_.program;
    record.programVersion = identity_.programVersion;
    record.runId = runId;
    uint16_t read = nest_.read();
    // Remembers a complete read before a stop signal turns the status into interrupted: the image
    // is whole then, and the record may still take the pager's data from it.
    const bool readWhole = read == 0;
    if (readWhole && pc::TStopSignals::received() != 0) {
        // Asked to end before the write began: nothing more goes to the pager.
        read = transferStatus::interrupted;
        record.takePager(nest_.service());
        record.softwareVersion = TPagerService::softwareVersion();
    }
    if (read != 0) {
        // The record names the numbers the pager was meant to get, taken from the desktop
        // codeplug.
        record.takeNumbers(desktop);
        record.status = read;
        std::string said;
        if (registry_ != nullptr) {
            // No pager answered, or not well enough to be known, or the program was asked to
            // end: nothing was claimed.
            record.registry = "not claimed";
            // The last argument tells the registry that the program was stopped, as opposed to a
            // transfer that failed. A row that cannot be written is reported and added to the
            // result line, but does not change the exit.
            const TRegistryStatus recorded =
                registry_->recordFailure(record.serial, numbersOf(desktop), read, factsOf(record),
                                         read == transferStatus::interrupted);
            if (!recorded.ok()) {
                complain("registry: " + recorded.cause);
                said = "; its record could not be written";
            }
        }
        // A log that cannot be written counts first, as it always has.
        const int logged = finish(record, which, said);
        const int failed = nest_.report(read, backup_);
        return {TPagerEnd::failed, logged != exOk ? logged : failed};
    }
    TClaimResult claim;
    if (registry_ != nullptr) {
        const std::string serial = serialNumberOf(nest_.service());
        // The claim comes before the write, so that the numbers are held before a pager can carry
        // them. claimInSequence may move `desktop` on to the numbers granted; claim takes fixed
        // numbers and leaves it as it is.
        claim = inSequence ? registry_->claimInSequence(serial, desktop)
                           : registry_->claim(serial, numbersOf(desktop), allowReuse);
        if (claim.outcome != TClaimOutcome::granted) {
            return refused(claim, record, desktop, which);
        }
        // For steps = 2 on COM1 this prints "COM1: 2 steps of the sequence passed over: other
        // pagers hold them".
        if (claim.steps > 0) {
            reporter_.info(nest_.portName() + ": " + std::to_string(claim.steps) +
                           (claim.steps == 1 ? " step" : " steps") +
                           " of the sequence passed over: other pagers hold them");
        }
    }
    // Only after the claim, since a sequence may have changed the desktop's numbers.
    record.takeNumbers(desktop);
    record.status = nest_.programRead(desktop, backup_, record);
    std::string said;
    // Whether the programming succeeded or failed, a granted claim is settled here, and before
    // finish, because settle supplies the record's registry word and the tail of the result line.
    // Without a registry there is nothing to settle and it counts as done.
    const bool settled = registry_ == nullptr || settle(claim.claim, record, said);
    const int logged = finish(record, which, said);
    if (record.status != 0) {
        const int failed = nest_.report(record.status, backup_);
        return {TPagerEnd::failed, logged != exOk ? logged : failed};
    }
    // An unsettled claim outranks a log that could not be written: the pager holds the codeplug,
    // but its claim was not closed.
    return {TPagerEnd::programmed, !settled ? exUnrecorded : logged};
}

// Called for any outcome other than granted. Held numbers and a registry failure part ways in
// status, record and exit, then share the log lines and the closing message.
TPagerResult TCpgProgramming::refused(const TClaimResult& claim, TProgrammingRecord& record,
                                      const TByteBuffer& desktop, const std::string& which) {
    record.takePager(nest_.service());
    record.softwareVersion = TPagerService::softwareVersion();
    record.takeNumbers(desktop);
    const bool held = claim.outcome == TClaimOutcome::held;
    if (held) {
        // One line for each conflict, so that several holders are all named.
        for (const TConflict& conflict : claim.conflicts) {
            complain(nest_.portName() + ": " + utf8Text(conflict.description()) + ".");
        }
        // As F4 answered No: a row of its own.
        record.status = transferStatus::addressInUse;
        record.registry = "not claimed";
        const TRegistryStatus recorded = registry_->recordFailure(record.serial, numbersOf(desktop),
                                                                  record.status, factsOf(record));
        if (!recorded.ok()) {
            complain("registry: " + recorded.cause);
        }
    } else {
        // No history row is tried here, as it is the registry itself that failed.
        complain("registry: " + claim.status.cause);
        record.status = transferStatus::noRegistry;
        record.registry = "not written";
    }
    finish(record, which, "");
    // The --allow-reuse hint is left out in a sequence, where program does not pass allowReuse to
    // the claim.
    complain(nest_.portName() + ": nothing was written to the pager" +
             (held && !inSequence ? std::string(" (--allow-reuse programs it all the same)")
                                  : std::string()));
    return held ? TPagerResult{TPagerEnd::refused, exInUse}
                : TPagerResult{TPagerEnd::noRegistry, exRegistry};
}

bool TCpgProgramming::settle(const TClaim& claim, TProgrammingRecord& record, std::string& said) {
    const uint16_t status = record.status;
    // The order of the tests matters. sent() is also true after a success, so status 0 goes first.
    // A stop during the write that let the codeplug out gives interrupted with sent() true: that
    // must count as suspect, because releasing numbers the pager may carry would let another pager
    // get them. Only a stop with nothing sent is settled as interrupted.
    const TOutcome outcome = status == 0    ? TOutcome::programmed()
                             : nest_.sent() ? TOutcome::suspect(status)
                             : status == transferStatus::interrupted
                                 ? TOutcome::interrupted(status)
                                 : TOutcome::failedBeforeSend(status);
    const TRegistryStatus settled = registry_->settle(claim, outcome, factsOf(record));
    if (!settled.ok()) {
        // The claim stays on the file as it was made: nobody else gets these numbers.
        record.registry = "not written";
        complain("registry: " + settled.cause);
        complain(nest_.portName() + ": the record of pager " + utf8Text(claim.serial) +
                 " could not be written: its numbers stay claimed for it (vorpager-cpg registry "
                 "release gives them free)");
        said = "; its record could not be written, its numbers stay claimed";
        // After a successful programming this makes program return exUnrecorded; after a failed
        // one, the exit for the failure or the log stands.
        return false;
    }
    const std::string reused = claim.reused();
    switch (outcome.kind) {
    case TSettleKind::programmed:
        record.registry = "programmed";
        said = reused.empty() ? "" : "; reused " + utf8Text(reused);
        break;
    // Nothing went to the pager in either case, so the numbers are free again and the log says the
    // same for both.
    case TSettleKind::failedBeforeSend:
    case TSettleKind::interrupted:
        record.registry = "released";
        said = "; claim released";
        break;
    case TSettleKind::suspect:
        record.registry = "suspect";
        said = "; suspect: its numbers stay held";
        break;
    }
    return true;
}

// Called last, with the record's status and registry word set. The time and device are filled in
// here, so they are those of the end of the attempt.
int TCpgProgramming::finish(TProgrammingRecord& record, const std::string& which,
                            const std::string& said) {
    int exit = exOk;
    record.time = std::time(nullptr);
    record.device = nest_.device();
    // A failure of this log is only reported; one of the --log file also becomes the exit status
    // exFile. Neither keeps the result line from being printed.
    if (!backup_.appendToLog(record)) {
        complain(backup_.logPath().string() + ": the programming log cannot be written");
    }
    if (log_ != nullptr && !log_->append(record.jsonLine())) {
        complain(logPath_ + ": the log cannot be written");
        exit = exFile;
    }
    // With `which` = "row 4" on COM1 the line starts "COM1: row 4: serial "; an empty number shows
    // as "none", and `said` brings its own leading "; ".
    reporter_.result(nest_.resultName() + ": " + (which.empty() ? "" : which + ": ") + "serial " +
                     orNone(record.serial) + ", inventory " + orNone(record.inventory) +
                     ", Code A " + orNone(record.codeA) + ", Code B " + orNone(record.codeB) +
                     ": " + record.result() + said);
    return exit;
}
