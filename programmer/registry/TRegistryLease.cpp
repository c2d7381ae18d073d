// TRegistry's leases: a sequential run's slots held ahead on the server, so that the station
// can go on through an outage with them, and only them.
#include "programmer/codeplug/model/TByteBuffer.h"
#include "programmer/codeplug/model/TFieldList.h"
#include "programmer/codeplug/model/TSequentialNumbers.h"
#include "programmer/registry/RecordId.h"
#include "programmer/registry/RegistryWrites.h"
#include "programmer/registry/TRegistry.h"
#include "programmer/registry/TStoreTransaction.h"

#include <algorithm>
#include <cstring>
#include <tuple>

using namespace registryWrites;

// The run whose pagers the lease is for, and where leasing goes on.
struct TRegistry::TRun {
    TRun(std::string runId, const TByteBuffer& image) : id(std::move(runId)), cursor(image) {}

    // What a settle the server took does to its slot in the station's file: used, or free
    // again. Written with the next pager's slot; a station that dies first has the slot
    // still taken, which no other pager gets.
    enum class TChange : uint8_t { drop, free };
    struct TPending {
        std::string slot;
        TChange change;
    };

    std::string id;
    TByteBuffer cursor; // the step after the last one leased or found held
    int64_t nextPosition = 0;
    std::vector<TPending> pending;
};

namespace {

// The sequence's steps that leasing looks at for one slot, and that a claim moves the
// codeplug on by to reach it: as far as claimInSequence steps.
constexpr int maxLeaseSteps = 1000;

bool advance(TByteBuffer& image) {
    TFieldList fields;
    if (fields.build(&image) != TFieldList::stOk) {
        return false;
    }
    TSequentialNumbers::advance(fields);
    fields.storeAll(image);
    return true;
}

// The same numbers in the same fields, in any order (the station's file keeps them in key
// order).
bool sameNumbers(std::vector<THeldNumber> a, std::vector<THeldNumber> b) {
    const auto byKey = [](const THeldNumber& x, const THeldNumber& y) {
        return std::tie(x.key.kind, x.key.value) < std::tie(y.key.kind, y.key.value);
    };
    std::sort(a.begin(), a.end(), byKey);
    std::sort(b.begin(), b.end(), byKey);
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const THeldNumber& x, const THeldNumber& y) {
                          return x.key == y.key && x.field == y.field;
                      });
}

// The image moved on as the sequence counts until it holds the slot's numbers; false (and
// the image as it was) when they are not within maxSteps.
bool moveToSlot(TByteBuffer& image, const TLeaseSlot& slot, int maxSteps, int& steps) {
    TByteBuffer probe(image);
    for (steps = 0; steps <= maxSteps; ++steps) {
        TPagerNumbers numbers;
        if (!TPagerNumbers::fromImage(probe, numbers)) {
            return false;
        }
        if (sameNumbers(numbers.held(), slot.numbers)) {
            std::memcpy(image.data(), probe.data(), image.size());
            return true;
        }
        if (!advance(probe)) {
            return false;
        }
    }
    return false;
}

TRegistryStatus numbersUnreadable() {
    return TRegistryStatus::failure(TRegistryFault::failed,
                                    "the codeplug's numbers could not be read");
}

} // namespace

TRegistry::TRegistry(std::unique_ptr<TRegistryStore> store, TRegistryIdentity identity)
    : store_(std::move(store)), identity_(std::move(identity)), clock_(registryNow) {}

TRegistry::~TRegistry() {
    endRun();
}

void TRegistry::useStation(StationOpener opener, std::string registryKey, int leaseSize) {
    stationOpener_ = std::move(opener);
    registryKey_ = std::move(registryKey);
    leaseSize_ = leaseSize;
    station_.reset();
    stationTried_ = false;
    stationFailure_ = {};
}

TStationStore* TRegistry::station() {
    if (station_ == nullptr && !stationTried_ && stationOpener_) {
        stationTried_ = true;
        station_ = stationOpener_(stationFailure_);
    }
    return station_.get();
}

