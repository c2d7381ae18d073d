#pragma once

#include "programmer/archive/file/TArchiveFile.h"
#include "programmer/archive/printer/TSheetPrinter.h"
#include "programmer/codeplug/model/TByteBuffer.h"
#include "programmer/pager/service/THardContact.h"
#include "programmer/pager/service/TMaskTable.h"
#include "programmer/pager/service/TProtocolTrace.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

// The one holder of the desktop codeplug: the image itself (this buffer, all 0xFF at
// construction) and the services that move it. Archive operations answer the archive status
// codes of TArchiveFile.
//
// At construction the download EXEC file is loaded from the current directory (whatever the
// case of its name), or from the folder given (the command-line tool: its own). When it
// loads, the image holds it until New, Load or Read replaces it, and a copy stays available
// as execImage() for the hard-contact protocol; when it does not, the image stays all 0xFF
// and hasExecImage() is false.
//
// When the environment variable VORPAGER_TRACE names a file, every transfer is traced
// there (TProtocolTrace); openTrace does the same for a file of the caller's choice.
//
//     TPagerService service(TPagerService::codeplugSize);
//     if (service.loadDefaultCodeplug() == 0) { ... }        // New Codeplug
//     uint16_t status = service.loadArchive(path);           // Load: image replaced only on 0
//     status = service.saveArchive(path, 16);                // Save: 18 lines
class TPagerService : public TByteBuffer {
public:
    static constexpr uint16_t codeplugSize = 256;
    static constexpr std::string_view archiveName = "MERIDOTEX";
    static constexpr std::string_view execFileName = "vorpager.sys";
    static constexpr std::string_view defaultCodeplugName = "Vorpager.ini";

    explicit TPagerService(uint16_t size, const std::filesystem::path& execFolder = {});
    ~TPagerService() override;
    TPagerService(const TPagerService&) = delete;
    TPagerService& operator=(const TPagerService&) = delete;

    // Reads an archive; the image takes the data bytes of its data records in file order
    // (their addresses are not looked at), the first size() of them, zero-completed. The
    // image changes only when the whole file read without error.
    uint16_t loadArchive(const std::filesystem::path& path);
    // The default codeplug file, looked up in the current directory whatever its case.
    uint16_t loadDefaultCodeplug();
    // Writes the image as a header, data records of recordLength bytes (the last one shorter
    // when recordLength does not divide the size) and an end record. A previous file is
    // replaced only when all of it was written. recordLength 0 or above
    // TArchiveFile::maxRecordBytes: badLength, nothing written.
    uint16_t saveArchive(const std::filesystem::path& path, uint16_t recordLength);
    // Why the last load or save failed, as the system says it (TArchiveFile::cause).
    const std::string& archiveCause() const { return archive_.cause(); }

    // The transfers answer the status codes of TransferStatus.h (programmer/port).

