/*
 * Carries out the history and registry commands: runRegistryCommand picks the command, parse fills
 * a TRegistryArgs, and one function for each command checks the operands, asks the registry and
 * prints. history, holders and release reach the registry through openForQuery, which does not
 * make a missing file; init goes to initRegistry, which may create or upgrade it. Each function
 * builds its whole output before printOut, and a registry failure ends it through registryFailed.
 */
#include "tools/cpg/CpgRegistryCommands.h"

#include "platform/dos/DosFiles.h"
#include "programmer/pager/service/TransferStatusText.h"
#include "programmer/registry/open/OpenRegistry.h"
#include "programmer/shell/data/ProgramTexts.h"
#include "programmer/shell/data/TRunPlaces.h"
#include "tools/cpg/CpgErrors.h"
#include "tools/cpg/CpgExit.h"
#include "tools/cpg/CpgStreams.h"
#include "tools/cpg/CpgText.h"
#include "tools/cpg/TCpgListing.h"
#include "tools/cpg/TCpgOptions.h"

#include <optional>

namespace {

// plain is tab-separated text for reading; json and csv go through TCpgListing with named columns.
enum class TFormat { plain, json, csv };

// Which command the options are for.
enum class TRegistryCommand { history, holders, release, init };

// One set of options for all the commands. parse offers each command only its own options, so the
// others keep their defaults; an empty kind means that neither --address nor --inventory was
// given.
struct TRegistryArgs {
    std::vector<std::string> operands;
    TFormat format = TFormat::plain;
    std::optional<TNumberKind> kind; // release --address / --inventory
    std::string grant;               // init --grant ROLE
};

// The backups folder is found from the program's own directory, so the default registry does not
// depend on the current directory.
TRegistrySettings settingsOfEnvironment() {
    const TRunPlaces places = TRunPlaces::find(dos::programDirectory());
    return TRegistrySettings::fromEnvironment(places.backups, std::string(cpgProgram),
                                              std::string(programVersion()));
}

// Returns the status as well as printing the cause, so that a caller can report and leave in one
// statement.
int registryFailed(const TRegistryStatus& status) {
    complain("registry: " + status.cause);
    return exRegistry;
}

// The registry, opened for a question: a file that is not there yet is said to be missing
// rather than made, so that a mistyped VORPAGER_REGISTRY does not answer "nothing" (a server
// without a registry says so itself).
std::unique_ptr<TRegistry> openForQuery(int& exit) {
    const TRegistrySettings settings = settingsOfEnvironment();
    TRegistryStatus status;
    // Only a registry file can be checked this way; a server, or a registry turned off, goes
    // straight to openRegistry. symlink_status does not follow links, so a link that leads nowhere
    // counts as there, and the error_code form keeps a file system error from throwing.
    if (!settings.off && !settings.onServer()) {
        std::error_code error;
        if (!std::filesystem::exists(std::filesystem::symlink_status(settings.file, error))) {
            status = TRegistryStatus::failure(TRegistryFault::cannotOpen,
                                              settings.file.string() +
                                                  ": there is no registry here (no pager has been "
                                                  "programmed with it yet)");
            exit = registryFailed(status);
            return nullptr;
        }
    }
    auto registry = openRegistry(settings, status);
    if (!registry) {
        exit = registryFailed(status);
    }
    return registry;
}

// Keeps a visible mark in each tab-separated column, where an empty field would be easy to miss.
std::string orDash(const std::string& text) {
    return text.empty() ? "-" : text;
}

// 0 stands for no address and gives an empty string, which callers turn into "-" or an empty cell.
std::string addressText(uint32_t address) {
    return address != 0 ? TNumberKey::address(address).value : std::string();
}

// Without a second address the result is empty whatever codeB holds, so a leftover number is not
// shown as in use.
std::string codeBText(const TPagerNumbers& n) {
    if (!n.secondAddress) {
        return {};
    }
    return addressText(n.codeB) + (n.groupB ? " group" : "");
}

// Only failed and suspect records get the transfer status spelled out, with its number; other
// results stand alone. Reused numbers are added after either form, behind a semicolon.
std::string resultText(const TRegistryRecord& r) {
    std::string text(resultName(r.result));
    if (r.result == TRecordResult::failed || r.result == TRecordResult::suspect) {
        text += ": " + std::string(transferStatusText(r.status)) + " (status " +
                std::to_string(r.status) + ")";
    }
    if (!r.reused.empty()) {
        text += "; reused " + r.reused;
    }
    return text;
}

// Two lower-case digits a byte, high half first: 0x1F gives "1f" and 0x05 gives "05", so the text
// is twice as long as the bytes.
std::string hex(const std::vector<uint8_t>& bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    for (const uint8_t b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 0x0F];
    }
    return out;
}