TClaimResult TRegistry::claimInRun(const std::string& runId, const std::string& serial,
                                   TByteBuffer& image, int maxSteps) {
    TRegistryStatus unreachable = sendQueued(nullptr);
    bool offline = unreachable.fault == TRegistryFault::unreachable;
    if (leaseSize_ <= 0) {
        return claimSteps(serial, image, maxSteps);
    }
    if (station() == nullptr) {
        return failedClaim(TRegistryStatus::failure(
            stationFailure_.fault == TRegistryFault::none ? TRegistryFault::failed
                                                          : stationFailure_.fault,
            "the station's lease cannot be kept: " + stationFailure_.cause));
    }
    if (serial.empty()) {
        return claimOnce(serial, {}, false); // the serial number's own refusal
    }
    if (run_ == nullptr || run_->id != runId) {
        endRun();
        run_ = std::make_unique<TRun>(runId, image);
    }
    bool restarted = false;
    for (int round = 0; round <= maxLeaseSteps; ++round) {
        // The lease topped up first, so that leaseSize slots stay free after this pager's.
        std::vector<TLeaseSlot> leased;
        if (!offline) {
            const TRegistryStatus more = topUp(leaseSize_ + 1, leased);
            if (more.fault == TRegistryFault::unreachable) {
                offline = true;
                unreachable = more;
            } else if (!more.ok()) {
                giveBack(leased);
                return failedClaim(more);
            }
        }
        std::optional<TLeaseSlot> slot;
        bool fresh = false;
        if (const TRegistryStatus taken = takeSlot(serial, leased, slot, fresh); !taken.ok()) {
            return failedClaim(taken);
        }
        if (!slot) {
            // Offline, the lease is spent; online, no free step is within reach to lease,
            // and the claim tells what holds them.
            return offline ? failedClaim(unreachable) : claimSteps(serial, image, maxSteps);
        }
        int steps = 0;
        if (!moveToSlot(image, *slot, maxSteps, steps)) {
            // The codeplug no longer counts through the lease (its numbers were changed):
            // the lease goes back, and a new one is taken from where the codeplug is.
            if (offline || restarted) {
                return failedClaim(
                    offline ? unreachable
                            : TRegistryStatus::failure(TRegistryFault::failed,
                                                       "the codeplug does not count through "
                                                       "the run's lease"));
            }
            restarted = true;
            if (const TRegistryStatus back = giveBackRun(); !back.ok()) {
                return failedClaim(back);
            }
            run_ = std::make_unique<TRun>(runId, image);
            continue;
        }
        const std::string id = newRecordId();
        if (!offline) {
            TPagerNumbers numbers;
            if (!TPagerNumbers::fromImage(image, numbers)) {
                return failedClaim(numbersUnreadable());
            }
            TClaimResult result = claimOnce(serial, numbers, false, slot->id, id);
            result.steps = steps;
            if (result.granted()) {
                return result;
            }
            if (result.outcome == TClaimOutcome::held) {
                // Taken by another pager since the slot was given back by hand: lost.
                run_->pending.push_back({slot->id, TRun::TChange::drop});
                continue;
            }
            if (result.status.fault != TRegistryFault::unreachable) {
                if (fresh) {
                    run_->pending.push_back({slot->id, TRun::TChange::free});
                }
                return result;
            }
            offline = true;
            unreachable = result.status;
        }
        return offlineClaim(*slot, fresh, serial, image, id, steps);
    }
    return failedClaim(
        TRegistryStatus::failure(TRegistryFault::failed, "the run's lease keeps being lost"));
}

TRegistryStatus TRegistry::takeSlot(const std::string& serial,
                                    const std::vector<TLeaseSlot>& leased,
                                    std::optional<TLeaseSlot>& slot, bool& fresh) {
    slot.reset();
    fresh = false;
    TStationStore& file = *station();
    // The slots just leased, the settles since the last claim and this pager's slot in one
    // transaction of the station's file: one commit a pager.
    const auto taken = [&]() -> bool {
        TStoreTransaction write(file);
        if (!write.begun()) {
            return false;
        }
        for (const TLeaseSlot& added : leased) {
            if (!file.addSlot(registryKey_, added)) {
                return false;
            }
        }
        for (const TRun::TPending& change : run_->pending) {
            if (!(change.change == TRun::TChange::drop ? file.dropSlot(change.slot)
                                                       : file.setSlotSerial(change.slot, ""))) {
                return false;
            }
        }
        std::vector<TLeaseSlot> slots;
        if (!file.slotsOfRun(registryKey_, run_->id, slots)) {
            return false;
        }
        // A pager tried again keeps the slot it took.
        auto found = std::find_if(slots.begin(), slots.end(),
                                  [&](const TLeaseSlot& s) { return s.serial == serial; });
        if (found == slots.end()) {
            found = std::find_if(slots.begin(), slots.end(),
                                 [](const TLeaseSlot& s) { return s.free(); });
            if (found != slots.end()) {
                fresh = true;
                if (!file.setSlotSerial(found->id, serial)) {
                    return false;
                }
                found->serial = serial;
            }
        }
        if (!write.commit()) {
            return false;
        }
        if (found != slots.end()) {
            slot = *found;
        }
        return true;
    }();
    if (!taken) {
        // Unknown to the station, the slots just leased would stay leased for nothing.
        const TRegistryStatus failed = file.failure();
        giveBack(leased);
        slot.reset();
        return failed;
    }
    run_->pending.clear();
    return {};
}

