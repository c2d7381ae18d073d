// A programming station in a process of its own, for the tests that need several programs on
// one registry, or one in a file system of its own (full, read-only):
//
//     registry_claimer REGISTRY SERIAL-PREFIX COUNT [individual|group|none] [--race DIR N]
//
// REGISTRY is what VORPAGER_REGISTRY would say: a file, or a server's connection string. With
// --race, the first insert of a number waits until N claimers have come that far (each makes
// a file in DIR): all of them have found the same numbers free, and their inserts meet at the
// same instant.
//
// programs COUNT pagers one after the other as a sequential run does, all starting from the
// same archive numbers (inventory 0000000100, Code A 1000007, and an individual Code B
// 1000008 or a group Code B 1500, none by default): each pager's numbers claimed in sequence,
// settled programmed, then counted up. Prints one line per pager: "SERIAL INVENTORY CODE-A CODE-B".
// On a registry failure it prints "FAULT: cause" on standard error and ends with status 3.
#include "programmer/codeplug/model/TFieldList.h"
#include "programmer/codeplug/model/TSequentialNumbers.h"
#include "programmer/registry/open/OpenRegistry.h"
#include "tests/programmer/registry/RegistryImage.h"
#include "tests/programmer/registry/TForwardingStore.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <poll.h>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Holds the first insert until `parties` claimers are there.
class TBarrierStore final : public TForwardingStore {
public:
    TBarrierStore(std::unique_ptr<TRegistryStore> inner, fs::path folder, int parties)
        : TForwardingStore(std::move(inner)), folder_(std::move(folder)), parties_(parties) {}

    bool insertHolding(const THolding& holding) override {
        if (!passed_) {
            passed_ = true;
            std::ofstream(folder_ / std::to_string(::getpid())) << "here\n";
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (count() < parties_ && std::chrono::steady_clock::now() < deadline) {
                ::poll(nullptr, 0, 1);
            }
        }
        return TForwardingStore::insertHolding(holding);
    }

private:
    int count() const {
        std::error_code error;
        int n = 0;
        for (auto it = fs::directory_iterator(folder_, error); !error && it != fs::end(it);
             it.increment(error)) {
            ++n;
        }
        return n;
    }

    fs::path folder_;
    int parties_;
    bool passed_ = false;
};

int failed(const TRegistryStatus& status) {
    std::cerr << faultName(status.fault) << ": " << status.cause << "\n";
    return 3;
}

} // namespace

int main(int argc, char** argv) {
    // A file-size limit is a failed write, as in the programs.
    std::signal(SIGXFSZ, SIG_IGN);
    if (argc < 4) {
        std::cerr << "usage: registry_claimer REGISTRY SERIAL-PREFIX COUNT "
                     "[individual|group|none] [--race DIR N]\n";
        return 1;
    }
    const std::string prefix = argv[2];
    const int count = std::atoi(argv[3]);
    const std::string typeB = argc > 4 ? argv[4] : "none";
    TRegistrySettings settings;
    settings.choose(argv[1]);
    settings.identity = {"STATION-" + prefix, "tester", "registry_claimer", "1"};
    TRegistryStatus status;
    auto store = openRegistryStore(settings, status);
    if (!store) {
        return failed(status);
    }
    if (argc > 7 && std::string(argv[5]) == "--race") {
        store = std::make_unique<TBarrierStore>(std::move(store), argv[6], std::atoi(argv[7]));
    }
    const auto registry = std::make_unique<TRegistry>(std::move(store), settings.identity);
    TByteBuffer image = codeplugImage({"0000000100", 1000007, typeB != "none",
                                       typeB == "group" ? 1500u : 1000008u, typeB == "group"});
    const TProgrammingFacts facts{"COM1", "/dev/null", 12, "desktop", {}, "", ""};
    for (int i = 0; i < count; ++i) {
        const std::string serial = prefix + std::to_string(i);
        const TClaimResult claim = registry->claimInSequence(serial, image);
        if (!claim.granted()) {
            return failed(claim.outcome == TClaimOutcome::held
                              ? TRegistryStatus::failure(TRegistryFault::taken, "no free step")
                              : claim.status);
        }
        if (status = registry->settle(claim.claim, TOutcome::programmed(), facts); !status.ok()) {
            return failed(status);
        }
        const TPagerNumbers& n = claim.claim.numbers;
        std::cout << serial << " " << n.inventory << " " << n.codeA << " " << n.codeB << "\n";
        TFieldList fields;
        fields.build(&image);
        TSequentialNumbers::advance(fields);
        fields.storeAll(image);
    }
    return 0;
}