// The phase is stored as an offset from the letter A: 0 prints "A", 1 prints "B". An unset phase
// is an empty cell, which is not the same as phase 0.
TCpgCell phaseCell(const TPagerNumbers& n) {
    return n.phaseA ? TCpgCell::text(std::string(1, static_cast<char>('A' + *n.phaseA)))
                    : TCpgCell{};
}

// A value of 0 is printed as a number; only an unset one leaves the cell empty.
TCpgCell numberCell(std::optional<uint16_t> value) {
    return value ? TCpgCell::number(*value) : TCpgCell{};
}

// The order is tied to historyCells, which fills the cells by position: a column added, moved or
// removed here needs the same change there.
const std::vector<std::string> historyColumns = {
    "id",        "time",      "station", "user",          "port",   "device", "serial",
    "software",  "inventory", "codeA",   "phaseA",        "frameA", "codeB",  "frameB",
    "codeBType", "frequency", "archive", "image",         "backup", "result", "status",
    "reused",    "run",       "program", "programVersion"};

// One cell for each name in historyColumns, in that order. A negative software version and a
// frequency of 0 mean unknown and leave the cell empty. The cells for code B are filled only when
// the pager has a second address.
std::vector<TCpgCell> historyCells(const TRegistryRecord& r) {
    const TPagerNumbers& n = r.numbers;
    const bool b = n.secondAddress;
    return {TCpgCell::text(r.id),
            TCpgCell::text(registryTimeText(r.time)),
            TCpgCell::text(r.station),
            TCpgCell::text(r.user),
            TCpgCell::textOrNone(r.port),
            TCpgCell::textOrNone(r.device),
            TCpgCell::textOrNone(utf8Text(r.serial)),
            r.softwareVersion >= 0 ? TCpgCell::number(r.softwareVersion) : TCpgCell{},
            TCpgCell::textOrNone(utf8Text(n.inventory)),
            TCpgCell::textOrNone(addressText(n.codeA)),
            phaseCell(n),
            numberCell(n.frameA),
            b ? TCpgCell::textOrNone(addressText(n.codeB)) : TCpgCell{},
            b ? numberCell(n.frameB) : TCpgCell{},
            b ? TCpgCell::text(n.groupB ? "group" : "individual") : TCpgCell{},
            n.frequency != 0 ? TCpgCell::number(n.frequency) : TCpgCell{},
            TCpgCell::textOrNone(r.archive),
            TCpgCell::textOrNone(hex(r.image)),
            TCpgCell::textOrNone(r.backup),
            TCpgCell::text(std::string(resultName(r.result))),
            TCpgCell::number(r.status),
            TCpgCell::textOrNone(r.reused),
            TCpgCell::textOrNone(r.runId),
            TCpgCell::text(r.program),
            TCpgCell::text(r.programVersion)};
}

// The operand check comes before the registry is opened, so a wrong command line is reported even
// where there is no registry.
int history(const TRegistryArgs& args) {
    if (args.operands.size() > 1 || args.kind) {
        return usage("history takes one SERIAL, ADDRESS or INVENTORY at most");
    }
    int exit = exOk;
    const auto registry = openForQuery(exit);
    if (!registry) {
        return exit;
    }
    std::vector<TRegistryRecord> rows;
    if (const auto status = registry->history(args.operands.empty() ? "" : args.operands[0], rows);
        !status.ok()) {
        return registryFailed(status);
    }
    // Listings carry the full record with registryTimeText times; the plain form below gives seven
    // columns and local time.
    if (args.format != TFormat::plain) {
        TCpgListing listing(historyColumns);
        for (const TRegistryRecord& r : rows) {
            listing.add(historyCells(r));
        }
        return printOut(args.format == TFormat::json ? listing.jsonLines() : listing.csv());
    }
    std::string out;
    for (const TRegistryRecord& r : rows) {
        out += localTimeText(r.time) + "\t" + orDash(r.station) + "\t" +
               orDash(utf8Text(r.serial)) + "\t" + orDash(utf8Text(r.numbers.inventory)) + "\t" +
               orDash(addressText(r.numbers.codeA)) + "\t" + orDash(codeBText(r.numbers)) + "\t" +
               resultText(r) + "\n";
    }
    return printOut(out);
}

