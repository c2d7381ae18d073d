#include "programmer/pager/window/TPagerWindow.h"

#include "platform/views/Commands.h"
#include "platform/views/TProgram.h"
#include "platform/views/TStatusLine.h"
#include "programmer/controls/TDynamicText.h"
#include "programmer/pager/THardContact.h"
#include "programmer/pager/TPagerBackup.h"
#include "programmer/pager/TPagerService.h"
#include "programmer/pager/TPort.h"
#include "programmer/pager/TTickTimer.h"
#include "programmer/shell/Commands.h"
#include "programmer/shell/MessageBox.h"
#include "programmer/shell/MessageTable.h"

#include <cstring>
#include <ctime>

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

// Where the field map keeps the Out of Range Indicator (fieldId::outOfRangeIndicator, 3006):
// byte 3, bit 3. Pager software before version 10 cannot take it.
constexpr uint16_t outOfRangeByte = 3;
constexpr uint8_t outOfRangeBit = 0x08;
constexpr uint16_t outOfRangeVersion = 10;

// The desktop codeplug goes back into the image however the programming ends.
class TRestoreImage {
public:
    TRestoreImage(TByteBuffer& image, const TByteBuffer& desktop)
        : image_(image), desktop_(desktop) {}
    ~TRestoreImage() { std::memcpy(image_.data(), desktop_.data(), image_.size()); }
    TRestoreImage(const TRestoreImage&) = delete;
    TRestoreImage& operator=(const TRestoreImage&) = delete;

private:
    TByteBuffer& image_;
    const TByteBuffer& desktop_;
};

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

// The time the backup is named after: the application's clock, so that tests decide it.
std::time_t wallTime() {
    if (TProgram::application == nullptr) {
        return std::time(nullptr);
    }
    std::tm local = TProgram::application->clock().localTime();
    local.tm_isdst = -1;
    return std::mktime(&local);
}

} // namespace

TPagerWindow::TPagerWindow(TPagerService& service, uint16_t port, Operation operation,
                           TTickTimer& ticks, TPagerBackup& backup)
    : TPopupMessage(TRect(0, 0, width, height), nullptr, mkNone, "Pager Interface", hcNoContext),
      service_(service), port_(port), operation_(operation), ticks_(ticks), backup_(backup) {
    messageArea_ = new TDynamicText(TRect(2, 2, size.x - 2, size.y - 2), messageLength, 0);
    insert(messageArea_);
}

TPagerWindow::~TPagerWindow() {
    wipePassword(password_);
}

TPalette& TPagerWindow::getPalette() const {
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

uint16_t TPagerWindow::readPager() {
    return service_.readPager(port_);
}

void TPagerWindow::applyMask(const TByteBuffer& desktop) {
    service_.applyMask(desktop);
}

uint16_t TPagerWindow::programPager() {
    return service_.programPager(port_);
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
    flushScreen();
}

void TPagerWindow::redrawStatusLine() {
    if (TProgram::statusLine != nullptr) {
        TProgram::statusLine->update();
    }
}

ushort TPagerWindow::errorBox(uint16_t status) {
    const ushort answer = showText(messageText(pagerErrorMessage(status)), mkRetryWarning);
    if (status == THardContact::stPasswordRefused && service_.protocol() != nullptr) {
        showText(retriesLeftText(service_.protocol()->lastReply()), mkInformation);
    }
    return answer;
}

uint16_t TPagerWindow::readStep() {
    suspendMouse();
    show(readingText);
    wipePassword(password_);
    uint16_t status = readPager();
    while (status == THardContact::stNoPassword) {
        const auto opened = ticks_.now();
        if (askPassword(password_, hcDownloadPassword) != cmOK) {
            break;
        }
        // The prompt is gone from the screen while the pager gets ready again.
        flushScreen();
        ticks_.waitTicksSince(opened, passwordTicks);
        if (THardContact* protocol = service_.protocol()) {
            protocol->setPassword(password());
        }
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
        if (errorBox(status) != cmOK) {
            return status;
        }
        redrawStatusLine();
    }
}

uint16_t TPagerWindow::outOfRangeCheck(const TByteBuffer& desktop) {
    suspendMouse();
    if (THardContact::softwareVersion() < outOfRangeVersion &&
        (desktop[outOfRangeByte] & outOfRangeBit) != 0) {
        resumeMouse();
        showError(Msg::outOfRangeNotSupported);
        redrawStatusLine();
        return stOutOfRange;
    }
    return 0;
}

uint16_t TPagerWindow::backupStep() {
    return backup_.save(service_, wallTime());
}

uint16_t TPagerWindow::programStep(const TByteBuffer& desktop) {
    suspendMouse();
    show(maskingText);
    applyMask(desktop);
    if (THardContact* protocol = service_.protocol()) {
        protocol->setPassword(password());
    }
    show(writingText);
    uint16_t status = programPager();
    if (status == 0) {
        show(verifyingText);
        status = verifyMask(desktop);
    }
    resumeMouse();
    return status;
}

ushort TPagerWindow::programFlow() {
    const TByteBuffer desktop(service_);
    const TRestoreImage restore(service_, desktop);
    for (;;) {
        uint16_t status = readFlow();
        if (status != 0) {
            return status;
        }
        status = outOfRangeCheck(desktop);
        if (status != 0) {
            return status;
        }
        // What the pager held is kept before anything of it is overwritten.
        if (const uint16_t archive = backupStep(); archive != 0) {
            resumeMouse();
            if (showText(messageText(archiveErrorMessage(archive)), mkRetryWarning) != cmOK) {
                return stNoBackup;
            }
            redrawStatusLine();
            continue;
        }
        status = programStep(desktop);
        if (status == 0 || errorBox(status) != cmOK) {
            return status;
        }
        redrawStatusLine();
    }
}

ushort TPagerWindow::printFlow() {
    TView* application = TProgram::application;
    auto* groups = static_cast<const TOptionGroups*>(
        application != nullptr ? message(application, evBroadcast, cmGetGroupTable, this)
                               : nullptr);
    auto* fields = static_cast<const TFieldList*>(
        application != nullptr ? message(application, evBroadcast, cmGetFieldList, this) : nullptr);
    show(printingText);
    // Without the tables there is nothing to print from: the port counts as not available.
    const uint16_t status = groups != nullptr && fields != nullptr ? printSheet(*groups, *fields)
                                                                   : TPort::stNotAvailable;
    if (status != 0) {
        showError(printerErrorMessage(status));
    }
    return status;
}
