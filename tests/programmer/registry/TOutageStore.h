#pragma once

#include "tests/programmer/registry/TForwardingStore.h"

// A store whose server can be made to go away: while `down`, every operation fails as a
// server that does not answer fails (TRegistryFault::unreachable) and changes nothing. The
// rows stay in the real store below, as on a server that comes back.
class TOutageStore final : public TForwardingStore {
public:
    using TForwardingStore::TForwardingStore;

    bool down = false;

    const TRegistryStatus& failure() const override {
        return down ? unreachable_ : TForwardingStore::failure();
    }
    bool beginWrite() override { return !down && TForwardingStore::beginWrite(); }
    bool commit() override {
        // A commit that cannot reach the server is the server's to roll back.
        if (down) {
            TForwardingStore::rollback();
            return false;
        }
        return TForwardingStore::commit();
    }
    bool holdings(const std::vector<TNumberKey>& keys, std::vector<THolding>& out) override {
        return !down && TForwardingStore::holdings(keys, out);
    }
    bool holdingsOfSerial(const std::string& serial, std::vector<THolding>& out) override {
        return !down && TForwardingStore::holdingsOfSerial(serial, out);
    }
    bool allHoldings(std::vector<THolding>& out) override {
        return !down && TForwardingStore::allHoldings(out);
    }
    bool insertHolding(const THolding& holding) override {
        return !down && TForwardingStore::insertHolding(holding);
    }
    bool updateHolding(const THolding& holding) override {
        return !down && TForwardingStore::updateHolding(holding);
    }
    bool deleteHolding(const TNumberKey& key) override {
        return !down && TForwardingStore::deleteHolding(key);
    }
    bool appendHistory(const TRegistryRecord& record) override {
        return !down && TForwardingStore::appendHistory(record);
    }
    bool history(const THistoryQuery& query, std::vector<TRegistryRecord>& out) override {
        return !down && TForwardingStore::history(query, out);
    }
    bool recordExists(const std::string& id, bool& exists) override {
        return !down && TForwardingStore::recordExists(id, exists);
    }

private:
    TRegistryStatus unreachable_ = TRegistryStatus::failure(
        TRegistryFault::unreachable, "registry server test: the server cannot be reached");
};
