#pragma once

#include "programmer/pager/service/TPagerService.h"
#include "programmer/pager/service/TTransferProgress.h"
#include "programmer/shell/data/TRunPlaces.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class TCpgReporter;
class TPagerBackup;
struct TProgrammingRecord;

// The pager in the nest of one port, for vorpager-cpg: the programmer's own pager service,
// its EXEC file and its backups where the programmer keeps them (TRunPlaces of this
// program's directory: beside it, or for an installed one the shared companions and the
// user's state directory), with the download password given for every transfer (the
// protocol sends it only when the pager asks), and each transfer reported as a step.
//
//     TCpgNest nest("COM1", password, reporter);        // or "/dev/serial/by-id/...
//     uint16_t status = nest.read();                    // the pager's codeplug: nest.service()
//     ... the registry claims the numbers for the pager read ...
//     status = nest.programRead(desktop, backup, record);  // back up, merge, write, verify
//     nest.sent();                                      // whether the codeplug may have gone out
class TCpgNest {
public:
    // The port is "COM1".."COM4" or a device path (a relative one taken from the current
    // directory).
    TCpgNest(std::string port, std::optional<std::string> password, TCpgReporter& reporter);
    ~TCpgNest();
    TCpgNest(const TCpgNest&) = delete;
    TCpgNest& operator=(const TCpgNest&) = delete;

    TPagerService& service() { return service_; }
    // Where the programmer keeps its backups, and this tool too.
    const std::filesystem::path& backupFolder() const { return places_.backups; }
    // The port as it was given: "COM1".."COM4", or the device path.
    const std::string& portName() const { return port_; }
    // The device the port stands for: what COMn names (ComPortNames), or for a device path
    // where it led at the last open, its links followed (/dev/ttyUSB0 for
    // /dev/serial/by-id/...), the path itself before.
    std::string device() const;
    // The port for a result line: its name, and for a device path that is not the device
    // itself as given the device too: "/dev/serial/by-id/usb-... (/dev/ttyUSB0)".
    std::string resultName() const;

    // The pager's codeplug into the service's image; the transfer's status.
    uint16_t read();
    // The rest of a programming as Program Pager Single does it, after a read() that
    // succeeded: the Out of Range check, the backup of what the pager held, the merge under
    // the masking table, the write, the check under the mask and the read-back. The image is
    // the desktop codeplug again afterwards. 0, the status of the step that failed, or
    // transferStatus::noBackup (the archive status in backupStatus) or
    // transferStatus::outOfRange. The record takes what was learnt on the way.
    //
    // A signal that asks the program to end (pc::TStopSignals) stops it before the write
    // begins, or cuts the write short before its codeplug goes out (interrupted, nothing
    // sent); one that comes later lets the write run to its end, and the read-back is not
    // begun (interrupted, sent()). One during the read-back lets it end.
    uint16_t programRead(const TByteBuffer& desktop, TPagerBackup& backup,
                         TProgrammingRecord& record);
    uint16_t backupStatus() const { return backupStatus_; }
    // Whether the last programRead may have put the codeplug into the pager: its write began
    // and did not end in a way that certainly sent nothing of it (TPagerService::sentNothing).
    bool sent() const { return sent_; }
    // The bytes that went to the pager in the last programRead (the merged codeplug); empty
    // when nothing was sent.
    const std::vector<uint8_t>& written() const { return written_; }

    // Prints the message of a failed status on standard error, and for a port that would
    // not open, or whose device disappeared during the transfer, the cause beneath; the exit
    // status for it (CpgExit).
    int report(uint16_t status, const TPagerBackup& backup) const;
    // Before the first pager: whether a backup could go into its folder now
    // (TPagerBackup::testSave). When not, says so as report does for a failed backup, with
    // its exit status in `exit`.
    bool backupPossible(TPagerBackup& backup, int& exit);

private:
    uint16_t step(const char* label, uint16_t (TPagerService::*transfer)(std::string_view));
    static bool stopAsked();

    std::string port_;
    bool byPath_;
    std::string openName_; // what the service opens: COMn, or the path made absolute
    std::optional<std::string> password_;
    TCpgReporter& reporter_;
    TRunPlaces places_;
    TPagerService service_;
    TTransferProgress progress_;
    uint16_t backupStatus_ = 0;
    bool sent_ = false;
    std::vector<uint8_t> written_;
};
