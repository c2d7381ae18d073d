// A programming station in a process of its own, for the tests that need several programs on
// one registry file, or one in a file system of its own (full, read-only):
//
//     registry_claimer FILE SERIAL-PREFIX COUNT [individual|group|none]
//
// programs COUNT pagers one after the other as a sequential run does, all starting from the
// same archive numbers (inventory 0000000100, Code A 1000007, and an individual Code B
// 1000008 or a group Code B 1500, none by default): each pager's numbers claimed in sequence,
// settled programmed, then counted up. Prints one line per pager: "SERIAL INVENTORY CODE-A CODE-B".
// On a registry failure it prints "FAULT: cause" on standard error and ends with status 3.
#include "programmer/codeplug/model/TFieldList.h"
#include "programmer/codeplug/model/TSequentialNumbers.h"
#include "programmer/registry/sqlite/OpenRegistry.h"
#include "tests/programmer/registry/RegistryImage.h"

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>

namespace {

int failed(const TRegistryStatus& status) {
    std::cerr << faultName(status.fault) << ": " << status.cause << "\n";
    return 3;
}

} // namespace

int main(int argc, char** argv) {
    // A file-size limit is a failed write, as in the programs.
    std::signal(SIGXFSZ, SIG_IGN);
    if (argc < 4) {
        std::cerr << "usage: registry_claimer FILE SERIAL-PREFIX COUNT [individual|group|none]\n";
        return 1;
    }
    const std::string prefix = argv[2];
    const int count = std::atoi(argv[3]);
    const std::string typeB = argc > 4 ? argv[4] : "none";
    TRegistrySettings settings;
    settings.file = argv[1];
    settings.identity = {"STATION-" + prefix, "tester", "registry_claimer", "1"};
    TRegistryStatus status;
    const auto registry = openRegistry(settings, status);
    if (!registry) {
        return failed(status);
    }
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
