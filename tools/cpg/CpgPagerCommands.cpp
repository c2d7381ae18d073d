#include "tools/cpg/CpgPagerCommands.h"

#include "platform/pc/TStopSignals.h"
#include "programmer/codeplug/model/TPasswordScramble.h"
#include "programmer/codeplug/model/TSequentialNumbers.h"
#include "programmer/pager/service/THardContact.h"
#include "programmer/pager/service/TPagerBackup.h"
#include "programmer/pager/service/TProgrammingLog.h"
#include "programmer/pager/service/TProgrammingRecord.h"
#include "programmer/registry/open/OpenRegistry.h"
#include "programmer/shell/data/ProgramTexts.h"
#include "tools/cpg/CpgErrors.h"
#include "tools/cpg/CpgExit.h"
#include "tools/cpg/CpgOutputs.h"
#include "tools/cpg/CpgRosterRun.h"
#include "tools/cpg/CpgStreams.h"
#include "tools/cpg/CpgText.h"
#include "tools/cpg/TCpgCodeplug.h"
#include "tools/cpg/TCpgNest.h"
#include "tools/cpg/TCpgOptions.h"
#include "tools/cpg/TCpgProgramming.h"
#include "tools/cpg/TCpgReporter.h"
#include "tools/cpg/TCpgRoster.h"

#include <cctype>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <langinfo.h>
#include <optional>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t passwordLength = 10;

// "COM1".."COM4" for those names in any case, a device path (a name with a '/') as it is,
// or empty.
std::string portOf(const std::string& name) {
    if (name.find('/') != std::string::npos) {
        return name;
    }
    std::string upper = name;
    for (char& c : upper) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    for (int i = 0; i < 4; ++i) {
        if (upper == "COM" + std::to_string(i + 1)) {
            return upper;
        }
    }
    return {};
}

// The password as the prompt takes it: letters made upper case, digits and blanks, up to 10.
bool takePassword(std::string& text) {
    // An empty text passes and counts as a password of length 0. The text is changed in place, so
    // after a refusal it may be partly upper case.
    if (text.size() > passwordLength) {
        return false;
    }
    for (char& c : text) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (TPasswordScramble::alphabet.find(c) == std::string_view::npos) {
            return false;
        }
    }
    return true;
}

// The bytes are overwritten before clear(), which by itself only sets the length to 0 and leaves
// the characters in memory. A plain memset could be optimised away here.
void wipe(std::string& text) {
    ::explicit_bzero(text.data(), text.size());
    text.clear();
}

// A password file that the group or everyone may read is used all the same, but said so, as
// ssh says of a key (which it refuses).
void warnIfReadableByOthers(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || (st.st_mode & (S_IRGRP | S_IROTH)) == 0) {
        return;
    }
    char mode[8];
    std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(st.st_mode & 07777));
    complain("warning: " + path + " can be read by other users (mode " + mode + "); chmod 600 " +
             path + " makes it private");
}

// The download password from --password-file or VORPAGER_PAGER_PASSWORD (never from the
// command line, where every user of the machine can read it); none when neither is given.
// False (with the exit status) when one is given and cannot be used.
bool downloadPassword(const TCpgPagerArgs& args, std::optional<std::string>& password, int& exit) {
    std::string text;
    std::string from;
    if (!args.passwordFile.empty()) {
        // A folder opens as a stream that reads nothing: taken for an empty password, it
        // would cost one of the pager's tries.
        std::error_code folder;
        std::ifstream in(args.passwordFile);
        if (!in || std::filesystem::is_directory(args.passwordFile, folder)) {
            complain(args.passwordFile + ": the password file cannot be read");
            exit = exFile;
            return false;
        }
        std::getline(in, text);
        if (!text.empty() && text.back() == '\r') {
            text.pop_back();
        }
        warnIfReadableByOthers(args.passwordFile);
        from = args.passwordFile;
    } else if (const char* env = std::getenv("VORPAGER_PAGER_PASSWORD"); env != nullptr) {
        text = env;
        from = "VORPAGER_PAGER_PASSWORD";
    } else {
        return true;
    }
    if (!takePassword(text)) {
        wipe(text);
        exit = usage(from + ": the download password takes up to 10 letters, digits and blanks");
        return false;
    }
    password = text;
    wipe(text);
    return true;
}

