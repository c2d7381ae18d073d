/*
 * Moves the desktop codeplug, held in this object's own buffer, between archive files and a pager
 * on a serial port. Every pager operation goes through transfer(), which opens the port, runs the
 * given step on the hard-contact protocol and closes the port again. The protocol exists only if
 * the download EXEC file loaded at construction, so the methods that need it test the pointer
 * first. A read from the pager lands in a separate buffer, and the image is overwritten only after
 * success. An optional trace observes the protocol and is detached before it is destroyed.
 */
#include "programmer/pager/service/TPagerService.h"

#include "platform/dos/DosFiles.h"
#include "platform/pc/TStopSignals.h"
#include "programmer/archive/file/TArchiveImage.h"
#include "programmer/archive/printer/PrinterStatus.h"
#include "programmer/port/TransferStatus.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// Where the field map keeps the Out of Range Indicator (fieldId::outOfRangeIndicator, 3006):
// byte 3, bit 3. Pager software before version 10 cannot take it.
constexpr uint16_t outOfRangeByte = 3;
constexpr uint8_t outOfRangeBit = 0x08;
constexpr uint16_t outOfRangeVersion = 10;

} // namespace

TPagerService::TPagerService(uint16_t size, const std::filesystem::path& execFolder)
    : TByteBuffer(size, 0xFF) {
    // The EXEC file comes first because openTrace attaches the trace only to a protocol that
    // already exists. A variable set to an empty text counts as not set.
    loadExecImage(execFolder);
    const char* trace = std::getenv("VORPAGER_TRACE");
    if (trace != nullptr && *trace != '\0') {
        openTrace(trace, traceError_);
    }
}

TPagerService::~TPagerService() {
    if (protocol_ && trace_) {
        protocol_->detach(trace_.get());
    }
}

void TPagerService::loadExecImage(const std::filesystem::path& folder) {
    execStatus_ = loadArchive(folder.empty() ? dos::companionFile(execFileName)
                                             : dos::findCaseInsensitive(folder, execFileName));
    if (execStatus_ != TArchiveFile::ok) {
        return;
    }
    // A snapshot of the image at this moment, so that a later New, Load or Read does not change
    // what the protocol downloads. The member is declared before protocol_ and therefore outlives
    // the protocol built on it.
    execImage_ = std::make_unique<TByteBuffer>(static_cast<const TByteBuffer&>(*this));
    execImage_->setCount(count());
    protocol_ = std::make_unique<THardContact>(*execImage_);
}

bool TPagerService::openTrace(const std::filesystem::path& path, std::string& error) {
    // The new file is opened before the old trace is touched, so a failure leaves the earlier
    // trace running.
    std::unique_ptr<TProtocolTrace> trace = TProtocolTrace::open(path, error);
    if (!trace) {
        return false;
    }
    if (protocol_) {
        // The old trace has to leave the protocol before the assignment below destroys it, or the
        // protocol would keep a pointer to a dead observer.
        if (trace_) {
            protocol_->detach(trace_.get());
        }
        protocol_->attach(trace.get());
    }
    trace_ = std::move(trace);
    return true;
}

void TPagerService::setPassword(std::string_view text) {
    if (protocol_) {
        protocol_->setPassword(text);
    }
}

void TPagerService::attach(TTransferObserver* observer) {
    if (protocol_) {
        protocol_->attach(observer);
    }
}

void TPagerService::detach(TTransferObserver* observer) {
    if (protocol_) {
        protocol_->detach(observer);
    }
}

uint16_t TPagerService::lastPasswordReply() const {
    return protocol_ ? protocol_->lastReply() : THardContact::replyAccepted;
}

std::string TPagerService::portFailureCause() const {
    return protocol_ ? protocol_->failureCause() : std::string();
}

bool TPagerService::refusesOutOfRange(const TByteBuffer& desktop) {
    // The size test guards the index. With byte 3 at 0x08, version 9 is refused and version 10
    // passes; version 0, before a pager was identified, also counts as below 10.
    return softwareVersion() < outOfRangeVersion && desktop.size() > outOfRangeByte &&
           (desktop[outOfRangeByte] & outOfRangeBit) != 0;
}

std::string TPagerService::portDevice() const {
    return protocol_ ? protocol_->device().resolvedPath() : std::string();
}

template <typename Transfer>
uint16_t TPagerService::transfer(std::string_view port, bool stoppable, Transfer&& run) {
    // A signal that asks the program to end waits for the port to be closed again, and for
    // a stoppable transfer cuts it short where it may (THardContact).
    const pc::TStopSignals::TDeferral deferred;
    if (!protocol_) {
        // With no protocol there is nobody to tell the observers, so the status line is written to
        // the trace directly.
        if (trace_) {
            trace_->status("status", transferStatus::noExecFile);
        }
        return transferStatus::noExecFile;
    }
    const uint16_t opened = protocol_->open(port, 3);
    // A port that did not open is not closed either: the open status goes straight back.
    if (opened != 0) {
        return opened;
    }
    protocol_->setStoppable(stoppable);
    const uint16_t status = run(*protocol_);
    protocol_->setStoppable(false);
    // close() is repeated as long as it answers busy; its final answer is dropped, and the caller
    // gets the transfer's own status.
    while (protocol_->close() == transferStatus::busy) {
    }
    return status;
}

