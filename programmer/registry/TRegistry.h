#pragma once

#include "programmer/registry/TClaim.h"
#include "programmer/registry/TRegistrySettings.h"
#include "programmer/registry/TRegistryStore.h"
#include "programmer/registry/TStationStore.h"

#include <functional>
#include <memory>
#include <optional>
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
//     TClaimResult claim = registry->claimInRun(run, serial, desktop);  // desktop moved on
//     ... program, settle ..., then TSequentialNumbers::advance as before for the next pager
//
// Before asking a person (the box of Program Pager Single): heldByOthers, which changes
// nothing. A failure before a claim (the port, the read) is recordFailure.
//
// On a server, a station can go on through an outage (useStation, VORPAGER_LEASE): a run
// claims with claimInRun, which at the run's first pager leases the next slots of the
// sequence (TLeaseSlot) and takes each pager's numbers from them, topping the lease up as it
// goes; endRun gives the unused slots back. While the server cannot be reached the run goes
// on with the slots it holds, and only those; settles and records go to the station's
// outbox, which the next claim, or sync, sends. Without a slot left the claim fails
// `unreachable`, and the flow stops with leaseSpentMessage.
//
//     registry->useStation(opener, settings.server, settings.lease);   // registry/open
//     TClaimResult claim = registry->claimInRun(run, serial, desktop);
//     ... program, settle (online, or into the outbox) ...
//     registry->endRun();                                               // the run's end
class TRegistry {
public:
    // What a sequential run that cannot go on for the server tells the person, byte for byte.
    static constexpr const char* leaseSpentMessage =
        " The registry server cannot be reached; no addresses are left in this station's "
        "lease. ";

    // Opens the station's own file (TStationStore) when it is first needed.
    using StationOpener = std::function<std::unique_ptr<TStationStore>(TRegistryStatus&)>;

    TRegistry(std::unique_ptr<TRegistryStore> store, TRegistryIdentity identity);
    // Gives the current run's unused slots back (endRun), as far as it can.
    ~TRegistry();
    TRegistry(const TRegistry&) = delete;
    TRegistry& operator=(const TRegistry&) = delete;

    const TRegistryIdentity& identity() const { return identity_; }
    std::string location() const { return store_->location(); }
    TRegistryStore& store() { return *store_; }
    // The wall clock of the time stamps (tests give a fixed one).
    void setClock(std::function<TRegistryTime()> clock) { clock_ = std::move(clock); }

    static std::string newRunId();

    // The station's own file beside this central registry, for its leases and its outbox;
    // `registryKey` names this registry in the file's rows (the server's connection string),
    // `leaseSize` is the slots a run holds ahead (0: claims go to the server alone, and only a
    // write the server could not take is kept for it).
    void useStation(StationOpener opener, std::string registryKey, int leaseSize);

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
    // The next pager of the sequential run `runId`: claimInSequence, or with a lease
    // (useStation) the run's next slot: a new run first ends the one before; the lease is
    // topped up from the image's step on, so that leaseSize slots stay free after this
    // pager's. The image moves on to the slot's step (result.steps: the steps passed over,
    // held by others when the slot was leased); the server turns the slot's leased rows into
    // this pager's claim. While the server cannot be reached the slot is granted from the
    // station's file (claim.offline); with no slot left the claim fails with
    // TRegistryFault::unreachable.
    TClaimResult claimInRun(const std::string& runId, const std::string& serial, TByteBuffer& image,
                            int maxSteps = 1000);
    // The end of the current run: its unused slots are given back (kept in the outbox while
    // the server cannot be reached). Nothing to do without a run.
    TRegistryStatus endRun();
    // Ends a granted claim, in one transaction with its history row:
    //   programmed        the numbers become `programmed`; the numbers this serial held from an
    //                     earlier programming are released, the pager no longer has them
    //   failedBeforeSend  what the claim newly held is released (numbers it took over go back
    //                     to their pager); what the pager held already stays
    //   interrupted       as failedBeforeSend, the row's result `interrupted`: the program was
    //                     asked to end before the codeplug went out
    //   suspect           the numbers stay held as `suspect`, and so do the serial's older
    //                     ones, since the pager may still hold either
    // A claim granted offline, or a settle the server cannot be reached for, goes to the
    // station's outbox with its record (queued() then says so), before this returns.
    TRegistryStatus settle(const TClaim& claim, TOutcome outcome, const TProgrammingFacts& facts);
    // A failed programming that never got to a claim (the port did not open, the read
    // failed): its history row only, `failed`, or `interrupted` when the program was asked to
    // end before the claim. The serial may be empty.
    TRegistryStatus recordFailure(const std::string& serial, const TPagerNumbers& numbers,
                                  uint16_t status, const TProgrammingFacts& facts,
                                  bool interrupted = false);
    // Whether the last settle or recordFailure was kept in the station's outbox because the
    // server could not be reached.
    bool queued() const { return queued_; }
    // Gives the number free, and with it the other numbers its pager got in the same
    // programming (they are claimed and given together); appends a `released` row. `released`
    // lists what was given free. notHeld when no pager holds the number. A leased number
    // gives its slot back, with no row: no pager had it.
    TRegistryStatus release(const TNumberKey& key, std::vector<THolding>& released);
    // Gives back every slot leased to the station (a station that died keeps its lease until
    // then), and forgets them in this station's file when they are this station's; pagers'
    // numbers (claimed, programmed, suspect) are left alone, whichever station holds them.
    TRegistryStatus releaseStation(const std::string& station, std::vector<THolding>& released);

