#include "programmer/pager/window/TPagerWindow.h"

#include "platform/pc/ComPortNames.h"
#include "platform/pc/TStopSignals.h"
#include "platform/views/Commands.h"
#include "platform/views/TProgram.h"
#include "platform/views/TStatusLine.h"
#include "programmer/archive/printer/PrinterStatus.h"
#include "programmer/codeplug/tables/TableQueries.h"
#include "programmer/controls/TDynamicText.h"
#include "programmer/pager/service/TPagerBackup.h"
#include "programmer/pager/service/TPagerService.h"
#include "programmer/pager/service/TProgrammingRecord.h"
#include "programmer/pager/service/TRestoreImage.h"
#include "programmer/pager/service/TSerialPort.h"
#include "programmer/pager/service/TTickTimer.h"
#include "programmer/pager/window/TPagerClaim.h"
#include "programmer/pager/window/TRegistryAccess.h"
#include "programmer/pager/window/TTransferProgressView.h"
#include "programmer/port/TransferStatus.h"
#include "programmer/registry/TPagerNumbers.h"
#include "programmer/shell/data/Commands.h"
#include "programmer/shell/data/MessageTable.h"
#include "programmer/shell/views/MessageBox.h"

#include <cstring>
#include <ctime>
#include <utility>

// The one status whose message is not status + 12.
static_assert(pagerErrorMessage(transferStatus::notStored) == Msg::codeplugNotStored);

namespace {

// The window's colours 1 to 9 are the application palette's entries 0x50 to 0x58.
constexpr char windowPalette[] = "PQRSTUVWX";

constexpr ushort messageLength = 320;

// Each text line centred; "\n\n\n" after a line leaves two blank lines, "\n\n" one.
constexpr const char* readingText = "\x03*** Reading Codeplug from Pager *** \n\n\n\x03 - PLEASE "
                                    "WAIT - \n\n\x03 (approx. 1.5 sec) ";
constexpr const char* maskingText =
    "\x03*** Codeplug Masking *** \n\n\n\x03 Creating codeplug to download. ";
constexpr const char* writingText =
    "\x03*** Writing Codeplug to Pager *** \n\n\n\x03- PLEASE WAIT - \n\n\x03 (approx. 8 sec) ";
constexpr const char* printingText =
    "\x03*** Sending Codeplug to Printer *** \n\n\n\x03 - PLEASE WAIT - ";
constexpr const char* verifyingText = "\x03*** Verifying Codeplug *** \n\n\n\x03 Confirming "
                                      "downloaded codeplug was written correctly. ";

void suspendMouse() {
    if (TProgram::application != nullptr) {
        TProgram::application->suspendMouse();
    }
}

void resumeMouse() {
    if (TProgram::application != nullptr) {
        TProgram::application->resumeMouse();
    }
}

void flushScreen() {
    if (TProgram::application != nullptr) {
        TProgram::application->flushScreen();
    }
}

// Asked to end (SIGTERM, SIGHUP: pc::TStopSignals): no box waits for a key any more, and no
// further step begins; the attempt is recorded as it ended and the program ends.
bool stopping() {
    return pc::TStopSignals::received() != 0;
}

// The time the backup is named after: the application's clock, so that tests decide it.
std::time_t wallTime() {
    if (TProgram::application == nullptr) {
        return std::time(nullptr);
    }
    std::tm local = TProgram::application->clock().localTime();
    // A negative value leaves it to mktime to work out whether daylight saving time applies.
    local.tm_isdst = -1;
    return std::mktime(&local);
}

} // namespace

TPagerWindow::TPagerWindow(TPagerService& service, uint16_t port, Operation operation,
                           TTickTimer& ticks, TPagerBackup& backup)
    : TPopupMessage(TRect(0, 0, width, height), nullptr, mkNone, "Pager Interface", hcNoContext),
      service_(service), port_(port), operation_(operation), ticks_(ticks), backup_(backup) {
    // The texts take five rows at most: the last row of the area is the progress row's.
    messageArea_ = new TDynamicText(TRect(2, 2, size.x - 2, size.y - 3), messageLength, 0);
    insert(messageArea_);
    // With height 12 the message area covers rows 2 to 8 and this is row 9, 40 columns wide. It
    // gets the clock of ticks, so the bar and the password wait keep the same time.
    progressRow_ =
        new TTransferProgressView(TRect(2, size.y - 3, size.x - 2, size.y - 2), ticks.clock());
    insert(progressRow_);
}

TPagerWindow::~TPagerWindow() {
    wipePassword(password_);
}

void TPagerWindow::useRegistry(TRegistryAccess& registry, std::string archive, std::string runId) {
    registry_ = &registry;
    archive_ = std::move(archive);
    runId_ = std::move(runId);
}

TPalette& TPagerWindow::getPalette() const {
    // sizeof counts the closing zero of the string, which is no colour, so nine entries remain.
    static TPalette palette(windowPalette, sizeof(windowPalette) - 1);
    return palette;
}