uint16_t TPagerService::readInto(THardContact& contact, std::unique_ptr<TByteBuffer>& codeplug) {
    try {
        // Running out of memory becomes a status instead of an exception, so transfer() still
        // reaches its close.
        codeplug = std::make_unique<TByteBuffer>(size(), 0);
    } catch (const std::bad_alloc&) {
        return transferStatus::noMemory;
    }
    return contact.read(*codeplug, size());
}

uint16_t TPagerService::readPager(uint16_t port) {
    return readPager(TSerialPort::portName(port));
}

uint16_t TPagerService::programPager(uint16_t port) {
    return programPager(TSerialPort::portName(port));
}

uint16_t TPagerService::verifyPager(uint16_t port) {
    return verifyPager(TSerialPort::portName(port));
}

uint16_t TPagerService::readPager(std::string_view port) {
    return transfer(port, true, [this](THardContact& contact) -> uint16_t {
        std::unique_ptr<TByteBuffer> scratch;
        const uint16_t status = readInto(contact, scratch);
        if (status == 0) {
            std::memcpy(data(), scratch->data(), size());
        }
        return status;
    });
}

bool TPagerService::sentNothing(uint16_t programStatus) {
    namespace ts = transferStatus;
    // Each of these ends the transfer before its command frame: the port, the handshake's
    // identification, the password. A missing echo can come at any step, the codeplug's too.
    switch (programStatus) {
    case ts::notAvailable:
    case ts::busy:
    case ts::notInstalled:
    case ts::noAcknowledge:
    case ts::invalidAcknowledge:
    case ts::passwordRefused:
    case ts::noPassword:
    case ts::noExecFile:
    // A stop asked for cuts a write short only before its codeplug goes out.
    case ts::interrupted:
        return true;
    // Any status not listed, success included, answers false, so an unknown failure is treated as
    // one that may have changed the pager.
    default:
        return false;
    }
}

uint16_t TPagerService::verifyPager(std::string_view port) {
    // The read-back runs to its end: only it tells what the pager now holds.
    return transfer(port, false, [this](THardContact& contact) -> uint16_t {
        std::unique_ptr<TByteBuffer> readBack;
        uint16_t status = readInto(contact, readBack);
        // An unprogrammed answer does not end the check: it is dropped, and the byte comparison
        // decides.
        if (status != 0 && status != transferStatus::unprogrammed) {
            return status;
        }
        status = 0;
        // Stops at the first difference, so the trace names the lowest byte that differs.
        for (uint16_t i = 0; i < size() && status == 0; ++i) {
            if ((*readBack)[i] != (*this)[i]) {
                status = transferStatus::notStored;
                if (trace_) {
                    char text[80];
                    std::snprintf(text, sizeof text, "read-back: byte %u is %02X, %02X was sent",
                                  unsigned(i), unsigned((*readBack)[i]), unsigned((*this)[i]));
                    trace_->note(text);
                }
            }
        }
        if (trace_) {
            trace_->status("read-back status", status);
        }
        return status;
    });
}

uint16_t TPagerService::programPager(std::string_view port) {
    return transfer(port, true,
                    [this](THardContact& contact) { return contact.write(*this, size()); });
}

void TPagerService::applyMask(const TByteBuffer& desktop) {
    masks_.applyMask(*this, desktop);
}

uint16_t TPagerService::verifyMask(const TByteBuffer& desktop) const {
    return masks_.verifyMask(*this, desktop);
}

uint16_t TPagerService::printSheet(uint16_t printer, const TOptionGroups& groups,
                                   const TFieldList& fields) {
    return sheet_ ? sheet_->printSheet(printer, groups, fields) : printerStatus::notAvailable;
}

std::string TPagerService::printerFailureCause() const {
    return sheet_ ? sheet_->failureCause() : std::string();
}

uint16_t TPagerService::loadArchive(const std::filesystem::path& path) {
    // The loads, the saves and the EXEC file at construction share archive_, so archiveCause()
    // answers for all of them.
    return TArchiveImage::read(archive_, path, *this);
}

uint16_t TPagerService::loadDefaultCodeplug() {
    return loadArchive(dos::companionFile(defaultCodeplugName));
}

uint16_t TPagerService::saveArchive(const std::filesystem::path& path, uint16_t recordLength) {
    return TArchiveImage::write(archive_, path, *this, recordLength);
}
