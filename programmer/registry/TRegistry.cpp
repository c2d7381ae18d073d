/*
 * Keeps the table of which pager holds which number in step with what was programmed, and logs
 * each outcome as a history row. A claim reads the present holders and writes its own rows in one
 * transaction; a settle later confirms, marks or undoes those rows, using the previous holders
 * that the claim remembered. The claim's id ties the two together: it is the record id in the
 * holdings and the id of the settle's history row. Claim, settle and release run through a retry
 * helper that repeats the whole transaction when another writer got in between.
 */
#include "programmer/registry/TRegistry.h"

#include "programmer/codeplug/model/TByteBuffer.h"
#include "programmer/codeplug/model/TFieldList.h"
#include "programmer/codeplug/model/TSequentialNumbers.h"
#include "programmer/registry/RecordId.h"
#include "programmer/registry/TStoreTransaction.h"

#include <algorithm>

namespace {

// A write that crossed another's (TRegistryFault::taken: a store where two writers can race,
// as PostgreSQL's READ COMMITTED, whose second insert of one number waits for the first and
// then meets the unique key) is tried again this often; the next try sees the other's rows.
constexpr int writeTries = 3;

// Two overloads let retried() look at the fault of a claim result and of a plain status alike.
const TRegistryStatus& statusOf(const TClaimResult& result) {
    return result.status;
}
const TRegistryStatus& statusOf(const TRegistryStatus& status) {
    return status;
}

// Runs the write once and, while it ends in `taken`, up to two more times (writeTries is 3 in
// total). Other faults return at once. The callable must be a complete try with its own
// transaction, since it is run again from the start; after the last try the `taken` result goes to
// the caller.
template <typename Write>
auto retried(Write&& write) {
    auto result = write();
    for (int attempt = 1; attempt < writeTries && statusOf(result).fault == TRegistryFault::taken;
         ++attempt) {
        result = write();
    }
    return result;
}

// The pointer leads into the given vector, so it holds only while that vector is alive and
// unchanged; null means the key was not among the rows.
const THolding* holdingOf(const std::vector<THolding>& holdings, const TNumberKey& key) {
    const auto found = std::find_if(holdings.begin(), holdings.end(),
                                    [&](const THolding& h) { return h.key == key; });
    return found != holdings.end() ? &*found : nullptr;
}

std::vector<TNumberKey> keysOf(const std::vector<THeldNumber>& numbers) {
    std::vector<TNumberKey> keys;
    for (const THeldNumber& number : numbers) {
        keys.push_back(number.key);
    }
    return keys;
}

// Starts from a fresh result, so conflicts or a half-filled claim gathered before the failure do
// not reach the caller.
TClaimResult failedClaim(TRegistryStatus status) {
    TClaimResult result;
    result.outcome = TClaimOutcome::failed;
    result.status = std::move(status);
    return result;
}

// The numbers of a released group, placed in the history row's columns by where their pager
// kept them.
TPagerNumbers numbersOf(const std::vector<THolding>& group) {
    TPagerNumbers numbers;
    for (const THolding& holding : group) {
        // "001000007" becomes 1000007. An inventory number may fail to parse or happen to look
        // like an address; its case below uses the text and ignores this value.
        const uint32_t address = TNumberKey::parseAddress(holding.key.value).value_or(0);
        switch (holding.field) {
        case TNumberField::inventory:
            numbers.inventory = holding.key.value;
            break;
        case TNumberField::codeA:
            numbers.codeA = address;
            break;
        case TNumberField::codeB:
            // held() lists a Code B only when Second Address is set and it is not a group code, so
            // a codeB row implies the flag, and groupB can stay false.
            numbers.secondAddress = true;
            numbers.codeB = address;
            break;
        }
    }
    return numbers;
}

} // namespace

// Takes over the store; time stamps come from registryNow until setClock replaces it.
TRegistry::TRegistry(std::unique_ptr<TRegistryStore> store, TRegistryIdentity identity)
    : store_(std::move(store)), identity_(std::move(identity)), clock_(registryNow) {}

TRegistry::~TRegistry() = default;

std::string TRegistry::newRunId() {
    return newRecordId();
}

TClaimResult TRegistry::claim(const std::string& serial, const TPagerNumbers& numbers,
                              bool allowReuse) {
    // Ownership is decided by comparing serial numbers, so two unidentified pagers with an empty
    // serial would count as one and could share numbers.
    if (serial.empty()) {
        return failedClaim(TRegistryStatus::failure(
            TRegistryFault::failed, "the pager's serial number is not known: read it first"));
    }
    return retried([&] { return tryClaim(serial, numbers, allowReuse); });
}

