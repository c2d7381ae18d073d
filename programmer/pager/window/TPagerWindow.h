#pragma once

#include "programmer/shell/views/PasswordPrompt.h"
#include "programmer/shell/views/TPopupMessage.h"

#include <cstdint>
#include <string>
#include <string_view>

class TByteBuffer;
class TDynamicText;
class TPagerClaim;
class TFieldList;
class TOptionGroups;
class TPagerBackup;
class TPagerService;
class TRegistryAccess;
class TTickTimer;
class TTransferProgress;
class TTransferProgressView;
struct TProgrammingRecord;

// The "Pager Interface" window, in which a pager is read or programmed and the data sheet is
// printed. The application runs it modally for one operation and acts on its result: 0 for
// success, otherwise the status of the failure, which the window has already shown (a code
// of TransferStatus.h; noBackup when the pager's codeplug could not be backed up, outOfRange
// when the Out of Range check refused, addressInUse when the user chose not to give numbers
// another pager holds, noRegistry when the registry could not be written; the print's of
// PrinterStatus.h). It shows its progress in
// its message area (each text on the screen before the step it announces starts), asks for the
// pager's download password when the pager wants one, offers Retry and Abort after every
// failed read or programming, and leaves the desktop codeplug (the service's image) as it
// was after a programming, whatever the outcome.
//
// Before every write it keeps the codeplug just read from the pager as an archive
// (TPagerBackup), so that a pager programmed by mistake can be restored; nothing is written
// when that fails. After the pager's confirmation it reads the codeplug back and compares it
// with the one sent (message 39 when they differ). Every programming, whatever its outcome,
// appends a line to programming.log beside the backups (TProgrammingRecord).
//
// Below the message area a row shows the step, a bar and the bytes moved while a transfer
// runs (TTransferProgressView); a port that will not open adds its cause to the message.
//
// Asked to end by a signal (SIGTERM, SIGHUP where the program installed pc::TStopSignals), a
// transfer stops where it may (TPagerService): a read at once, a write before its codeplug
// goes out, else after its end, the read-back not begun (interrupted, status 20); a read-back
// runs to its end. Then no box is shown and no step begins: the attempt is settled and
// logged as it ended, and the window ends with its status for the program to end.
//
// Given the registry of programmed pagers (useRegistry), a programming claims the pager's
// numbers after each read and settles them when it ends (TPagerClaim): Program Pager Single
// asks before it gives numbers that another pager holds, Program Pager Sequential steps over
// them. A registry that cannot be opened or written ends the programming before the pager is
// touched. Without one, or with VORPAGER_REGISTRY=off, nothing of that happens.
//
//     TTickTimer ticks;                          // the wait after the password prompt
//     TPagerBackup backup;                       // backups/ beside the program
//     TPagerWindow* window = new TPagerWindow(service, port, &TPagerWindow::programFlow,
//                                             ticks, backup);
//     ushort result = deskTop->execView(window); // 0: programmed
//     TView::destroy(window);
class TPagerWindow : public TPopupMessage {
public:
    using Operation = ushort (TPagerWindow::*)();

    static constexpr int width = 44;
    static constexpr int height = 12;
    // The labels of the progress row.
    static constexpr const char* readingStep = "Reading";
    static constexpr const char* writingStep = "Writing";
    static constexpr const char* verifyingStep = "Verifying";
    // Ticks (18.2 a second) between opening the password prompt and asking the pager again.
    static constexpr unsigned passwordTicks = 73;

    // port 0 to 3 is COM1 to COM4. ticks and backup must outlive the window.
    TPagerWindow(TPagerService& service, uint16_t port, Operation operation, TTickTimer& ticks,
                 TPagerBackup& backup);
    ~TPagerWindow() override;

    // Runs the operation, with the status line redrawn for the window first.
    ushort execute() override;
    TPalette& getPalette() const override;

    // The operations. Read: the pager's codeplug into the image, with Retry after a failure.
    ushort readFlow();
    // Program: read, check, claim, back up, merge under the mask, write and verify, with
    // Retry starting again from the read; the image is the desktop codeplug again at the end.
    ushort programFlow();
    // Program Pager Sequential: programFlow, but the numbers are claimed in sequence, stepping
    // over those other pagers hold. After a success the image holds the numbers the pager got
    // (sequenceSteps() steps on from the desktop's); after a failure the desktop's again.
    ushort sequentialFlow();
    int sequenceSteps() const { return sequenceSteps_; }

    // The registry the programming claims in (not owned; it must outlive the window), the
    // archive the desktop codeplug came from ("desktop" for none) and the sequential run the
    // programming belongs to (empty for none), for the history rows.
    void useRegistry(TRegistryAccess& registry, std::string archive, std::string runId);
    // Print: the data sheet of the codeplug as last stored, on the printer port (0 LPT1,
    // 1 LPT2), from the option group table and field list the application answers with. A
    // failure shows message status + 28 (kind Error, no Retry) and ends the window with it.
    ushort printFlow();

    // What the message area shows.
    std::string progressText() const;
    // What the progress row below it shows, and what it shows it from (the step under way
    // and the bytes it has moved).
    std::string progressRow() const;
    TTransferProgress& transferProgress();

protected:
    // The service's steps, one place each, so that a test sees the screen as each begins.
    virtual uint16_t readPager();
    virtual void applyMask(const TByteBuffer& desktop);
    virtual uint16_t programPager();
    virtual uint16_t verifyMask(const TByteBuffer& desktop);
    // Reads the programmed codeplug back and compares it with the one sent.
    virtual uint16_t verifyPager();
    virtual uint16_t printSheet(const TOptionGroups& groups, const TFieldList& fields);

private:
    // One transfer with the progress row following it under `step`.
    template <typename Transfer>
    uint16_t watched(const char* step, Transfer&& transfer);
    // Program and Program Sequential on the desktop codeplug `desktop`, which a sequence
    // moves on to the numbers it claims.
    ushort programming(TByteBuffer& desktop, bool inSequence);
    // The line of programming.log for how this programming ended; its status.
    ushort logged(TProgrammingRecord& record, const TPagerClaim& claim, ushort status);
    uint16_t readStep();
    uint16_t outOfRangeCheck(const TByteBuffer& desktop);
    // 0 when the backup was kept; else the archive status, whose message has not been shown.
    uint16_t backupStep();
    // `sent`: whether the codeplug may have reached the pager (the registry's suspect).
    uint16_t programStep(const TByteBuffer& desktop, TPagerClaim& claim, bool& sent);
    // Message code + 12 with Retry and Abort, then for a refused password the retries the
    // pager has left; cmOK for Retry.
    ushort errorBox(uint16_t status);
    // Puts the text into the message area and onto the screen.
    void show(std::string_view text);
    void redrawStatusLine();
    std::string_view password() const { return passwordText(password_); }

    TPagerService& service_;
    uint16_t port_;
    Operation operation_;
    TTickTimer& ticks_;
    TPagerBackup& backup_;
    TDynamicText* messageArea_;
    TTransferProgressView* progressRow_;
    // The download password typed for this read step, used again for its programming.
    TPasswordEntry password_{};
    TRegistryAccess* registry_ = nullptr;
    std::string archive_ = "desktop";
    std::string runId_;
    int sequenceSteps_ = 0;
};
