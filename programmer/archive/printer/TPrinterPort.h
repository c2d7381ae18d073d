#pragma once

#include "platform/clock/TClock.h"
#include "programmer/archive/printer/PrinterStatus.h"
#include "programmer/port/TPort.h"

#include <array>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class TPrinterStream;
struct TPrinterDestination;

// The printer port "LPT1" or "LPT2": a port without rings whose bytes go through a text-mode
// stream (every line feed goes out as carriage return and line feed) to the destination that
// TPrinterDestination names: a CUPS queue through lp, or a device or plain file written
// directly. Bytes are sent in blocks, so a failure while one block goes out is reported by the
// next putByte; from then on every putByte answers 5 until the next open.
//
//     TPrinterPort port;
//     if (port.open("LPT1", 0) == 0) {                 // 2: not available
//         port.write("text\n");                         // sends "text\r\n"; 5: device error
//         port.formFeed();
//         status = port.close();                        // 5 when the end of the job failed
//     }
//
// While the port is open SIGPIPE is ignored, so that a reader going away is an error of the
// write and not the end of the program; close puts the previous handling back.
class TPrinterPort : public TPort {
public:
    // How long a job may take from open to its end (lp), and how long a device may refuse
    // bytes before the write fails.
    static constexpr TClock::duration defaultTimeout = std::chrono::seconds(30);
    static constexpr std::size_t blockSize = 512;

    TPrinterPort();
    ~TPrinterPort() override;

    // 2 when the name is not "LPT1" or "LPT2", no destination is configured for it, lp is
    // not installed, CUPS has no default destination, or the device or file cannot be
    // opened; 5 when the CUPS server did not answer in time; else 0. The mode is not used.
    uint16_t open(std::string_view name, uint16_t mode) override;
    // The same for a destination named otherwise (a CUPS queue given on a command line).
    uint16_t openDestination(const TPrinterDestination& destination);
    // The stream onto a descriptor the caller keeps (standard output), as open would.
    uint16_t openDescriptor(int fd);
    // Sends what is still buffered and ends the job: 0, or 5 when that failed, an error had
    // already been reported, or lp did not accept the job.
    uint16_t close() override;
    uint16_t control(uint16_t operation, uint32_t value) override;
    // A printer is not read: 0.
    uint16_t read(TByteBuffer& buffer, uint16_t count) override;
    // putByte for each of the first n bytes while the status stays 0; returns the status.
    uint16_t write(const TByteBuffer& buffer, uint16_t count) override;
    uint16_t write(std::string_view bytes);
    // The byte into the stream (a line feed as 13, 10); 5 once a device error happened.
    uint16_t putByte(uint8_t byte) override;

    // true: 13, 10 through write (the device gets 13, 13, 10); false: 10 through putByte.
    uint16_t newLine(bool carriageReturn);
    uint16_t formFeed() { return putByte(12); }

    bool isOpen() const { return stream_ != nullptr; }
    // The title of the next CUPS job (what the queue lists); printable ASCII is kept, any other
    // byte becomes '?'.
    void setJobTitle(std::string_view title);
    const std::string& jobTitle() const { return title_; }
    // The clock and the bound of every wait (tests use short ones).
    void setClock(const TClock& clock) { clock_ = &clock; }
    void setTimeout(TClock::duration timeout) { timeout_ = timeout; }
    // Why the last open or job failed on a CUPS destination: lpstat's or lp's own words (lp's
    // messages as it wrote them), or what was missing; empty otherwise.
    const std::string& diagnostic() const { return diagnostic_; }
    // The same in one line for a message box: printable ASCII ('?' for any other byte),
    // lines and runs of white space joined by one blank, at most 100 characters ("..." at the
    // end of a longer one).
    std::string failureCause() const;

private:
    uint16_t opened(std::unique_ptr<TPrinterStream> stream);
    bool flush();

    std::unique_ptr<TPrinterStream> stream_;
    std::array<char, blockSize> block_{};
    std::size_t fill_ = 0;
    bool deviceError_ = false;
    struct sigaction savedPipe_ {};
    const TClock* clock_;
    TClock::duration timeout_ = defaultTimeout;
    std::string title_ = "VORPAGER";
    std::string diagnostic_;
};
