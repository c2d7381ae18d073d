/*
 * Carries one port's pager through read, backup, merge, write and read-back, and turns the 16-bit
 * status of a failure into messages and an exit code. Each transfer goes through step, which hands
 * over the password and ties the progress to the service for that one call. programRead works on
 * the image that read left in the service, so it must follow a read that succeeded. It leaves
 * backupStatus_, sent_ and written_ behind for report and for the caller's accounts.
 */
#include "tools/cpg/TCpgNest.h"

#include "platform/dos/DosFiles.h"
#include "platform/pc/ComPortNames.h"
#include "platform/pc/TStopSignals.h"
#include "programmer/pager/service/THardContact.h"
#include "programmer/pager/service/TPagerBackup.h"
#include "programmer/pager/service/TProgrammingRecord.h"
#include "programmer/pager/service/TRestoreImage.h"
#include "programmer/port/TPort.h"
#include "programmer/port/TransferStatus.h"
#include "programmer/shell/data/MessageNumbers.h"
#include "tools/cpg/CpgErrors.h"
#include "tools/cpg/CpgExit.h"
#include "tools/cpg/CpgText.h"
#include "tools/cpg/TCpgReporter.h"

#include <cstring>
#include <ctime>
#include <string.h>
#include <utility>

// Statuses with a meaning of their own share a class; the rest keep their number, so that a status
// of 5 in the default branch ends as exTransfer + 5. For interrupted the signal is asked for at
// the call, not carried in the status.
int exitForPagerStatus(uint16_t status) {
    switch (status) {
    case 0:
        return exOk;
    case transferStatus::notAvailable:
    case transferStatus::busy:
        return exPort;
    case transferStatus::notProgrammed:
    case transferStatus::notStored:
        return exVerify;
    case transferStatus::noBackup:
        return exBackup;
    case transferStatus::outOfRange:
        return exOutOfRange;
    case transferStatus::addressInUse:
        return exInUse;
    case transferStatus::noRegistry:
        return exRegistry;
    case transferStatus::interrupted:
        return exSignal + pc::TStopSignals::received();
    default:
        return exTransfer + status;
    }
}

namespace {

// A local run looks for its companions in the current directory, which the programmer has
// made its own; this tool stays where it is started, and looks beside itself.
std::filesystem::path companionsOf(const TRunPlaces& places) {
    return places.companions.empty() ? places.startDirectory : places.companions;
}

// Whether the name is one of COM1..COM4 rather than a device path.
bool isComName(const std::string& name) {
    // The comparison is exact: "com1" or "COM5" matches none of the four names and is then treated
    // as a device path.
    for (uint16_t i = 0; i < 4; ++i) {
        if (name == TSerialPort::portName(i)) {
            return true;
        }
    }
    return false;
}

} // namespace

// Members are initialised in the order the class declares them: byPath_ reads port_ after the move
// into it, and service_ needs places_ complete. Reordering the fields in the header would break
// this.
TCpgNest::TCpgNest(std::string port, std::optional<std::string> password, TCpgReporter& reporter)
    : port_(std::move(port)), byPath_(!isComName(port_)), password_(std::move(password)),
      reporter_(reporter), places_(TRunPlaces::find(dos::programDirectory())),
      service_(TPagerService::codeplugSize, companionsOf(places_)) {
    std::error_code error;
    // Only the text of the path is tidied: started in /home, "../dev/ttyUSB0" becomes
    // "/dev/ttyUSB0". Links are not followed here, so a by-id link is resolved when the port is
    // opened. The error code overload keeps a failure from throwing out of the constructor.
    openName_ =
        byPath_ ? std::filesystem::absolute(port_, error).lexically_normal().string() : port_;
}

TCpgNest::~TCpgNest() {
    // explicit_bzero, because the compiler may drop an ordinary memset of memory that is about to
    // be freed.
    if (password_) {
        ::explicit_bzero(password_->data(), password_->size());
    }
}

std::string TCpgNest::device() const {
    if (!byPath_) {
        for (uint16_t i = 0; i < 4; ++i) {
            if (port_ == TSerialPort::portName(i)) {
                return pc::comDevicePath(i);
            }
        }
    }
    const std::string reached = service_.portDevice();
    return reached.empty() ? openName_ : reached;
}

// With "/dev/ttyUSB0" given and reached, the name stands alone; "ttyUSB0" given from within /dev
// shows as "ttyUSB0 (/dev/ttyUSB0)". A COM name never gets the addition.
std::string TCpgNest::resultName() const {
    const std::string reached = device();
    return byPath_ && reached != port_ ? port_ + " (" + reached + ")" : port_;
}

