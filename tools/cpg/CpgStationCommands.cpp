/*
 * Carries out two registry commands and turns their results into an exit status. Both open the
 * registry first and leave at the first failure through registryFailed, while a success ends in
 * printOut, so its status also tells whether the text could be written. The sync rules out a
 * registry that is off or a plain file before it opens anything.
 */
#include "tools/cpg/CpgStationCommands.h"

#include "programmer/registry/open/OpenRegistry.h"
#include "tools/cpg/CpgErrors.h"
#include "tools/cpg/CpgExit.h"
#include "tools/cpg/CpgRegistryOpen.h"
#include "tools/cpg/CpgStreams.h"
#include "tools/cpg/CpgText.h"

namespace {

std::string entries(int n) {
    return std::to_string(n) + (n == 1 ? " entry" : " entries");
}

} // namespace

int syncCommand() {
    const TRegistrySettings settings = cpgRegistrySettings();
    if (settings.off) {
        return registryFailed(TRegistryStatus::failure(TRegistryFault::off,
                                                       std::string("the registry is off (") +
                                                           TRegistrySettings::variable + "=off)"));
    }
    // A registry kept in a file has no outbox to send, so this counts as success and the file is
    // not opened.
    if (!settings.onServer()) {
        return printOut(settings.file.string() +
                        ": the registry is this file: nothing waits for a server\n");
    }
    TRegistryStatus status;
    const auto registry = openRegistry(settings, status);
    if (!registry) {
        return registryFailed(status);
    }
    TRegistry::TSyncReport report;
    const TRegistryStatus synced = registry->sync(report);
    // The notes go out before the status is looked at, so a sync that failed halfway still shows
    // its warnings.
    for (const std::string& note : report.notes) {
        complain("warning: " + utf8Text(note));
    }
    // A failed sync may have sent part of the outbox; that count is told before the cause.
    if (!synced.ok()) {
        complain(registry->location() + ": " + entries(report.sent) +
                 " of this station's outbox sent; the rest waits for the next sync");
        return registryFailed(synced);
    }
    std::string out = registry->location() + ": " + entries(report.sent) +
                      " of this station's outbox sent, none waits";
    if (report.waitingElsewhere > 0) {
        out += " (" + entries(report.waitingElsewhere) +
               " wait for another registry server, and go when VORPAGER_REGISTRY names it)";
    }
    return printOut(out + "\n");
}

int releaseStationCommand(const std::string& station) {
    int exit = exOk;
    const auto registry = openForQuery(exit);
    if (!registry) {
        return exit;
    }
    std::vector<THolding> released;
    if (const auto status = registry->releaseStation(station, released); !status.ok()) {
        return registryFailed(status);
    }
    // A station without leases is no error: the command says so and succeeds.
    if (released.empty()) {
        return printOut("station " + utf8Text(station) +
                        " holds no leased numbers: nothing given back\n");
    }
    std::string out;
    for (const THolding& h : released) {
        out += "gave back " + h.key.text() + " (" + std::string(fieldLabel(h.field)) +
               ", leased to station " + utf8Text(h.station) + ")\n";
    }
    return printOut(out);
}