TClaimResult TRegistry::offlineClaim(const TLeaseSlot& slot, bool fresh, const std::string& serial,
                                     const TByteBuffer& image, const std::string& id, int steps) {
    TClaimResult result;
    result.steps = steps;
    TClaim& claim = result.claim;
    if (!TPagerNumbers::fromImage(image, claim.numbers)) {
        return failedClaim(numbersUnreadable());
    }
    claim.id = id;
    claim.serial = serial;
    claim.time = clock_();
    claim.slot = slot.id;
    claim.offline = true;
    // What the server holds for the numbers, as far as the station knows: its lease, or
    // this pager's own from an earlier try.
    for (const THeldNumber& number : claim.numbers.held()) {
        THolding before{number.key,         number.field, leaseHolder(slot.station),
                        THoldState::leased, slot.id,      slot.station,
                        slot.time};
        if (!fresh) {
            before.serial = serial;
            before.state = THoldState::suspect;
            before.recordId.clear();
        }
        claim.held.push_back({number, before});
    }
    result.outcome = TClaimOutcome::granted;
    return result;
}

bool TRegistry::takenFromLease(const TClaim& claim) {
    return std::all_of(claim.held.begin(), claim.held.end(), [](const TClaimedNumber& n) {
        return n.before && n.before->state == THoldState::leased;
    });
}

bool TRegistry::afterSettle(const TClaim& claim, TSettleKind kind) {
    TStationStore& file = *station();
    switch (kind) {
    case TSettleKind::programmed:
        return file.dropSlot(claim.slot);
    case TSettleKind::suspect:
        return true; // stays taken: the pager may hold the numbers, and keeps them
    case TSettleKind::failedBeforeSend:
    case TSettleKind::interrupted:
        break;
    }
    return !takenFromLease(claim) || file.setSlotSerial(claim.slot, "");
}

void TRegistry::noteSettled(const TClaim& claim, TSettleKind kind) {
    TRun::TChange change = TRun::TChange::free;
    switch (kind) {
    case TSettleKind::programmed:
        change = TRun::TChange::drop;
        break;
    case TSettleKind::suspect:
        return; // stays taken: the pager may hold the numbers, and keeps them
    case TSettleKind::failedBeforeSend:
    case TSettleKind::interrupted:
        if (!takenFromLease(claim)) {
            return;
        }
        break;
    }
    if (run_ != nullptr) {
        run_->pending.push_back({claim.slot, change}); // written with the next pager's slot
        return;
    }
    TStationStore& file = *station();
    TStoreTransaction write(file);
    if (write.begun() && afterSettle(claim, kind)) {
        write.commit();
    }
}

TRegistryStatus TRegistry::topUp(std::size_t want, std::vector<TLeaseSlot>& leased) {
    TStationStore& file = *station();
    std::vector<TLeaseSlot> slots;
    if (!file.slotsOfRun(registryKey_, run_->id, slots)) {
        return file.failure();
    }
    std::size_t free =
        std::count_if(slots.begin(), slots.end(), [](const TLeaseSlot& s) { return s.free(); });
    free += std::count_if(run_->pending.begin(), run_->pending.end(),
                          [](const TRun::TPending& p) { return p.change == TRun::TChange::free; });
    for (int step = 0; free + leased.size() < want && step < maxLeaseSteps; ++step) {
        TPagerNumbers numbers;
        if (!TPagerNumbers::fromImage(run_->cursor, numbers)) {
            return numbersUnreadable();
        }
        const TLeaseSlot slot{
            newRecordId(), run_->id, run_->nextPosition, numbers.held(), identity_.station,
            clock_(),      {}};
        if (slot.numbers.empty()) {
            return {}; // a codeplug with nothing to hold has nothing to lease
        }
        const TClaimResult result = retried([&] { return tryLease(slot); });
        if (result.outcome == TClaimOutcome::failed) {
            return result.status;
        }
        if (result.granted()) {
            leased.push_back(slot);
            ++run_->nextPosition;
        }
        if (!advance(run_->cursor)) {
            return numbersUnreadable();
        }
    }
    return {};
}

