/*
 * Reserves a pager's numbers in the registry before a programming and records afterwards how it
 * ended. `claim` opens the registry if needed and takes the numbers, either those in the desktop
 * codeplug or the next free ones of a sequence; `settle` then closes that claim with the outcome.
 * recordUnclaimed notes a failure without using a claim. With no registry, or one switched off,
 * claiming succeeds with nothing reserved and the recording calls do nothing. `logWord_` keeps the
 * word for the programming log.
 */
#include "programmer/pager/window/TPagerClaim.h"

#include "platform/pc/TStopSignals.h"
#include "platform/views/Commands.h"
#include "programmer/codeplug/model/TByteBuffer.h"
#include "programmer/pager/window/TRegistryAccess.h"
#include "programmer/port/TransferStatus.h"
#include "programmer/registry/TRegistry.h"
#include "programmer/shell/data/MessageTable.h"
#include "programmer/shell/views/MessageBox.h"

#include <utility>

namespace {

// The words of programming.log's "registry" member.
constexpr const char* notClaimed = "not claimed";
constexpr const char* notWritten = "not written";

// A programming that failed before sending and one that was interrupted share a word.
const char* settledWord(TSettleKind kind) {
    switch (kind) {
    case TSettleKind::programmed:
        return "programmed";
    case TSettleKind::failedBeforeSend:
    case TSettleKind::interrupted:
        return "released";
    case TSettleKind::suspect:
        return "suspect";
    }
    return "";
}

} // namespace

// Whether the registry is in use is decided once here; switching it off later does not affect this
// object.
TPagerClaim::TPagerClaim(TRegistryAccess* access, Mode mode, TProgrammingFacts facts)
    : access_(access), mode_(mode), on_(access != nullptr && !access->off()),
      facts_(std::move(facts)) {}

uint16_t TPagerClaim::open() {
    if (!on_) {
        return 0;
    }
    TRegistryStatus status;
    registry_ = access_->open(status);
    return registry_ != nullptr ? 0 : failed(status.cause);
}

void TPagerClaim::noteFailure(const std::string& text) {
    // The program is ending for a signal: no box waits for a key nobody may press.
    if (pc::TStopSignals::received() == 0) {
        showTallText(text, mkError);
    }
}

uint16_t TPagerClaim::failed(const std::string& cause) {
    logWord_ = notWritten;
    showTallText(registryErrorText(cause), mkError);
    return transferStatus::noRegistry;
}

// Starts afresh for each pager: the old claim, the step count and both images are cleared first,
// so that a later `settle` cannot record the previous pager's images under this one. Returns 0
// when the programming may go on.
uint16_t TPagerClaim::claim(const std::string& serial, TByteBuffer& desktop) {
    claim_ = {};
    steps_ = 0;
    facts_.image.clear();
    facts_.backup.clear();
    if (!on_) {
        return 0;
    }
    if (registry_ == nullptr && open() != 0) {
        return transferStatus::noRegistry;
    }
    if (mode_ == Mode::sequence) {
        return claimSequence(serial, desktop);
    }
    TPagerNumbers numbers;
    if (!TPagerNumbers::fromImage(desktop, numbers)) {
        return failed("the codeplug's numbers could not be read");
    }
    return claimSingle(serial, numbers);
}

// The claim itself finds the holders, in the transaction that would take the numbers, so
// that nothing can come between the question and the claim but the person's answer.
uint16_t TPagerClaim::claimSingle(const std::string& serial, const TPagerNumbers& numbers) {
    // Runs again only after the person has agreed to reuse the numbers; the second attempt passes
    // that consent along. Each other path returns.
    for (;;) {
        TClaimResult result = registry_->claim(serial, numbers, serial == reuseAllowedFor_);
        if (result.outcome == TClaimOutcome::granted) {
            claim_ = std::move(result.claim);
            return 0;
        }
        // Without a conflict to name there is nothing to ask about, so that too is reported as a
        // registry failure.
        if (result.outcome == TClaimOutcome::failed || result.conflicts.empty()) {
            return failed(result.status.cause);
        }
        // The question names the first holder and counts the others: three conflicts give one
        // description and 2 more.
        const std::string question =
            addressInUseText(result.conflicts.front().description(), result.conflicts.size() - 1);
        if (showCautiousQuery(question) != cmOK) {
            logWord_ = notClaimed;
            return transferStatus::addressInUse;
        }
        // The consent is kept by serial, so another claim for the same pager does not ask again,
        // while a different serial does.
        reuseAllowedFor_ = serial;
    }
}

// No question is asked here: held numbers are passed over in the registry's own search, which is
// limited to 1000 steps. `steps_` is set whatever the outcome.
uint16_t TPagerClaim::claimSequence(const std::string& serial, TByteBuffer& desktop) {
    constexpr int maxSteps = 1000;
    TClaimResult result = registry_->claimInSequence(serial, desktop, maxSteps);
    steps_ = result.steps;
    switch (result.outcome) {
    case TClaimOutcome::granted:
        claim_ = std::move(result.claim);
        return 0;
    case TClaimOutcome::held:
        return failed("the next " + std::to_string(maxSteps) +
                      " steps of the sequence are all held by other pagers");
    case TClaimOutcome::failed:
        break;
    }
    return failed(result.status.cause);
}

void TPagerClaim::settle(TOutcome outcome) {
    if (!on_ || registry_ == nullptr || !claim_.valid()) {
        return;
    }
    const TRegistryStatus status = registry_->settle(claim_, outcome, facts_);
    // Given up before the status is checked, so a second `settle` does nothing, even after a
    // failed write.
    claim_ = {};
    if (!status.ok()) {
        logWord_ = notWritten;
        noteFailure(recordNotWrittenText(status.cause));
        return;
    }
    logWord_ = settledWord(outcome.kind);
}

// Records a failed programming by serial and status. The result of reading the numbers is not
// checked, so the failure is recorded even when the codeplug yields none.
void TPagerClaim::recordUnclaimed(const std::string& serial, const TByteBuffer& desktop,
                                  uint16_t status) {
    if (!on_ || registry_ == nullptr) {
        return;
    }
    TPagerNumbers numbers;
    TPagerNumbers::fromImage(desktop, numbers);
    // A copy, so that leaving the images out of this record does not remove them from `facts_`.
    TProgrammingFacts facts = facts_;
    facts.image.clear();
    facts.backup.clear();
    const TRegistryStatus recorded = registry_->recordFailure(
        serial, numbers, status, facts, status == transferStatus::interrupted);
    if (!recorded.ok()) {
        logWord_ = notWritten;
        noteFailure(registryErrorText(recorded.cause));
        return;
    }
    logWord_ = notClaimed;
}
