#pragma once

#include "platform/clock/TClock.h"
#include "programmer/archive/printer/PrinterStatus.h"
#include "programmer/archive/printer/TChildProcess.h"
#include "programmer/archive/printer/TPrinterStream.h"

#include <cstdint>
#include <memory>
#include <string>

// A print job handed to CUPS through lp (started with an argument vector, never through a
// shell): the bytes go to lp's standard input, and the job counts as printed only when lp
// exits with 0. The whole job, from the start of lp to its end, has one deadline; an lp still
// running then (a CUPS server that does not answer) is ended with whatever it started (its
// process group, TChildProcess) and the job fails.
class TLpJobStream : public TPrinterStream {
public:
    // A printer status (PrinterStatus.h): ok when the job started. queue empty: the CUPS
    // default destination, which must exist (asked with lpstat -r -d): none, no lp or lpstat,
    // or a server that refuses the connection give notAvailable; a server that does not
    // answer before the deadline gives deviceError. `cause` says why a start failed: lpstat's
    // own words ("lpstat: scheduler is not running; no system default destination"), or what
    // was missing.
    static uint16_t start(const std::string& queue, const std::string& title, const TClock& clock,
                          TClock::duration timeout, std::unique_ptr<TLpJobStream>& job,
                          std::string& cause);

    bool write(std::string_view bytes) override;
    bool finish() override;
    // After a failed finish: lp's messages, or how it ended ("lp: ended with status 1", "lp:
    // the CUPS server did not answer in time").
    std::string_view diagnostic() const override { return cause_; }

    // The default destination as lpstat names it; empty when there is none, with the cause.
    // `answered` is false when lpstat could not be run or did not end before the deadline.
    static std::string defaultQueue(const TClock& clock, TClock::time_point deadline,
                                    bool& answered, std::string& cause);

private:
    TLpJobStream(const TClock& clock, TClock::time_point deadline)
        : clock_(clock), deadline_(deadline) {}

    const TClock& clock_;
    TClock::time_point deadline_;
    TChildProcess lp_;
    std::string cause_;
};
