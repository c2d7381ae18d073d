#pragma once

#include "platform/clock/TClock.h"
#include "platform/clock/TSystemClock.h"
#include "programmer/pager/service/TTransferObserver.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

// The protocol trace: a line for every burst of bytes each way, the port's device and speed
// changes, what the protocol made of each answer and the status of every transfer, each
// line headed by the monotonic time in milliseconds since the trace was opened:
//
//        12.310 open COM1 on /dev/pts/4
//        12.402 read begins: about 810 bytes both ways
//        12.405 speed 2400
//        12.417 >   1  00
//        ...
//       318.940 status 0: success
//
// The download password and its echo are written as "**" a byte. Bytes that move in one
// direction with no other event between them and no pause longer than 10 ms make one
// burst. Each line goes to the file as it is complete (O_APPEND), so a trace of a program
// that was stopped half-way is there up to that point.
class TProtocolTrace : public TTransferObserver {
public:
    // Opens (appends to) the trace file through dos::openPrivateAppend: mode 0600, no planted
    // links. Null with the reason in `error` when it cannot be.
    static std::unique_ptr<TProtocolTrace> open(const std::filesystem::path& path,
                                                std::string& error,
                                                TClock& clock = TSystemClock::instance());
    ~TProtocolTrace() override;
    TProtocolTrace(const TProtocolTrace&) = delete;
    TProtocolTrace& operator=(const TProtocolTrace&) = delete;

    void portOpened(std::string_view port, std::string_view device) override;
    void portFailed(std::string_view port, uint16_t status, std::string_view cause) override;
    void portClosed() override;
    void lineSpeed(uint32_t baud) override;
    void bytesSent(const uint8_t* bytes, std::size_t count) override;
    void bytesReceived(const uint8_t* bytes, std::size_t count) override;
    void secret(bool on) override;
    void transferBegins(Direction direction, uint32_t expected) override;
    void note(std::string_view text) override;
    void transferEnds(uint16_t status) override;

    // A line of the service's own ("read-back: ...").
    void status(std::string_view what, uint16_t status);

    // Longest pause inside one burst.
    static constexpr auto burstGap = std::chrono::milliseconds(10);

private:
    enum class Flow { none, sent, received };

    TProtocolTrace(int fd, TClock& clock);
    void bytes(Flow flow, const uint8_t* data, std::size_t count);
    // Writes the burst gathered so far, if any.
    void endBurst();
    void line(TClock::time_point at, std::string_view text);
    void event(std::string_view text);

    int fd_;
    TClock& clock_;
    TClock::time_point origin_;
    bool secret_ = false;

    Flow flow_ = Flow::none;
    std::string burst_; // the bytes in hex
    std::size_t burstCount_ = 0;
    TClock::time_point burstStart_{};
    TClock::time_point burstLast_{};
};
