/*
 * Wraps one registry store in another, so that a test can override a single operation and leave
 * the rest to the wrapped store. Arguments, results and output vectors pass through unchanged, and
 * no state is kept here but the wrapped store itself. An override reaches the real operation by
 * calling this class's version of the same method.
 */
#pragma once

#include "programmer/registry/TRegistryStore.h"

#include <memory>
#include <utility>

// A store that passes every operation to another: the base of the tests' stores that step
// into one operation (a check that raced, a barrier before an insert).
class TForwardingStore : public TRegistryStore {
public:
    // Takes over `inner`, which must not be null: the methods below use it without a check.
    explicit TForwardingStore(std::unique_ptr<TRegistryStore> inner) : inner_(std::move(inner)) {}

    std::string location() const override { return inner_->location(); }
    // The reference comes straight from the wrapped store, so it must not outlive this object.
    const TRegistryStatus& failure() const override { return inner_->failure(); }
    bool beginWrite() override { return inner_->beginWrite(); }
    bool commit() override { return inner_->commit(); }
    void rollback() override { inner_->rollback(); }
    bool holdings(const std::vector<TNumberKey>& keys, std::vector<THolding>& out) override {
        return inner_->holdings(keys, out);
    }
    bool holdingsOfSerial(const std::string& serial, std::vector<THolding>& out) override {
        return inner_->holdingsOfSerial(serial, out);
    }
    bool allHoldings(std::vector<THolding>& out) override { return inner_->allHoldings(out); }
    bool insertHolding(const THolding& holding) override { return inner_->insertHolding(holding); }
    bool updateHolding(const THolding& holding) override { return inner_->updateHolding(holding); }
    bool deleteHolding(const TNumberKey& key) override { return inner_->deleteHolding(key); }
    bool appendHistory(const TRegistryRecord& record) override {
        return inner_->appendHistory(record);
    }
    bool history(const THistoryQuery& query, std::vector<TRegistryRecord>& out) override {
        return inner_->history(query, out);
    }

private:
    std::unique_ptr<TRegistryStore> inner_;
};