// Lists each number in use with the pager that holds it. The listings use fieldName, the plain
// lines fieldLabel, so the two forms may word the field differently.
int holders(const TRegistryArgs& args) {
    if (!args.operands.empty() || args.kind) {
        return usage("registry holders takes no operand");
    }
    int exit = exOk;
    const auto registry = openForQuery(exit);
    if (!registry) {
        return exit;
    }
    std::vector<THolding> held;
    if (const auto status = registry->allHoldings(held); !status.ok()) {
        return registryFailed(status);
    }
    if (args.format != TFormat::plain) {
        // These names pair by position with the cells added in the loop below.
        TCpgListing listing(
            {"kind", "number", "field", "serial", "state", "station", "time", "record"});
        for (const THolding& h : held) {
            listing.add({TCpgCell::text(std::string(kindName(h.key.kind))),
                         TCpgCell::text(utf8Text(h.key.value)),
                         TCpgCell::text(std::string(fieldName(h.field))),
                         TCpgCell::text(utf8Text(h.serial)),
                         TCpgCell::text(std::string(stateName(h.state))), TCpgCell::text(h.station),
                         TCpgCell::text(registryTimeText(h.time)), TCpgCell::text(h.recordId)});
        }
        return printOut(args.format == TFormat::json ? listing.jsonLines() : listing.csv());
    }
    std::string out;
    for (const THolding& h : held) {
        out += std::string(kindName(h.key.kind)) + "\t" + utf8Text(h.key.value) + "\t" +
               std::string(fieldLabel(h.field)) + "\t" + utf8Text(h.serial) + "\t" +
               std::string(stateName(h.state)) + "\t" + orDash(h.station) + "\t" +
               localTimeText(h.time) + "\n";
    }
    return printOut(out);
}

// Shared by the ambiguity message and the "released" lines of release, so both describe a holding
// in the same words.
std::string holdingText(const THolding& h) {
    return h.key.text() + " (" + std::string(fieldLabel(h.field)) + " of pager " +
           utf8Text(h.serial) + ", " + std::string(stateName(h.state)) + ")";
}

// Works in three steps: read the text as every kind of number it could be, find who holds those
// numbers, then release by the key of the first holding found. Nothing is changed until the text
// is known to point at one programming.
int release(const TRegistryArgs& args) {
    if (args.operands.size() != 1 || args.format != TFormat::plain) {
        return usage("registry release takes one ADDRESS or INVENTORY number");
    }
    const std::string& text = args.operands[0];
    std::vector<TNumberKey> candidates;
    const auto address = TNumberKey::parseAddress(text);
    // An unset kind differs from both values, so without an option a text such as 1234567 becomes
    // two candidates, the address first and then the inventory number. --inventory drops the first
    // and --address the second.
    if (address && args.kind != TNumberKind::inventory) {
        candidates.push_back(TNumberKey::address(*address));
    }
    if (args.kind != TNumberKind::address && !TNumberKey::trimmedInventory(text).empty()) {
        candidates.push_back(TNumberKey::inventory(text));
    }
    // Reached with --address and a text that does not parse as one, or with a text that trims to
    // nothing.
    if (candidates.empty()) {
        return usage("\"" + text + "\" is no address (1 to 999999999)");
    }
    int exit = exOk;
    const auto registry = openForQuery(exit);
    if (!registry) {
        return exit;
    }
    std::vector<THolding> found;
    if (const auto status = registry->holdings(candidates, found); !status.ok()) {
        return registryFailed(status);
    }
    // Releasing a number that nobody holds is reported as a usage error, so that a mistyped number
    // does not pass for a release.
    if (found.empty()) {
        std::string which;
        for (const TNumberKey& key : candidates) {
            which += (which.empty() ? "" : " or ") + key.text();
        }
        complain("no pager holds " + which + ": nothing released");
        return exUsage;
    }
    // The address and the inventory number of one programming are one release.
    if (found.size() > 1 &&
        (found[0].serial != found[1].serial || found[0].recordId != found[1].recordId)) {
        complain(text + " is both " + holdingText(found[0]) + " and " + holdingText(found[1]) +
                 ": say --address or --inventory");
        return exUsage;
    }
    std::string out;
    // The reading taken is told only when there were two to choose from; with an option, or a text
    // that fits one kind, there is nothing to explain.
    if (!args.kind && candidates.size() > 1) {
        out += text + ": taken as " + found.front().key.text() + "\n";
    }
    std::vector<THolding> released;
    if (const auto status = registry->release(found.front().key, released); !status.ok()) {
        return registryFailed(status);
    }
    // The registry answers with the holdings it released, which can be more than the one key asked
    // for, and each gets its own line.
    for (const THolding& h : released) {
        out += "released " + holdingText(h) + "\n";
    }
    return printOut(out);
}

