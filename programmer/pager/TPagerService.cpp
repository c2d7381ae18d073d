/*
 * Keeps the codeplug as its own bytes and moves it between pager, archive files and the printed
 * sheet. The constructor loads the exec file and builds the protocol from it; without that,
 * transfers end with stNoExecFile. readPager and programPager share transfer, which opens the
 * port, runs the given step and closes the port again.
 */
#include "programmer/pager/TPagerService.h"

#include "platform/dos/DosFiles.h"
#include "programmer/archive/TArchiveImage.h"

#include <algorithm>
#include <cstring>
#include <new>

TPagerService::TPagerService(uint16_t size) : TByteBuffer(size, 0xFF) {
    loadExecImage();
}

TPagerService::~TPagerService() = default;

void TPagerService::loadExecImage() {
    // loadArchive reads into this object, so the exec file's bytes pass through the codeplug
    // buffer and are copied out below. They stay there until something else is loaded or read.
    execStatus_ = loadArchive(dos::companionFile(execFileName));
    if (execStatus_ != TArchiveFile::ok) {
        return;
    }
    execImage_ = std::make_unique<TByteBuffer>(static_cast<const TByteBuffer&>(*this));
    execImage_->setCount(count());
    protocol_ = std::make_unique<THardContact>(*execImage_);
}

template <typename Transfer>
uint16_t TPagerService::transfer(uint16_t port, Transfer&& run) {
    if (!protocol_) {
        return stNoExecFile;
    }
    const uint16_t opened = protocol_->open(TSerialPort::portName(port), 3);
    if (opened != 0) {
        return opened;
    }
    // run must report failure by its result: an exception would skip the close below. Closing is
    // repeated while the port is busy, and the caller gets run's status, not that of close.
    const uint16_t status = run(*protocol_);
    while (protocol_->close() == TPort::stBusy) {
    }
    return status;
}

uint16_t TPagerService::readPager(uint16_t port) {
    return transfer(port, [this](THardContact& contact) -> uint16_t {
        // Reading into a scratch buffer keeps the present codeplug intact when the transfer fails
        // halfway. bad_alloc is turned into a status here so that transfer still closes the port.
        std::unique_ptr<TByteBuffer> scratch;
        try {
            scratch = std::make_unique<TByteBuffer>(size(), 0);
        } catch (const std::bad_alloc&) {
            return THardContact::stNoMemory;
        }
        const uint16_t status = contact.read(*scratch, size());
        if (status == 0) {
            std::memcpy(data(), scratch->data(), size());
        }
        return status;
    });
}

uint16_t TPagerService::programPager(uint16_t port) {
    return transfer(port, [this](THardContact& contact) { return contact.write(*this, size()); });
}

void TPagerService::applyMask(const TByteBuffer& desktop) {
    masks_.applyMask(*this, desktop);
}

uint16_t TPagerService::verifyMask(const TByteBuffer& desktop) const {
    return masks_.verifyMask(*this, desktop);
}

uint16_t TPagerService::printSheet(uint16_t printer, const TOptionGroups& groups,
                                   const TFieldList& fields) {
    constexpr uint16_t notAvailable = 2;
    return sheet_ ? sheet_->printSheet(printer, groups, fields) : notAvailable;
}

uint16_t TPagerService::loadArchive(const std::filesystem::path& path) {
    return TArchiveImage::read(archive_, path, *this);
}

uint16_t TPagerService::loadDefaultCodeplug() {
    return loadArchive(dos::companionFile(defaultCodeplugName));
}

uint16_t TPagerService::saveArchive(const std::filesystem::path& path, uint16_t recordLength) {
    return TArchiveImage::write(archive_, path, *this, recordLength);
}