    // One transfer on COM1..COM4 (port 0..3). readPager replaces the whole image with the
    // pager's codeplug when it succeeds and leaves it as it was otherwise; programPager
    // sends the image unchanged. Both answer 14 when the download EXEC file did not load.
    //
    // A signal that asks the program to end (pc::TStopSignals, where the program installed
    // it) waits while the port is open. It ends readPager at once, and programPager before its
    // codeplug goes out (status 20, interrupted); after that the write runs to its end, and
    // verifyPager always does. The caller looks at TStopSignals::received() between steps.
    uint16_t readPager(uint16_t port);
    uint16_t programPager(uint16_t port);
    // The same on the port of that name: "COM1".."COM4", or a device path (TSerialPort::open).
    uint16_t readPager(std::string_view port);
    uint16_t programPager(std::string_view port);
    uint16_t verifyPager(std::string_view port);
    // The image (just read from the pager) takes the masked bits of the desktop codeplug.
    void applyMask(const TByteBuffer& desktop);
    // 0 when the image agrees with the desktop codeplug under the mask, else 15.
    uint16_t verifyMask(const TByteBuffer& desktop) const;
    // After programPager: reads the pager's codeplug back (the same read as readPager, the
    // image untouched) and compares it with the image that was sent. 0 when all bytes
    // agree, 17 when one differs (an unprogrammed answer counts as different), otherwise the
    // read's status.
    uint16_t verifyPager(uint16_t port);
    // Whether a programPager that failed with this status certainly sent nothing of the
    // codeplug, so that the pager keeps what it had: the port did not open, the pager did not
    // identify itself or refused the password, the EXEC file is missing, a stop signal came
    // before the codeplug (interrupted). Any other failure (a
    // missing echo, no confirmation) may have come while the codeplug went out.
    static bool sentNothing(uint16_t programStatus);
    // Whether the pager just read (its software version) refuses the desktop codeplug: the
    // Out of Range Indicator set for software before version 10.
    static bool refusesOutOfRange(const TByteBuffer& desktop);
    // Why the port did not open at the last transfer that answered 2 or 3, or that its device
    // disappeared during the last transfer, for a technician (PortFailureText); empty
    // otherwise.
    std::string portFailureCause() const;
    // The device the last port opened reached, its links followed (TSerialDevice); empty
    // before the first.
    std::string portDevice() const;
    // Traces every transfer from now on into the file (appended); false with the reason.
    bool openTrace(const std::filesystem::path& path, std::string& error);
    TProtocolTrace* trace() { return trace_.get(); }
    // What opening VORPAGER_TRACE answered at construction; empty when it opened or was not
    // asked for.
    const std::string& traceError() const { return traceError_; }

    // What a transfer takes and tells beside the image, for the pager window and the
    // command-line tool. Without the download EXEC file there is no transfer: they do
    // nothing then.
    //
    // The pager's download password, for the next transfer only (each one forgets it).
    void setPassword(std::string_view text);
    // Observers (the transfer progress) see every transfer from attach to detach; not owned.
    void attach(TTransferObserver* observer);
    void detach(TTransferObserver* observer);
    // The pager's answer to the last password: the retries it has left after a refusal.
    uint16_t lastPasswordReply() const;
    // The software version of the pager identified last, program-wide; 0 before the first.
    static uint16_t softwareVersion() { return THardContact::softwareVersion(); }

    // The personality data sheet, given by the program's entry routine (it lives above the
    // field controls). printSheet prints it on printer 0 (LPT1) or 1 (LPT2) from the option
    // group table and the field list; without a sheet, or for another printer, it answers 2.
    void setDataSheet(std::unique_ptr<TSheetPrinter> sheet) { sheet_ = std::move(sheet); }
    TSheetPrinter* dataSheet() { return sheet_.get(); }
    uint16_t printSheet(uint16_t printer, const TOptionGroups& groups, const TFieldList& fields);
    // Why the last print that failed did, in one line (lpstat's or lp's own words); empty when
    // nothing is known.
    std::string printerFailureCause() const;

    // The EXEC image that the hard-contact protocol downloads before every transfer:
    // size() bytes, count() of them from the file.
    bool hasExecImage() const { return execImage_ != nullptr; }
    const TByteBuffer* execImage() const { return execImage_.get(); }
    // What loading the download EXEC file answered at construction.
    uint16_t execStatus() const { return execStatus_; }

private:
    void loadExecImage(const std::filesystem::path& folder);
    // The pager's codeplug into `codeplug` (size() bytes); the protocol's status.
    uint16_t readInto(THardContact& contact, std::unique_ptr<TByteBuffer>& codeplug);
    // Opens the port, runs one transfer and closes the port again; a first stop signal
    // waits meanwhile (pc::TStopSignals), and cuts a stoppable transfer short.
    template <typename Transfer>
    uint16_t transfer(std::string_view port, bool stoppable, Transfer&& run);

    TArchiveFile archive_{archiveName};
    std::unique_ptr<TByteBuffer> execImage_;
    uint16_t execStatus_ = TArchiveFile::cannotOpen;
    TMaskTable masks_;
    // Before the protocol, so that it outlives the protocol that tells it.
    std::unique_ptr<TProtocolTrace> trace_;
    std::string traceError_;
    std::unique_ptr<THardContact> protocol_;
    std::unique_ptr<TSheetPrinter> sheet_;
};