// Does not use openForQuery, since a registry that is not there yet is the normal case here.
int init(const TRegistryArgs& args) {
    if (!args.operands.empty()) {
        return usage("registry init takes no operand");
    }
    const TRegistrySettings settings = settingsOfEnvironment();
    // Checked before initRegistry, so a refused --grant leaves no newly made file behind.
    if (!args.grant.empty() && !settings.onServer()) {
        return usage("--grant is for a registry server: a registry file has no roles");
    }
    TRegistryInit done;
    if (const auto status = initRegistry(settings, args.grant, done); !status.ok()) {
        return registryFailed(status);
    }
    std::string out = done.location + ": ";
    // versionFound is the schema before the call and version the one after it. 0 means that there
    // was none; found 1 with version 3 reads "upgraded from schema version 1 to 3"; equal versions
    // mean nothing was done.
    if (done.versionFound == 0) {
        out += "registry created, schema version " + std::to_string(done.version) + "\n";
    } else if (done.versionFound < done.version) {
        out += "registry upgraded from schema version " + std::to_string(done.versionFound) +
               " to " + std::to_string(done.version) + "\n";
    } else {
        out += "registry at schema version " + std::to_string(done.version) +
               " already, nothing to do\n";
    }
    if (!args.grant.empty()) {
        out += done.location + ": the stations' privileges granted to " + args.grant + "\n";
    }
    return printOut(out);
}

// first is the index after the command words: 1 for history, 2 for the registry commands, and args
// must hold at least that many. On false, exit holds the status and out must not be used.
bool parse(const std::vector<std::string>& args, std::size_t first, TRegistryArgs& out,
           TRegistryCommand command, int& exit) {
    bool json = false;
    bool csv = false;
    bool address = false;
    bool inventory = false;
    // Names the command in full, such as "registry release", from the words before first.
    TCpgOptions options(args[0] + (first > 1 ? " " + args[1] : std::string()));
    switch (command) {
    case TRegistryCommand::history:
    case TRegistryCommand::holders:
        options.flag("--json", json).flag("--csv", csv);
        break;
    case TRegistryCommand::release:
        options.flag("--address", address).flag("--inventory", inventory);
        break;
    case TRegistryCommand::init:
        options.value("--grant", out.grant);
        break;
    }
    if (!options.parse(args, first, out.operands, exit)) {
        return false;
    }
    // A command offers only one of the two pairs, so json being set is enough to choose the right
    // message.
    if ((json && csv) || (address && inventory)) {
        exit = usage(json ? "--json and --csv exclude each other"
                          : "--address and --inventory exclude each other");
        return false;
    }
    out.format = json ? TFormat::json : csv ? TFormat::csv : TFormat::plain;
    if (address || inventory) {
        out.kind = address ? TNumberKind::address : TNumberKind::inventory;
    }
    return true;
}

} // namespace

bool isRegistryCommand(const std::string& command) {
    return command == "history" || command == "registry";
}

// args must not be empty. Anything but "history" is handled as "registry", so isRegistryCommand
// has to be asked first.
int runRegistryCommand(const std::vector<std::string>& args) {
    TRegistryArgs parsed;
    int exit = exOk;
    if (args[0] == "history") {
        return parse(args, 1, parsed, TRegistryCommand::history, exit) ? history(parsed) : exit;
    }
    // "registry" alone gives an empty word, which matches no command and ends in the usage message
    // that lists them.
    const std::string what = args.size() > 1 ? args[1] : "";
    if (what == "holders") {
        return parse(args, 2, parsed, TRegistryCommand::holders, exit) ? holders(parsed) : exit;
    }
    if (what == "release") {
        return parse(args, 2, parsed, TRegistryCommand::release, exit) ? release(parsed) : exit;
    }
    if (what == "init") {
        return parse(args, 2, parsed, TRegistryCommand::init, exit) ? init(parsed) : exit;
    }
    return usage(what.empty() ? "registry needs holders, release or init"
                              : "unknown registry command " + what);
}