// First compares all wanted numbers with their present holders, then writes. Checking everything
// before the first write lets the caller see all conflicts at once, not just the first.
TClaimResult TRegistry::tryClaim(const std::string& serial, const TPagerNumbers& numbers,
                                 bool allowReuse) {
    const std::vector<THeldNumber> wanted = numbers.held();
    // Opened before the holders are read, so that the check and the writes that rest on it belong
    // to one transaction.
    TStoreTransaction write(*store_);
    std::vector<THolding> existing;
    if (!write.begun() || !store_->holdings(keysOf(wanted), existing)) {
        return failedClaim(storeFailure());
    }
    TClaimResult result;
    for (const THeldNumber& number : wanted) {
        const THolding* holder = holdingOf(existing, number.key);
        if (holder != nullptr && holder->serial != serial) {
            result.conflicts.push_back({number.field, *holder});
        }
    }
    // Nothing has been written yet, so leaving without a commit gives up only the reads.
    if (!result.conflicts.empty() && !allowReuse) {
        result.outcome = TClaimOutcome::held;
        return result;
    }
    TClaim& claim = result.claim;
    // A new id for each try; settle later compares it with the holdings' record id to tell whether
    // they still belong to this claim.
    claim.id = newRecordId();
    claim.serial = serial;
    claim.numbers = numbers;
    claim.time = clock_();
    for (const THeldNumber& number : wanted) {
        const THolding* holder = holdingOf(existing, number.key);
        const THolding mine{number.key, number.field,      serial,    THoldState::claimed,
                            claim.id,   identity_.station, claim.time};
        // A number this serial already holds is not written: its row keeps its old state and
        // record id until the claim is settled. A free number is inserted, and one taken over from
        // another pager (allowReuse) has its row replaced.
        bool stored = true;
        if (holder == nullptr) {
            stored = store_->insertHolding(mine);
        } else if (holder->serial != serial) {
            stored = store_->updateHolding(mine);
        }
        if (!stored) {
            return failedClaim(storeFailure());
        }
        // The previous holder is kept with the number, so that a failed programming can put that
        // row back; nullopt means the number was free.
        claim.held.push_back({number, holder != nullptr ? std::optional(*holder) : std::nullopt});
    }
    if (!write.commit()) {
        return failedClaim(storeFailure());
    }
    result.outcome = TClaimOutcome::granted;
    return result;
}

// Step 0 tries the image as it stands, so maxSteps of 1000 allows up to 1001 claims. If 1000007
// and 1000008 are held by others and 1000009 is free, the grant comes with steps = 2. A failed
// claim also ends the loop, leaving the image at the step reached.
TClaimResult TRegistry::claimInSequence(const std::string& serial, TByteBuffer& image,
                                        int maxSteps) {
    for (int step = 0;; ++step) {
        TPagerNumbers numbers;
        if (!TPagerNumbers::fromImage(image, numbers)) {
            return failedClaim(TRegistryStatus::failure(
                TRegistryFault::failed, "the codeplug's numbers could not be read"));
        }
        // allowReuse is false here: a held number is stepped over, never taken.
        TClaimResult result = claim(serial, numbers, false);
        result.steps = step;
        if (result.outcome != TClaimOutcome::held || step >= maxSteps) {
            return result;
        }
        // Built anew on each round from the current image. fromImage has already checked the
        // image's size above, so only the build itself is tested.
        TFieldList fields;
        if (fields.build(&image) != TFieldList::stOk) {
            return failedClaim(TRegistryStatus::failure(
                TRegistryFault::failed, "the codeplug's numbers could not be counted up"));
        }
        TSequentialNumbers::advance(fields);
        // Writes the advanced fields back into the caller's image; the next round reads its
        // numbers from there.
        fields.storeAll(image);
    }
}

// Fills in what is common to all history rows. Result, status and the reused flag are left to the
// caller, and the time is that of this call, not of the claim.
TRegistryRecord TRegistry::recordOf(const std::string& id, const std::string& serial,
                                    const TPagerNumbers& numbers,
                                    const TProgrammingFacts& facts) const {
    TRegistryRecord record;
    record.id = id;
    record.time = clock_();
    record.station = identity_.station;
    record.user = identity_.user;
    record.port = facts.port;
    record.device = facts.device;
    record.serial = serial;
    record.softwareVersion = facts.softwareVersion;
    record.numbers = numbers;
    record.archive = facts.archive;
    record.image = facts.image;
    record.backup = facts.backup;
    record.runId = facts.runId;
    record.program = identity_.program;
    record.programVersion = identity_.programVersion;
    return record;
}

