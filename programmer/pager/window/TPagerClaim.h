#pragma once

#include "programmer/registry/TClaim.h"

#include <cstdint>
#include <string>

class TByteBuffer;
class TRegistry;
class TRegistryAccess;

// The registry's part of one programming in the pager window, so that no number goes to two
// pagers: the registry opened before the first read, the pager's numbers claimed after each
// read (once the pager's serial number is known) and before its backup, and the claim settled
// when that attempt ends, before any Retry box: a Retry reads the nest again, and the pager
// there may be another one.
//
//   single    numbers another pager holds are asked about first (" *** Address In Use *** ",
//             Yes and No, No the default); Yes passes them to this pager, and is not asked
//             again for the same pager within the window
//   sequence  the desktop codeplug steps on over numbers other pagers hold (claimInSequence)
//
// Each step answers a status of TransferStatus.h: 0 to go on, addressInUse (No), noRegistry
// (the registry could not be opened or written: its box with the cause has been shown, the
// pager has not been touched). With the registry off every step does nothing and answers 0.
//
//     TPagerClaim claim(access, TPagerClaim::Mode::single, facts);
//     if (claim.open() != 0) { ... end ... }
//     ... read ...
//     if (claim.claim(serialNumberOf(service), desktop) != 0) { ... end ... }
//     ... backup, write, verify ...
//     claim.settle(TOutcome::programmed());
class TPagerClaim {
public:
    enum class Mode : uint8_t { single, sequence };

    // access may be null (off). facts: the port, device, archive and run of every row.
    TPagerClaim(TRegistryAccess* access, Mode mode, TProgrammingFacts facts);

    bool on() const { return on_; }
    uint16_t open();
    // The numbers of `desktop` for the pager `serial`; in a sequence `desktop` takes the
    // numbers granted. Claims may be made one after another (Retry), each settled first.
    uint16_t claim(const std::string& serial, TByteBuffer& desktop);
    // Ends the claim made last; a box when its record could not be written (the numbers
    // then stay held for the pager as claimed).
    void settle(TOutcome outcome);
    // A programming that ended with `status` before its numbers were claimed (the read, the
    // Out of Range check, No in the box): its history row.
    void recordUnclaimed(const std::string& serial, const TByteBuffer& desktop, uint16_t status);

    // What each row also tells: the pager's software, the bytes sent, the backup.
    TProgrammingFacts& facts() { return facts_; }
    // The steps of the sequence passed over by the last claim.
    int steps() const { return steps_; }
    // For programming.log: what the registry made of the last step (TProgrammingRecord);
    // empty while it is off.
    const std::string& logWord() const { return logWord_; }

private:
    uint16_t claimSingle(const std::string& serial, const TPagerNumbers& numbers);
    uint16_t claimSequence(const std::string& serial, TByteBuffer& desktop);
    // The box for a registry that could not be written before the pager was touched.
    uint16_t failed(const std::string& cause);
    // The box of a settle or record that could not be written; none while the program
    // ends for a signal (pc::TStopSignals).
    void noteFailure(const std::string& text);

    TRegistryAccess* access_;
    TRegistry* registry_ = nullptr;
    Mode mode_;
    bool on_;
    TProgrammingFacts facts_;
    TClaim claim_;
    std::string reuseAllowedFor_; // the serial number the user said Yes for
    int steps_ = 0;
    std::string logWord_;
};