    // What sync did: the entries the server took, the entries waiting for another registry,
    // and what a person should know (a number that another pager got while this station was
    // offline).
    struct TSyncReport {
        int sent = 0;
        int waitingElsewhere = 0;
        std::vector<std::string> notes;
    };
    // Sends the station's outbox to the server, oldest first, each entry in one transaction
    // of the server, and removes it from the outbox once the server has it. An entry sent
    // twice (the station died between the two) changes nothing the second time: a record is
    // kept once by its id, and a settle whose record is there already is not applied again.
    TRegistryStatus sync(TSyncReport& report);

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
    struct TRun;

    // A claim tried again when a try crossed another station's write (TRegistryFault::taken).
    // `slot`: leased rows of that slot are this claim's to take; `id`: the claim's id (a new
    // one when empty).
    TClaimResult claimOnce(const std::string& serial, const TPagerNumbers& numbers, bool allowReuse,
                           const std::string& slot = {}, const std::string& id = {});
    TClaimResult claimSteps(const std::string& serial, TByteBuffer& image, int maxSteps);
    // One try of each write; the public operations try again when a try crossed another
    // station's write (TRegistryFault::taken).
    TClaimResult tryClaim(const std::string& serial, const TPagerNumbers& numbers, bool allowReuse,
                          const std::string& slot, const std::string& id);
    // The settle's changes of the held numbers and its record, in one transaction. With
    // `once`, a record the history holds already (sent before) changes nothing.
    TRegistryStatus trySettle(const TClaim& claim, const TRegistryRecord& record, bool once,
                              std::vector<std::string>* notes = nullptr);
    TRegistryRecord settleRecord(const TClaim& claim, TOutcome outcome,
                                 const TProgrammingFacts& facts) const;
    TRegistryStatus tryRelease(const TNumberKey& key, std::vector<THolding>& released);

    // The station's file, opened at the first call; nullptr when there is none or it cannot
    // be opened (then no lease and no outbox).
    TStationStore* station();
    bool leasing() { return leaseSize_ > 0 && station() != nullptr; }
    // The outbox sent before a claim; the first failure's status.
    TRegistryStatus sendQueued(TSyncReport* report);
    TRegistryStatus trySend(const TOutboxEntry& entry, std::vector<std::string>* notes);
    // Keeps a settle's record (and the slot's new state), or a failure's record, in the
    // outbox.
    TRegistryStatus queueRecord(const TClaim* claim, const TRegistryRecord& record,
                                TSettleKind kind);

    // Leases slots from the run's cursor until `want` are free (in the station's file and
    // `leased`, the slots leased now, which the station's file does not have yet).
    TRegistryStatus topUp(std::size_t want, std::vector<TLeaseSlot>& leased);
    TClaimResult tryLease(const TLeaseSlot& slot);
    // Slots leased for nothing given back on the server, as far as it takes them.
    void giveBack(const std::vector<TLeaseSlot>& slots);
    // In one transaction of the station's file: the slots just leased added, the slots of
    // the settles since written, and the run's slot for this pager taken: one it took already,
    // or the first free one (`fresh`); none when every slot is taken.
    TRegistryStatus takeSlot(const std::string& serial, const std::vector<TLeaseSlot>& leased,
                             std::optional<TLeaseSlot>& slot, bool& fresh);
    // The slot in the station's file after its settle (in the caller's transaction): used
    // (programmed), kept for the pager (suspect, or numbers it held already), or free again.
    bool afterSettle(const TClaim& claim, TSettleKind kind);
    // The same for a settle the server took: kept for the next pager's transaction.
    void noteSettled(const TClaim& claim, TSettleKind kind);
    // Whether every number of the claim came from the lease (not from the pager itself).
    static bool takenFromLease(const TClaim& claim);
    TClaimResult offlineClaim(const TLeaseSlot& slot, bool fresh, const std::string& serial,
                              const TByteBuffer& image, const std::string& id, int steps);
    // The run's slots given back: on the server, or while it cannot be reached, into the
    // outbox; either way the station's file forgets them.
    TRegistryStatus giveBackRun();
    TRegistryStatus tryGiveBack(const std::vector<THolding>& rows);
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

    StationOpener stationOpener_;
    std::unique_ptr<TStationStore> station_;
    bool stationTried_ = false;
    TRegistryStatus stationFailure_; // why the station's file did not open
    std::string registryKey_;
    int leaseSize_ = 0;
    std::unique_ptr<TRun> run_;
    bool queued_ = false;
};