// Inserts or updates depending on `current`, the rows read earlier in the same transaction. If the
// number was released between claim and settle, there is no row to update and a new one is
// inserted.
bool TRegistry::hold(const THeldNumber& number, const std::string& serial, THoldState state,
                     const std::string& recordId, TRegistryTime time,
                     const std::vector<THolding>& current) {
    const THolding holding{number.key, number.field,      serial, state,
                           recordId,   identity_.station, time};
    // The pager has the number now, whatever happened to its holding meanwhile (a release).
    return holdingOf(current, number.key) == nullptr ? store_->insertHolding(holding)
                                                     : store_->updateHolding(holding);
}

// Undoes the claim for one number. A number that was free before is deleted; one taken over gets
// its former holder's row back, with that row's old state and record id. True also when there is
// nothing to undo; false only when the store refuses the change.
bool TRegistry::releaseUnlessRetaken(const TClaim& claim, const TClaimedNumber& number,
                                     const std::vector<THolding>& current) {
    if (number.before && number.before->serial == claim.serial) {
        return true; // the pager had it before the claim, and still has it
    }
    const THolding* now = holdingOf(current, number.number.key);
    // The row carries this claim's id only as long as no later claim has replaced it. Without this
    // test, undoing an old claim would wipe out the newer holder.
    if (now == nullptr || now->recordId != claim.id) {
        return true; // released or taken by another since
    }
    return number.before ? store_->updateHolding(*number.before)
                         : store_->deleteHolding(number.number.key);
}

// The claim's id and numbers are reused on each try, so a repeated settle writes the same rows,
// apart from the time.
TRegistryStatus TRegistry::settle(const TClaim& claim, TOutcome outcome,
                                  const TProgrammingFacts& facts) {
    if (!claim.valid()) {
        return TRegistryStatus::failure(TRegistryFault::failed, "no claim was granted");
    }
    return retried([&] { return trySettle(claim, outcome, facts); });
}

TRegistryStatus TRegistry::trySettle(const TClaim& claim, TOutcome outcome,
                                     const TProgrammingFacts& facts) {
    // The history row takes the claim's own id, and hold() writes the same id into the holdings;
    // release relies on it to find numbers programmed together.
    TRegistryRecord record = recordOf(claim.id, claim.serial, claim.numbers, facts);
    record.status = outcome.status;
    record.reused = claim.reused();
    TStoreTransaction write(*store_);
    // All the claim's numbers in one read: a store that locks what a write reads (PostgreSQL)
    // locks them in its one order, as a claim's check does, so that a settle and another
    // station's claim never wait for each other in a circle.
    std::vector<TNumberKey> claimed;
    for (const TClaimedNumber& number : claim.held) {
        claimed.push_back(number.number.key);
    }
    std::vector<THolding> current;
    if (!write.begun() || !store_->holdings(claimed, current)) {
        return storeFailure();
    }
    // Once a store call fails, `ok` keeps the later ones from running, so storeFailure() is asked
    // right after the call that failed.
    bool ok = true;
    switch (outcome.kind) {
    case TSettleKind::programmed: {
        record.result = TRecordResult::programmed;
        // A programmed row has status 0, whatever status the outcome carried.
        record.status = 0;
        for (const TClaimedNumber& number : claim.held) {
            ok = ok && hold(number.number, claim.serial, THoldState::programmed, record.id,
                            record.time, current);
        }
        // Read after the holds above, so the list includes the numbers just confirmed; those in
        // `claimed` are skipped. A pager moved from 1000007 to 1000008 loses its 001000007 row
        // here, which frees that address for others.
        std::vector<THolding> older;
        ok = ok && store_->holdingsOfSerial(claim.serial, older);
        for (const THolding& holding : older) {
            if (std::find(claimed.begin(), claimed.end(), holding.key) == claimed.end()) {
                ok = ok && store_->deleteHolding(holding.key);
            }
        }
        break;
    }
    case TSettleKind::failedBeforeSend:
    case TSettleKind::interrupted:
        // Nothing reached the pager either way: what it held it holds.
        record.result = outcome.kind == TSettleKind::interrupted ? TRecordResult::interrupted
                                                                 : TRecordResult::failed;
        for (const TClaimedNumber& number : claim.held) {
            ok = ok && releaseUnlessRetaken(claim, number, current);
        }
        break;
    // Unlike `programmed`, this does not clear the serial's older rows. After a broken write from
    // 1000007 to 1000008 both addresses stay with the pager.
    case TSettleKind::suspect:
        record.result = TRecordResult::suspect;
        for (const TClaimedNumber& number : claim.held) {
            ok = ok && hold(number.number, claim.serial, THoldState::suspect, record.id,
                            record.time, current);
        }
        break;
    }
    // The history row goes in before the commit, so the holdings do not change without their
    // record, nor the other way round.
    if (!ok || !store_->appendHistory(record) || !write.commit()) {
        return storeFailure();
    }
    return {};
}