ushort TPagerWindow::execute() {
    redrawStatusLine();
    if (operation_ == nullptr) {
        return cmCancel;
    }
    return (this->*operation_)();
}

std::string TPagerWindow::progressText() const {
    return messageArea_->text();
}

std::string TPagerWindow::progressRow() const {
    return progressRow_->text();
}

TTransferProgress& TPagerWindow::transferProgress() {
    return progressRow_->progress();
}

template <typename Transfer>
uint16_t TPagerWindow::watched(const char* step, Transfer&& transfer) {
    TTransferProgress& progress = progressRow_->progress();
    progress.start(step);
    service_.attach(&progress);
    const uint16_t status = transfer();
    service_.detach(&progress);
    return status;
}

uint16_t TPagerWindow::readPager() {
    return watched(readingStep, [this] { return service_.readPager(port_); });
}

void TPagerWindow::applyMask(const TByteBuffer& desktop) {
    service_.applyMask(desktop);
}

uint16_t TPagerWindow::programPager() {
    return watched(writingStep, [this] { return service_.programPager(port_); });
}

uint16_t TPagerWindow::verifyPager() {
    return watched(verifyingStep, [this] { return service_.verifyPager(port_); });
}

uint16_t TPagerWindow::verifyMask(const TByteBuffer& desktop) {
    return service_.verifyMask(desktop);
}

uint16_t TPagerWindow::printSheet(const TOptionGroups& groups, const TFieldList& fields) {
    return service_.printSheet(port_, groups, fields);
}

void TPagerWindow::show(std::string_view text) {
    const std::string terminated(text);
    messageArea_->setText(terminated.c_str());
    // The last step's bar goes with its text, so show() has to come before the transfer that
    // starts a new one.
    progressRow_->progress().clear();
    progressRow_->drawView();
    flushScreen();
}

void TPagerWindow::redrawStatusLine() {
    if (TProgram::statusLine != nullptr) {
        TProgram::statusLine->update();
    }
}

namespace {

// A port or printer that failed says why, for a technician, on a line of its own below the
// message.
ushort showWithCause(std::string_view text, const std::string& cause, int kind) {
    return cause.empty() ? showText(text, kind)
                         : showTallText(std::string(text) + "\n\n\n\x03 " + cause + " ", kind);
}

} // namespace

ushort TPagerWindow::errorBox(uint16_t status) {
    const std::string_view text = messageText(pagerErrorMessage(status));
    // Why the port would not open, or that its device disappeared during the transfer.
    const std::string cause = service_.portFailureCause();
    const ushort answer = showWithCause(text, cause, mkRetryWarning);
    if (status == transferStatus::passwordRefused) {
        showText(retriesLeftText(service_.lastPasswordReply()), mkInformation);
    }
    return answer;
}

uint16_t TPagerWindow::readStep() {
    suspendMouse();
    show(readingText);
    wipePassword(password_);
    uint16_t status = readPager();
    while (status == transferStatus::noPassword && !stopping()) {
        const auto opened = ticks_.now();
        if (askPassword(password_, hcDownloadPassword) != cmOK) {
            break;
        }
        // The prompt is gone from the screen while the pager gets ready again.
        flushScreen();
        ticks_.waitTicksSince(opened, passwordTicks);
        service_.setPassword(password());
        redrawStatusLine();
        flushScreen();
        status = readPager();
    }
    resumeMouse();
    return status;
}

ushort TPagerWindow::readFlow() {
    for (;;) {
        const uint16_t status = readStep();
        if (status == 0) {
            return 0;
        }
        if (stopping() || errorBox(status) != cmOK) {
            return status;
        }
        redrawStatusLine();
    }
}

uint16_t TPagerWindow::outOfRangeCheck(const TByteBuffer& desktop) {
    suspendMouse();
    if (TPagerService::refusesOutOfRange(desktop)) {
        resumeMouse();
        showError(Msg::outOfRangeNotSupported);
        redrawStatusLine();
        return transferStatus::outOfRange;
    }
    return 0;
}

uint16_t TPagerWindow::backupStep() {
    return backup_.save(service_, wallTime());
}

uint16_t TPagerWindow::programStep(const TByteBuffer& desktop, TPagerClaim& claim, bool& sent) {
    suspendMouse();
    show(maskingText);
    applyMask(desktop);
    service_.setPassword(password());
    show(writingText);
    const std::vector<uint8_t> merged(service_.data(), service_.data() + service_.size());
    uint16_t status = programPager();
    sent = status == 0 || !TPagerService::sentNothing(status);
    if (sent) {
        claim.facts().image = merged;
    }
    // Asked to end while the codeplug went out: the write has run to its end, the read-back
    // is not begun.
    if (status == 0 && stopping()) {
        status = transferStatus::interrupted;
    }
    if (status == 0) {
        show(verifyingText);
        status = verifyMask(desktop);
    }
    if (status == 0) {
        // What the pager stored, read back as Read does; the password typed at this read
        // step is given again, since every transfer forgets it.
        service_.setPassword(password());
        status = verifyPager();
    }
    resumeMouse();
    return status;
}

