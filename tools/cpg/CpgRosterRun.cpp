/*
 * Programs one pager for each roster row, in order, and saves the rows not done for a later run.
 * For each row runRoster puts the row's image into the shared codeplug, names the row in the
 * archive text and lets TCpgProgramming do the work; the result decides whether to go on, try
 * again or stop. rosterRestWritable lets a caller test the --next path before any pager is
 * touched.
 */
#include "tools/cpg/CpgRosterRun.h"

#include "platform/dos/DosFiles.h"
#include "platform/pc/TStopSignals.h"
#include "tools/cpg/CpgErrors.h"
#include "tools/cpg/CpgExit.h"
#include "tools/cpg/CpgPagerCommands.h"
#include "tools/cpg/TCpgCodeplug.h"
#include "tools/cpg/TCpgNest.h"
#include "tools/cpg/TCpgProgramming.h"
#include "tools/cpg/TCpgReporter.h"
#include "tools/cpg/TCpgRoster.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace {

std::string rowName(const TCpgRoster::TRow& row) {
    return "row " + std::to_string(row.number);
}

// The file --next replaces, through the links writeTarget follows; false when that is
// something else than a file (a folder, a device: renamed over, it would be replaced).
bool restTarget(const std::string& path, std::filesystem::path& target) {
    struct stat st {};
    // errno is read only after stat has failed: a file that does not exist yet is fine, while any
    // other error refuses the path.
    return dos::writeTarget(path, target) &&
           (::stat(target.c_str(), &st) == 0 ? S_ISREG(st.st_mode) : errno == ENOENT);
}

// Replaced only once all of it is written, as the archives are.
bool saveRest(const std::string& path, const std::string& text) {
    std::filesystem::path target;
    if (!restTarget(path, target)) {
        return false;
    }
    dos::TAtomicFile file(target);
    return file.isOpen() && file.write(text) && file.commit();
}

} // namespace

// Opens the atomic file and drops it without a commit, so it tests the place without putting new
// contents there.
bool rosterRestWritable(const std::string& path) {
    std::filesystem::path target;
    return restTarget(path, target) && dos::TAtomicFile(target).isOpen();
}

int runRoster(const TCpgRoster& roster, const TCpgPagerArgs& args, TCpgProgramming& programming,
              TCpgCodeplug& codeplug, TCpgNest& nest, TCpgReporter& reporter) {
    const auto& rows = roster.rows();
    // Kept because programming.archive is rewritten for each row; building on the last value would
    // pile up the row names.
    const std::string source = programming.archive;
    int exit = exOk;
    std::size_t done = 0;
    bool retrying = false;
    bool ended = false;
    // i moves on only after a success, so it equals done throughout. A stop signal is looked at
    // between attempts, not during one.
    for (std::size_t i = 0; i < rows.size() && !ended && pc::TStopSignals::received() == 0;) {
        const TCpgRoster::TRow& row = rows[i];
        // The first row starts without a prompt; later rows and retries wait for the operator
        // unless --no-prompt was given.
        if ((i > 0 || retrying) && !args.noPrompt &&
            !reporter.ask(retrying
                              ? "Put a pager in the nest of " + nest.portName() +
                                    " and press Enter to try " + rowName(row) +
                                    " again (q and Enter to stop): "
                              : "Put the pager for " + rowName(row) + " in the nest of " +
                                    nest.portName() + " and press Enter (q and Enter to stop): ")) {
            break;
        }
        // The codeplug's image must be at least as long as the row's.
        std::memcpy(codeplug.image.data(), row.image.data(), row.image.size());
        programming.archive = source + " with " + roster.name() + " " + rowName(row);
        const TPagerResult result = programming.program(codeplug.image, rowName(row));
        // The first failure decides the exit status: a row that fails once and succeeds on the
        // retry still leaves the run with that failure's status.
        exit = exit == exOk ? result.exit : exit;
        switch (result.end) {
        case TPagerEnd::programmed:
            ++i;
            ++done;
            retrying = false;
            break;
        case TPagerEnd::failed:
            // The same row again, with this pager or another; without an operator, no.
            retrying = true;
            ended = args.noPrompt;
            break;
        case TPagerEnd::refused:
        case TPagerEnd::noRegistry:
            ended = true;
            break;
        }
    }
    // As rows are done strictly in order, rows[done] is the first one left: with 2 of 5 done, it
    // is the third.
    reporter.info(nest.portName() + ": " + std::to_string(done) + " of " +
                  std::to_string(rows.size()) + " rows programmed" +
                  (done < rows.size() ? ", stopped at " + rowName(rows[done]) : std::string()));
    // Written however the loop ended, even when all rows are done. A failure here sets the status
    // only if no earlier one did.
    if (!args.next.empty() && !saveRest(args.next, roster.remaining(done))) {
        complain(args.next + ": the rest of the roster cannot be written");
        exit = exit == exOk ? exFile : exit;
    }
    return exit;
}