// Leaves the holdings alone. With no claim to take an id from, the row gets a new one.
TRegistryStatus TRegistry::recordFailure(const std::string& serial, const TPagerNumbers& numbers,
                                         uint16_t status, const TProgrammingFacts& facts,
                                         bool interrupted) {
    TRegistryRecord record = recordOf(newRecordId(), serial, numbers, facts);
    record.result = interrupted ? TRecordResult::interrupted : TRecordResult::failed;
    record.status = status;
    TStoreTransaction write(*store_);
    if (!write.begun() || !store_->appendHistory(record) || !write.commit()) {
        return storeFailure();
    }
    return {};
}

TRegistryStatus TRegistry::release(const TNumberKey& key, std::vector<THolding>& released) {
    released.clear();
    return retried([&] { return tryRelease(key, released); });
}

// Works from one number to its holder, then to the holder's rows with the same record id.
// `released` is filled only after the commit, so it stays empty on failure.
TRegistryStatus TRegistry::tryRelease(const TNumberKey& key, std::vector<THolding>& released) {
    TStoreTransaction write(*store_);
    std::vector<THolding> found;
    if (!write.begun() || !store_->holdings({key}, found)) {
        return storeFailure();
    }
    if (found.empty()) {
        return TRegistryStatus::failure(TRegistryFault::notHeld, "no pager holds " + key.text());
    }
    const THolding holder = found.front();
    std::vector<THolding> ofSerial;
    if (!store_->holdingsOfSerial(holder.serial, ofSerial)) {
        return storeFailure();
    }
    std::vector<THolding> group;
    for (const THolding& holding : ofSerial) {
        // The serial may hold rows from different claims. If 1000007 comes from an earlier
        // programming and 1000008 is suspect from a later one, releasing 1000008 leaves 1000007
        // held.
        if (holding.recordId == holder.recordId) {
            group.push_back(holding);
        }
    }
    for (const THolding& holding : group) {
        if (!store_->deleteHolding(holding.key)) {
            return storeFailure();
        }
    }
    // There is no programming behind a release, so the facts are empty; the numbers are rebuilt
    // from the rows being deleted.
    TRegistryRecord record = recordOf(newRecordId(), holder.serial, numbersOf(group), {});
    record.result = TRecordResult::released;
    if (!store_->appendHistory(record) || !write.commit()) {
        return storeFailure();
    }
    released = group;
    return {};
}

// Makes the same comparison as tryClaim but without a transaction, so the answer can be out of
// date by the time of the claim, which checks again.
TRegistryStatus TRegistry::heldByOthers(const std::string& serial, const TPagerNumbers& numbers,
                                        std::vector<TConflict>& conflicts) {
    conflicts.clear();
    const std::vector<THeldNumber> wanted = numbers.held();
    std::vector<THolding> existing;
    if (!store_->holdings(keysOf(wanted), existing)) {
        return storeFailure();
    }
    for (const THeldNumber& number : wanted) {
        const THolding* holder = holdingOf(existing, number.key);
        if (holder != nullptr && holder->serial != serial) {
            conflicts.push_back({number.field, *holder});
        }
    }
    return {};
}

TRegistryStatus TRegistry::holdings(const std::vector<TNumberKey>& keys,
                                    std::vector<THolding>& out) {
    return store_->holdings(keys, out) ? TRegistryStatus{} : storeFailure();
}

TRegistryStatus TRegistry::allHoldings(std::vector<THolding>& out) {
    return store_->allHoldings(out) ? TRegistryStatus{} : storeFailure();
}

// One text is offered as serial number, inventory number and address together. "1000007" searches
// the address as "001000007", the spelling the keys use, while serial and inventory keep the text
// as typed. Text that is no legal address, such as one of ten digits, leaves the address condition
// unset.
TRegistryStatus TRegistry::history(std::string_view match, std::vector<TRegistryRecord>& out) {
    THistoryQuery query;
    const std::string text = TNumberKey::trimmedInventory(match);
    if (!text.empty()) {
        query.serial = text;
        query.inventory = text;
        if (const auto address = TNumberKey::parseAddress(text)) {
            query.address = TNumberKey::address(*address).value;
        }
    }
    return store_->history(query, out) ? TRegistryStatus{} : storeFailure();
}