// Answers for the locale the process has set with setlocale, not for the environment variables
// directly.
bool utf8Terminal() {
    const char* codeset = ::nl_langinfo(CODESET);
    return codeset != nullptr && std::string_view(codeset) == "UTF-8";
}

// The trace of --trace, or of VORPAGER_TRACE that the service opened itself.
bool traceReady(const TCpgPagerArgs& args, TPagerService& service, int& exit) {
    // Needs the nest's service to exist and has to come before the first transfer, so that the
    // trace covers it. With --trace given, an error from VORPAGER_TRACE is not reported.
    std::string error;
    if (!args.trace.empty() && !service.openTrace(args.trace, error)) {
        complain(args.trace + ": the trace cannot be written: " + error);
        exit = exFile;
        return false;
    }
    if (args.trace.empty() && !service.traceError().empty()) {
        complain(std::string("VORPAGER_TRACE: the trace cannot be written: ") +
                 service.traceError());
        exit = exFile;
        return false;
    }
    return true;
}

// Pager texts are in code page 437 and are converted here; an empty one is named so that the
// result line has no gap.
std::string orNone(const std::string& text) {
    return text.empty() ? "none" : utf8Text(text);
}

int readCommand(const TCpgPagerArgs& args, const std::string& port,
                const std::optional<std::string>& password, TCpgReporter& reporter) {
    const std::string& out = args.operands[0];
    int exit = exOk;
    if (!outputsWritable(args, exit)) {
        return exit;
    }
    TCpgNest nest(port, password, reporter);
    if (!traceReady(args, nest.service(), exit)) {
        return exit;
    }
    // A read that was whole is kept, whatever signal came meanwhile.
    const pc::TStopSignals::TDeferral deferred;
    const uint16_t status = nest.read();
    if (status != 0) {
        return nest.report(status, TPagerBackup(nest.backupFolder()));
    }
    if (const uint16_t saved = nest.service().saveArchive(out, 16); saved != 0) {
        return fileError(out, saved, nest.service().archiveCause());
    }
    TProgrammingRecord record;
    record.takePager(nest.service());
    reporter.result(nest.resultName() + ": serial " + orNone(record.serial) + ", software " +
                    std::to_string(TPagerService::softwareVersion()) + ": read into " + out);
    return exOk;
}

// The registry of programmed pagers beside the backups, opened before any pager is touched;
// nullptr when it is off, or (with the cause on standard error and exit set) when it cannot
// be opened.
std::unique_ptr<TRegistry> openForProgramming(const TRegistrySettings& settings, int& exit) {
    if (settings.off) {
        return nullptr;
    }
    TRegistryStatus status;
    auto registry = openRegistry(settings, status);
    if (!registry) {
        complain("registry: " + status.cause);
        complain("no pager was touched");
        exit = exRegistry;
    }
    return registry;
}

