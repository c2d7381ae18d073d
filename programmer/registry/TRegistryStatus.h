#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The kinds of trouble a registry operation can run into, so that a caller can tell them
// apart (vorpager-cpg's exit status, the programmer's message) without reading the cause.
enum class TRegistryFault : uint8_t {
    none = 0,
    off,         // VORPAGER_REGISTRY=off: there is no registry to ask
    cannotOpen,  // the folder or the file could not be made or opened (a planted link, rights)
    readOnly,    // the file or its file system takes no writes
    full,        // the disk (or the file-size limit) is full
    damaged,     // not a registry, or a damaged one
    busy,        // another program held the lock past the wait
    newerSchema, // written by a newer program than this one
    taken,       // the write crossed another's: the unique key refused a number that another
                 // pager took meanwhile, or the server broke a deadlock; the write may be tried
                 // again
    notHeld,     // release: no pager holds that number
    failed,      // anything else the store reported
    unreachable, // the registry server does not answer, or the connection to it was lost
    olderSchema, // a server's registry is missing or older than this program: registry init
};

// "none", "off", "cannotOpen", ...: the fault's name as the enumerator spells it.
std::string_view faultName(TRegistryFault fault);

// What a registry operation answers: ok(), or the fault and its cause in words, naming the
// file ("/home/ann/VORPAGER/registry.sqlite: the disk is full").
struct TRegistryStatus {
    TRegistryFault fault = TRegistryFault::none;
    std::string cause;

    bool ok() const { return fault == TRegistryFault::none; }
    static TRegistryStatus failure(TRegistryFault fault, std::string cause) {
        return TRegistryStatus{fault, std::move(cause)};
    }
};
