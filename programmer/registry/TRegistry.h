#pragma once

#include "programmer/registry/TClaim.h"
#include "programmer/registry/TRegistrySettings.h"
#include "programmer/registry/TRegistryStore.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TByteBuffer;

// The registry of programmed pagers: the rules by which a pager's numbers are claimed before
// it is written and settled after, on any store (registry/sqlite for one machine,
// registry/postgres for the stations of a depot). No number
// (inventory, Code A, individual Code B) is held by two pagers; a group Code B is shared and
// never held. Every settle and every release appends a history row in the same transaction
// as its change of the held numbers. A write that crosses another station's (a server store,
// where the second insert of one number fails on the unique key once the first commits) is
// tried again and then sees the other's numbers: the claim answers `held`, and
// claimInSequence steps on.
//
// A programming (Program Pager Single, or one pager of a sequential run):
//
//     auto registry = openRegistry(settings, status);         // registry/open
//     const std::string serial = serialNumberOf(pagerImage);  // after the read
//     TPagerNumbers numbers;
//     TPagerNumbers::fromImage(desktop, numbers);
//     TClaimResult claim = registry->claim(serial, numbers, allowReuse);
//     if (claim.outcome == TClaimOutcome::held) {
//         ... ask, or refuse: claim.conflicts[i].description() ...
//     } else if (claim.outcome == TClaimOutcome::failed) {
//         ... the pager is not touched: claim.status.cause ...
//     }
//     const uint16_t result = ...backup, write, verify...;
//     const TOutcome outcome = result == 0  ? TOutcome::programmed()
//                              : !sent      ? TOutcome::failedBeforeSend(result)
//                                           : TOutcome::suspect(result);
//     TRegistryStatus settled = registry->settle(claim.claim, outcome, facts);
//
// A sequential run steps over numbers that other nests hold:
//
//     const std::string run = TRegistry::newRunId();              // facts.runId of each pager
//     TClaimResult claim = registry->claimInSequence(serial, desktop);  // desktop moved on
//     ... program, settle ..., then TSequentialNumbers::advance as before for the next pager
//
// Before asking a person (the box of Program Pager Single): heldByOthers, which changes
// nothing. A failure before a claim (the port, the read) is recordFailure.
class TRegistry {
public:
    TRegistry(std::unique_ptr<TRegistryStore> store, TRegistryIdentity identity);
    ~TRegistry();
    TRegistry(const TRegistry&) = delete;
    TRegistry& operator=(const TRegistry&) = delete;

    const TRegistryIdentity& identity() const { return identity_; }
    std::string location() const { return store_->location(); }
    TRegistryStore& store() { return *store_; }
    // The wall clock of the time stamps (tests give a fixed one).
    void setClock(std::function<TRegistryTime()> clock) { clock_ = std::move(clock); }

    static std::string newRunId();

    // In one transaction: numbers held by another serial number give `held` with each holder
    // and change nothing; numbers this serial holds already are kept; the others become this
    // pager's, `claimed`. With allowReuse the numbers of other pagers pass to this one too and
    // the settle's history row records it (TClaim::reused).
    TClaimResult claim(const std::string& serial, const TPagerNumbers& numbers, bool allowReuse);
    // claim() of the image's numbers; while they are held by others, the image takes the next
    // step of the sequence (TSequentialNumbers::advance) and tries again, up to maxSteps
    // steps. On `granted` the image holds the granted numbers and result.steps says how many
    // steps were passed over; on `held` it holds the last step tried.
    TClaimResult claimInSequence(const std::string& serial, TByteBuffer& image,
                                 int maxSteps = 1000);
    // Ends a granted claim, in one transaction with its history row:
    //   programmed        the numbers become `programmed`; the numbers this serial held from an
    //                     earlier programming are released, the pager no longer has them
    //   failedBeforeSend  what the claim newly held is released (numbers it took over go back
    //                     to their pager); what the pager held already stays
    //   interrupted       as failedBeforeSend, the row's result `interrupted`: the program was
    //                     asked to end before the codeplug went out
    //   suspect           the numbers stay held as `suspect`, and so do the serial's older
    //                     ones, since the pager may still hold either
    TRegistryStatus settle(const TClaim& claim, TOutcome outcome, const TProgrammingFacts& facts);
    // A failed programming that never got to a claim (the port did not open, the read
    // failed): its history row only, `failed`, or `interrupted` when the program was asked to
    // end before the claim. The serial may be empty.
    TRegistryStatus recordFailure(const std::string& serial, const TPagerNumbers& numbers,
                                  uint16_t status, const TProgrammingFacts& facts,
                                  bool interrupted = false);
    // Gives the number free, and with it the other numbers its pager got in the same
    // programming (they are claimed and given together); appends a `released` row. `released`
    // lists what was given free. notHeld when no pager holds the number.
    TRegistryStatus release(const TNumberKey& key, std::vector<THolding>& released);

    // The numbers of `numbers` that pagers other than `serial` hold; changes nothing.
    TRegistryStatus heldByOthers(const std::string& serial, const TPagerNumbers& numbers,
                                 std::vector<TConflict>& conflicts);
    TRegistryStatus holdings(const std::vector<TNumberKey>& keys, std::vector<THolding>& out);
    // Every held number, by kind and number.
    TRegistryStatus allHoldings(std::vector<THolding>& out);
    // The history of a serial number, an inventory number or an address (Code A or Code B),
    // whichever the text matches, newest first; all of it for an empty text.
    TRegistryStatus history(std::string_view match, std::vector<TRegistryRecord>& out);

private:
    // One try of each write; the public operations try again when a try crossed another
    // station's write (TRegistryFault::taken).
    TClaimResult tryClaim(const std::string& serial, const TPagerNumbers& numbers, bool allowReuse);
    TRegistryStatus trySettle(const TClaim& claim, TOutcome outcome,
                              const TProgrammingFacts& facts);
    TRegistryStatus tryRelease(const TNumberKey& key, std::vector<THolding>& released);
    TRegistryRecord recordOf(const std::string& id, const std::string& serial,
                             const TPagerNumbers& numbers, const TProgrammingFacts& facts) const;
    // `current`: the holdings of the claim's numbers, read at the start of the settle.
    bool hold(const THeldNumber& number, const std::string& serial, THoldState state,
              const std::string& recordId, TRegistryTime time,
              const std::vector<THolding>& current);
    bool releaseUnlessRetaken(const TClaim& claim, const TClaimedNumber& number,
                              const std::vector<THolding>& current);
    TRegistryStatus storeFailure() const { return store_->failure(); }

    std::unique_ptr<TRegistryStore> store_;
    TRegistryIdentity identity_;
    std::function<TRegistryTime()> clock_;
};
