#pragma once

#include "programmer/registry/THolding.h"
#include "programmer/registry/TRegistryRecord.h"
#include "programmer/registry/TRegistryStatus.h"

#include <string>
#include <vector>

// What the history is asked: the rows of a serial number, an inventory number or an address
// (Code A or Code B), any of them matching; all rows when every part is empty. The parts are
// normalised (TNumberKey), so the store compares them as they are.
struct THistoryQuery {
    std::string serial;
    std::string inventory;
    std::string address; // nine digits

    bool all() const { return serial.empty() && inventory.empty() && address.empty(); }
};

// Where the registry's rows are kept: the held numbers, each under a unique key (kind, value)
// that the store itself enforces, and the history, which the store lets no one change or
// delete. A store knows its own SQL and nothing of the rules: what may be claimed, kept,
// released or passed on is TRegistry's, the one class above every store.
//
// Every operation answers true, or false with the cause in failure(). A write happens inside
// beginWrite() and commit(): everything until commit is all or nothing; rollback() undoes it.
// Reads may run inside or outside a write; inside one they see its changes, and the holdings
// they find stay as read until the commit (SQLite: one writer at a time, begin waits up to the
// store's bound; PostgreSQL: the rows read are locked). A number no one holds is not locked:
// two writes may both find it free, and the second insert fails with TRegistryFault::taken.
class TRegistryStore {
public:
    virtual ~TRegistryStore() = default;

    // The file's path or the server's name, for messages.
    virtual std::string location() const = 0;
    // Why the last operation answered false.
    virtual const TRegistryStatus& failure() const = 0;

    virtual bool beginWrite() = 0;
    virtual bool commit() = 0;
    virtual void rollback() = 0;

    // The holdings of those keys that have one.
    virtual bool holdings(const std::vector<TNumberKey>& keys, std::vector<THolding>& out) = 0;
    virtual bool holdingsOfSerial(const std::string& serial, std::vector<THolding>& out) = 0;
    // Every holding, ordered by kind and number.
    virtual bool allHoldings(std::vector<THolding>& out) = 0;
    // A new holding; a key that is held already fails with TRegistryFault::taken.
    virtual bool insertHolding(const THolding& holding) = 0;
    // The holding of holding.key takes these values (whoever held it).
    virtual bool updateHolding(const THolding& holding) = 0;
    virtual bool deleteHolding(const TNumberKey& key) = 0;

    // A record whose id the history holds already is kept once (a record sent twice).
    virtual bool appendHistory(const TRegistryRecord& record) = 0;
    // The matching rows, newest first.
    virtual bool history(const THistoryQuery& query, std::vector<TRegistryRecord>& out) = 0;
};