int programCommand(const TCpgPagerArgs& args, const std::string& port,
                   const std::optional<std::string>& password, TCpgReporter& reporter) {
    TCpgCodeplug codeplug;
    if (!codeplug.built()) {
        complain(plainMessage(Msg::initializationError));
        return exFile;
    }
    const std::string& in = args.operands[0];
    if (const uint16_t status = codeplug.load(in); status != 0) {
        return fileError(in, status, codeplug.cause());
    }
    // The whole roster is checked before any pager is touched.
    TCpgRoster roster;
    int exit = exOk;
    if (!args.roster.empty() && (!roster.read(args.roster, codeplug, args.allowCorrections, exit) ||
                                 !roster.checkDuplicates(exit))) {
        return exit;
    }
    // What the run writes at its end, and the backups on the way, can be written: else the
    // pager would be worked on for nothing.
    if (!outputsWritable(args, exit)) {
        return exit;
    }
    TCpgNest nest(port, password, reporter);
    TPagerBackup backup(nest.backupFolder());
    if (!nest.backupPossible(backup, exit) || !traceReady(args, nest.service(), exit)) {
        return exit;
    }
    // The audit trail is open before any pager is touched, so that none goes unrecorded.
    TProgrammingLog log;
    if (std::string error; !args.log.empty() && !log.open(args.log, error)) {
        complain(args.log + ": the log cannot be written: " + error);
        return exFile;
    }
    const TRegistrySettings settings = TRegistrySettings::fromEnvironment(
        nest.backupFolder(), std::string(cpgProgram), std::string(programVersion()));
    const std::unique_ptr<TRegistry> registry = openForProgramming(settings, exit);
    if (exit != exOk) {
        return exit;
    }
    TCpgProgramming programming(nest, backup, registry.get(), settings.identity, reporter);
    if (log.isOpen()) {
        programming.setLog(&log, args.log);
    }
    std::error_code error;
    programming.archive = std::filesystem::absolute(in, error).lexically_normal().string();
    programming.allowReuse = args.allowReuse;
    if (!args.roster.empty()) {
        if (registry && !roster.checkRegistry(*registry, args.allowReuse, exit)) {
            return exit;
        }
        programming.runId = TRegistry::newRunId();
        return runRoster(roster, args, programming, codeplug, nest, reporter);
    }
    if (args.sequential > 0) {
        programming.inSequence = true;
        programming.runId = TRegistry::newRunId();
    }
    const int pagers = args.sequential > 0 ? args.sequential : 1;
    int programmed = 0;
    int attempted = 0;
    bool ended = false;
    for (int n = 1; n <= pagers && !ended && pc::TStopSignals::received() == 0; ++n) {
        const std::string which =
            args.sequential > 0 ? "pager " + std::to_string(n) + " of " + std::to_string(pagers)
                                : std::string();
        if (n > 1 && !args.noPrompt &&
            !reporter.ask("Put " + which + " in the nest of " + nest.portName() +
                          " and press Enter (q and Enter to stop): ")) {
            break;
        }
        ++attempted;
        const TPagerResult result = programming.program(codeplug.image, which);
        // A sequence's claim may have moved the numbers on past those of other nests.
        codeplug.fields.loadAll(codeplug.image);
        exit = exit == exOk ? result.exit : exit;
        switch (result.end) {
        case TPagerEnd::programmed:
            ++programmed;
            // Only a programmed pager moves the numbers on, as Shift-F4 does.
            if (args.sequential > 0) {
                TSequentialNumbers::advance(codeplug.fields);
                codeplug.fields.storeAll(codeplug.image);
            }
            break;
        case TPagerEnd::failed:
            break;
        case TPagerEnd::refused:
        case TPagerEnd::noRegistry:
            // Nothing was written; another pager would meet the same.
            ended = true;
            break;
        }
        // Asked to end: the run stops at a pager it cut short, or before the next one.
        ended = ended || (pc::TStopSignals::received() != 0 && result.end != TPagerEnd::programmed);
    }
    if (registry && args.sequential > 0) {
        // The slots of the lease that no pager took go back for the other stations.
        if (const TRegistryStatus back = registry->endRun(); !back.ok()) {
            complain("registry: " + back.cause);
            complain(nest.portName() + ": the run's unused leased numbers stay leased to this "
                                       "station (vorpager-cpg registry release --station "
                                       "gives them back)");
        }
    }
    if (args.sequential > 0) {
        reporter.info(nest.portName() + ": " + std::to_string(programmed) + " of " +
                      std::to_string(attempted) + " pagers programmed" +
                      (attempted < pagers || ended
                           ? ", stopped " + std::string(ended ? "at" : "before") + " pager " +
                                 std::to_string(ended ? attempted : attempted + 1)
                           : std::string()));
    }
    if (!args.next.empty()) {
        if (const uint16_t status = codeplug.save(args.next); status != 0) {
            return fileError(args.next, status, codeplug.cause());
        }
    }
    return exit;
}