void TRegistry::giveBack(const std::vector<TLeaseSlot>& slots) {
    std::vector<THolding> rows;
    for (const TLeaseSlot& slot : slots) {
        const std::vector<THolding> of = slot.rows();
        rows.insert(rows.end(), of.begin(), of.end());
    }
    if (!rows.empty()) {
        retried([&] { return tryGiveBack(rows); });
    }
}

TClaimResult TRegistry::tryLease(const TLeaseSlot& slot) {
    TStoreTransaction write(*store_);
    std::vector<THolding> existing;
    if (!write.begun() || !store_->holdings(slot.keys(), existing)) {
        return failedClaim(storeFailure());
    }
    TClaimResult result;
    if (!existing.empty()) {
        result.outcome = TClaimOutcome::held;
        return result;
    }
    for (const THolding& row : slot.rows()) {
        if (!store_->insertHolding(row)) {
            return failedClaim(storeFailure());
        }
    }
    if (!write.commit()) {
        return failedClaim(storeFailure());
    }
    result.outcome = TClaimOutcome::granted;
    return result;
}

TRegistryStatus TRegistry::endRun() {
    if (run_ == nullptr) {
        return {};
    }
    const TRegistryStatus back = giveBackRun();
    run_.reset();
    return back;
}

TRegistryStatus TRegistry::giveBackRun() {
    TStationStore* file = station();
    if (file == nullptr) {
        return {};
    }
    std::vector<TLeaseSlot> slots;
    if (!file->slotsOfRun(registryKey_, run_->id, slots)) {
        return file->failure();
    }
    // Every slot of the run: those a pager took are that pager's on the server now, and
    // only rows still leased as the slot are removed.
    TOutboxEntry back;
    back.kind = TOutboxKind::giveBack;
    std::vector<THolding> rows;
    for (const TLeaseSlot& slot : slots) {
        for (const THolding& row : slot.rows()) {
            rows.push_back(row);
            back.numbers.push_back({{row.key, row.field}, row});
        }
    }
    TRegistryStatus given;
    if (!rows.empty()) {
        given = retried([&] { return tryGiveBack(rows); });
        if (!given.ok() && given.fault != TRegistryFault::unreachable) {
            return given; // kept as they are: registry release --station gives them back
        }
    }
    TStoreTransaction write(*file);
    if (!write.begun() || (!given.ok() && !file->queue(registryKey_, back)) ||
        !file->dropRun(registryKey_, run_->id) || !write.commit()) {
        return file->failure();
    }
    return {};
}

TRegistryStatus TRegistry::tryGiveBack(const std::vector<THolding>& rows) {
    TStoreTransaction write(*store_);
    std::vector<TNumberKey> keys;
    for (const THolding& row : rows) {
        keys.push_back(row.key);
    }
    std::vector<THolding> current;
    if (!write.begun() || !store_->holdings(keys, current)) {
        return storeFailure();
    }
    for (const THolding& row : rows) {
        const THolding* now = holdingOf(current, row.key);
        if (now != nullptr && now->state == THoldState::leased && now->recordId == row.recordId &&
            !store_->deleteHolding(row.key)) {
            return storeFailure();
        }
    }
    return write.commit() ? TRegistryStatus{} : storeFailure();
}

TRegistryStatus TRegistry::releaseStation(const std::string& name,
                                          std::vector<THolding>& released) {
    released.clear();
    const TRegistryStatus done = retried([&] {
        released.clear();
        TStoreTransaction write(*store_);
        std::vector<THolding> leased;
        if (!write.begun() || !store_->holdingsOfSerial(leaseHolder(name), leased)) {
            return storeFailure();
        }
        for (const THolding& holding : leased) {
            if (holding.state != THoldState::leased || holding.station != name) {
                continue;
            }
            if (!store_->deleteHolding(holding.key)) {
                return storeFailure();
            }
            released.push_back(holding);
        }
        return write.commit() ? TRegistryStatus{} : storeFailure();
    });
    if (!done.ok()) {
        released.clear();
        return done;
    }
    // This station's own file forgets them too, when the station released is this one.
    if (TStationStore* file = station()) {
        TStoreTransaction write(*file);
        int slots = 0;
        if (write.begun() && file->dropStation(registryKey_, name, slots)) {
            write.commit();
        }
    }
    return {};
}