// The member pointer picks the transfer, so that reading, writing and verifying share one frame.
// The progress is started afresh before the reporter and the service see it, and is detached
// before the reporter closes the step. The transfer's status is passed on unchanged.
uint16_t TCpgNest::step(const char* label, uint16_t (TPagerService::*transfer)(std::string_view)) {
    if (password_) {
        service_.setPassword(*password_);
    }
    progress_.start(label);
    reporter_.stepBegins(portName(), progress_);
    service_.attach(&progress_);
    const uint16_t status = (service_.*transfer)(openName_);
    service_.detach(&progress_);
    reporter_.stepEnds(progress_, status);
    return status;
}

bool TCpgNest::stopAsked() {
    return pc::TStopSignals::received() != 0;
}

uint16_t TCpgNest::read() {
    return step("Reading", &TPagerService::readPager);
}

uint16_t TCpgNest::programRead(const TByteBuffer& desktop, TPagerBackup& backup,
                               TProgrammingRecord& record) {
    // Declared before the first return, so that its destructor puts the desktop codeplug back into
    // the service's image on every way out. `desktop` must stay alive and unchanged until then.
    const TRestoreImage restore(service_, desktop);
    // Cleared first, so that an early return does not leave the results of an earlier pager
    // standing.
    backupStatus_ = 0;
    sent_ = false;
    written_.clear();
    // Must come before applyMask, while the service's image is still what the pager held.
    record.takePager(service_);
    record.softwareVersion = TPagerService::softwareVersion();
    if (TPagerService::refusesOutOfRange(desktop)) {
        return transferStatus::outOfRange;
    }
    // A signal that asks the program to end stops it here at once, before the write begins.
    if (stopAsked()) {
        return transferStatus::interrupted;
    }
    // What the pager held is kept before anything of it is overwritten.
    backupStatus_ = backup.save(service_, std::time(nullptr));
    // The caller gets the general noBackup; the archive's own status stays in backupStatus_, from
    // which report words the cause.
    if (backupStatus_ != 0) {
        return transferStatus::noBackup;
    }
    record.backup = backup.lastPath().string();
    reporter_.info(portName() + ": backup " + record.backup);
    if (stopAsked()) {
        return transferStatus::interrupted;
    }
    // The merge overwrites the pager's content in the service's image, so it may not move ahead of
    // the backup above.
    service_.applyMask(desktop);
    uint16_t status = step("Writing", &TPagerService::programPager);
    // A failed write counts as sent unless its status rules that out. In doubt the numbers are
    // thus treated as being in the pager.
    sent_ = status == 0 || !TPagerService::sentNothing(status);
    if (sent_) {
        // Copied now, because the image goes back to the desktop codeplug on return.
        written_.assign(service_.data(), service_.data() + service_.size());
    }
    // A stop that came while the codeplug went out let the write end; the read-back is not
    // begun, so the pager is suspect.
    if (status == 0 && stopAsked()) {
        status = transferStatus::interrupted;
    }
    // Each check runs only while the status is still 0, so the first failure is the one returned.
    // sent_ stays true then, which marks the pager as suspect rather than untouched.
    if (status == 0) {
        status = service_.verifyMask(desktop);
    }
    if (status == 0) {
        status = step("Verifying", &TPagerService::verifyPager);
    }
    return status;
}

// Stores the archive status first, because report reads it from backupStatus_ and not from an
// argument. `exit` is left alone on success.
bool TCpgNest::backupPossible(TPagerBackup& backup, int& exit) {
    backupStatus_ = backup.testSave();
    if (backupStatus_ == 0) {
        return true;
    }
    exit = report(transferStatus::noBackup, backup);
    return false;
}

int TCpgNest::report(uint16_t status, const TPagerBackup& backup) const {
    if (status == 0) {
        return exOk;
    }
    // An interruption returns from its own case, since a port failure or password hint would not
    // explain it. The other cases go on to the lines below the switch.
    switch (status) {
    case transferStatus::interrupted:
        complain(portName() + ": stopped by " +
                 pc::TStopSignals::name(pc::TStopSignals::received()) +
                 (sent_ ? ": the pager confirmed the codeplug, but it was not read back" +
                              std::string(" to verify it: program the pager again")
                        : " before anything was written to the pager"));
        return exitForPagerStatus(status);
    case transferStatus::noBackup:
        complain(portName() + ": backup in " + backup.folder().string() + ": " +
                 archiveText(backupStatus_, backup.cause()) + " Nothing was written.");
        break;
    case transferStatus::outOfRange:
        complain(portName() + ": " + plainMessage(Msg::outOfRangeNotSupported) +
                 " Nothing was written.");
        break;
    default:
        complain(portName() + ": " + plainMessage(pagerErrorMessage(status)) + " (status " +
                 std::to_string(status) + ")");
        break;
    }
    // Why the port would not open, or that its device disappeared during the transfer.
    if (const std::string cause = service_.portFailureCause(); !cause.empty()) {
        complain(portName() + ": " + cause);
    }
    if (status == transferStatus::noPassword) {
        complain(portName() +
                 ": the pager asks for its download password: give it with --password-file FILE "
                 "or VORPAGER_PAGER_PASSWORD");
    }
    return exitForPagerStatus(status);
}