bool parse(const std::vector<std::string>& args, TCpgPagerArgs& out, int& exit) {
    out.command = args[0];
    std::string sequential;
    TCpgOptions options(out.command);
    options.value("--port", out.port)
        .file("--password-file", out.passwordFile)
        .file("--trace", out.trace)
        .flag("--quiet", out.quiet)
        .refuse("--password", "the download password is never taken from the command line, "
                              "where other users can see it: use --password-file FILE or "
                              "VORPAGER_PAGER_PASSWORD");
    if (out.command == "program") {
        options.file("--log", out.log)
            .file("--next", out.next)
            .file("--roster", out.roster)
            .value("--sequential", sequential)
            .flag("--no-prompt", out.noPrompt)
            .flag("--allow-reuse", out.allowReuse)
            .flag("--allow-corrections", out.allowCorrections);
    }
    if (!options.parse(args, 1, out.operands, exit)) {
        return false;
    }
    if (!sequential.empty()) {
        char* end = nullptr;
        const long n = std::strtol(sequential.c_str(), &end, 10);
        if (*end != '\0' || n < 1 || n > 100000) {
            exit = usage("--sequential takes a number of pagers from 1 to 100000");
            return false;
        }
        out.sequential = static_cast<int>(n);
    }
    return true;
}

} // namespace

bool isPagerCommand(const std::string& command) {
    return command == "read" || command == "program";
}

int runPagerCommand(const std::vector<std::string>& args) {
    TCpgPagerArgs parsed;
    int exit = exOk;
    if (!parse(args, parsed, exit)) {
        return exit;
    }
    return runPagerCommand(parsed);
}

int runPagerCommand(const TCpgPagerArgs& args) {
    if (args.operands.size() != 1) {
        return usage("wrong number of operands for " + args.command);
    }
    if (args.operands[0] == TCpgOptions::standardStream) {
        return usage(args.command == "read"
                         ? "read saves the pager's codeplug in a file: standard output ('-') "
                           "carries its result line"
                         : "program takes its codeplug from a file: standard input ('-') is "
                           "where the Enter between pagers is read, and the records name the "
                           "archive");
    }
    if (!args.roster.empty() && args.sequential > 0) {
        return usage("--roster and --sequential exclude each other: a roster has a pager a row");
    }
    if (args.allowCorrections && args.roster.empty()) {
        return usage("--allow-corrections is for the values of a --roster");
    }
    if (args.allowReuse && args.sequential > 0) {
        return usage("--allow-reuse is for one pager: --sequential passes over the numbers that "
                     "other pagers hold");
    }
    const std::string port = portOf(args.port);
    if (port.empty()) {
        return usage("--port takes COM1, COM2, COM3, COM4 or a device path (/dev/ttyUSB0, "
                     "/dev/serial/by-id/...), not \"" +
                     args.port + "\"");
    }
    std::optional<std::string> password;
    int exit = exOk;
    if (!downloadPassword(args, password, exit)) {
        return exit;
    }
    TCpgReporter reporter(TCpgReporter::modeFor(args.quiet), utf8Terminal());
    // SIGINT, SIGTERM and SIGHUP let a pager's programming end where it may and its records
    // be written (TStopSignals); between pagers they end the program at once, as ever.
    pc::TStopSignals::install({SIGINT, SIGTERM, SIGHUP});
    exit = args.command == "read" ? readCommand(args, port, password, reporter)
                                  : programCommand(args, port, password, reporter);
    // Each holder wipes its own copy; a moved-from short string would keep its characters.
    if (password) {
        wipe(*password);
    }
    // The result lines are what a script reads: lost ones are a failure, though the pager
    // part succeeded.
    bool closedPipe = false;
    if (!(std::cout << std::flush)) {
        closedPipe = standardOutputClosed();
        if (!closedPipe) {
            const int failed = outputFailed();
            exit = exit == exOk ? failed : exit;
        }
    }
    // A stop signal ends the program as asked, before a closed pipe would.
    if (const int signal = pc::TStopSignals::received(); signal != 0) {
        complain("stopped by " + pc::TStopSignals::name(signal));
        pc::TStopSignals::end();
    }
    // A closed pipe keeps the pager's own failure; only a success ends as SIGPIPE would.
    if (closedPipe && exit == exOk) {
        endByClosedPipe();
    }
    return exit;
}