ushort TPagerWindow::logged(TProgrammingRecord& record, const TPagerClaim& claim, ushort status) {
    record.time = wallTime();
    record.status = status;
    record.registry = claim.logWord();
    backup_.appendToLog(record);
    return status;
}

ushort TPagerWindow::programFlow() {
    TByteBuffer desktop(service_);
    return programming(desktop, false);
}

ushort TPagerWindow::sequentialFlow() {
    TByteBuffer desktop(service_);
    const TByteBuffer before(desktop);
    const ushort status = programming(desktop, true);
    if (status != 0) {
        // Nothing counts on after a failure: the next press starts from the same numbers and
        // steps over what is held then.
        std::memcpy(service_.data(), before.data(), service_.size());
        sequenceSteps_ = 0;
    }
    return status;
}

ushort TPagerWindow::programming(TByteBuffer& desktop, bool inSequence) {
    const TByteBuffer start(desktop);
    const TRestoreImage restore(service_, desktop);
    TProgrammingRecord record;
    record.port = std::string(TSerialPort::portName(port_));
    record.device = pc::comDevicePath(port_);
    record.takeNumbers(desktop);
    // The log line tells what the registry's row tells of where it came from and who did it.
    record.archive = archive_;
    record.runId = runId_;
    if (registry_ != nullptr) {
        record.station = registry_->identity().station;
        record.program = registry_->identity().program;
        record.programVersion = registry_->identity().programVersion;
    }
    TProgrammingFacts facts;
    facts.port = record.port;
    facts.device = record.device;
    facts.archive = archive_;
    facts.runId = runId_;
    TPagerClaim claim(registry_,
                      inSequence ? TPagerClaim::Mode::sequence : TPagerClaim::Mode::single,
                      std::move(facts));
    if (const uint16_t opened = claim.open(); opened != 0) {
        return logged(record, claim, opened);
    }
    for (;;) {
        uint16_t status = readFlow();
        if (status != 0) {
            claim.recordUnclaimed({}, desktop, status);
            return logged(record, claim, status);
        }
        record.takePager(service_);
        record.softwareVersion = TPagerService::softwareVersion();
        claim.facts().softwareVersion = record.softwareVersion;
        const std::string serial = serialNumberOf(service_);
        // Asked to end after the read: nothing more goes to the pager.
        status = stopping() ? transferStatus::interrupted : outOfRangeCheck(desktop);
        if (status != 0) {
            claim.recordUnclaimed(serial, desktop, status);
            return logged(record, claim, status);
        }
        // A sequence claims from the desktop's numbers at every attempt: what was held at the
        // last one may be free now.
        std::memcpy(desktop.data(), start.data(), desktop.size());
        if (claim.on()) {
            resumeMouse(); // for the box that may ask
        }
        status = claim.claim(serial, desktop);
        record.takeNumbers(desktop);
        sequenceSteps_ = claim.steps();
        if (status != 0) {
            if (status == transferStatus::addressInUse) {
                claim.recordUnclaimed(serial, desktop, status);
            }
            return logged(record, claim, status);
        }
        if (claim.on()) {
            redrawStatusLine();
            suspendMouse();
        }
        // What the pager held is kept before anything of it is overwritten.
        if (const uint16_t archive = backupStep(); archive != 0) {
            claim.settle(TOutcome::failedBeforeSend(transferStatus::noBackup));
            resumeMouse();
            if (stopping() ||
                showText(messageText(archiveErrorMessage(archive)), mkRetryWarning) != cmOK) {
                return logged(record, claim, transferStatus::noBackup);
            }
            redrawStatusLine();
            continue;
        }
        record.backup = backup_.lastPath().string();
        claim.facts().backup = record.backup;
        bool sent = false;
        status = stopping() ? transferStatus::interrupted : programStep(desktop, claim, sent);
        claim.settle(status == 0                             ? TOutcome::programmed()
                     : sent                                  ? TOutcome::suspect(status)
                     : status == transferStatus::interrupted ? TOutcome::interrupted(status)
                                                             : TOutcome::failedBeforeSend(status));
        if (status == 0 || stopping() || errorBox(status) != cmOK) {
            return logged(record, claim, status);
        }
        redrawStatusLine();
    }
}

ushort TPagerWindow::printFlow() {
    TView* application = TProgram::application;
    const TOptionGroups* groups =
        application != nullptr ? askGroupTable(*application, this) : nullptr;
    const TFieldList* fields = application != nullptr ? askFieldList(*application, this) : nullptr;
    show(printingText);
    // Without the tables there is nothing to print from: the port counts as not available.
    const uint16_t status = groups != nullptr && fields != nullptr ? printSheet(*groups, *fields)
                                                                   : printerStatus::notAvailable;
    if (status != 0) {
        showWithCause(messageText(printerErrorMessage(status)), service_.printerFailureCause(),
                      mkError);
    }
    return status;
}
