#pragma once

// A write of a store (TRegistryStore, or the station's TStationStore), undone when it goes
// out of scope without commit():
//
//     TStoreTransaction write(store);
//     if (!write.begun() || !store.insertHolding(h) || !write.commit()) {
//         return store.failure();
//     }
template <typename Store>
class TStoreTransaction {
public:
    explicit TStoreTransaction(Store& store) : store_(store), open_(store.beginWrite()) {}
    ~TStoreTransaction() {
        if (open_) {
            store_.rollback();
        }
    }
    TStoreTransaction(const TStoreTransaction&) = delete;
    TStoreTransaction& operator=(const TStoreTransaction&) = delete;

    bool begun() const { return open_; }
    bool commit() {
        if (!open_) {
            return false;
        }
        open_ = false;
        if (store_.commit()) {
            return true;
        }
        store_.rollback();
        return false;
    }

private:
    Store& store_;
    bool open_;
};
