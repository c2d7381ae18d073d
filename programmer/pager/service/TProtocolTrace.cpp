/*
 * Writes what the transfer protocol reports to a file, one timed line per event or burst of bytes.
 * Bytes are gathered in burst_ until the direction changes, the pause grows too long or another
 * event arrives; endBurst() then writes them as one line. Other events pass through event(), which
 * writes the waiting burst first, so the lines keep the order in which things happened.
 */
#include "programmer/pager/service/TProtocolTrace.h"

#include "platform/dos/PrivateAppend.h"
#include "programmer/pager/service/TransferStatusText.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace {

std::string milliseconds(TClock::duration span) {
    const double ms = std::chrono::duration<double, std::milli>(span).count();
    char text[32];
    // A fixed width of ten keeps the columns aligned: 12.31 ms becomes 12.310 with four blanks
    // before it.
    std::snprintf(text, sizeof text, "%10.3f", ms);
    return text;
}

std::string wallClock() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[40];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S %z", &local);
    return text;
}

} // namespace

std::unique_ptr<TProtocolTrace> TProtocolTrace::open(const std::filesystem::path& path,
                                                     std::string& error, TClock& clock) {
    const int fd = dos::openPrivateAppend(path, error);
    if (fd < 0) {
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot reach it.
    return std::unique_ptr<TProtocolTrace>(new TProtocolTrace(fd, clock));
}

TProtocolTrace::TProtocolTrace(int fd, TClock& clock)
    : fd_(fd), clock_(clock), origin_(clock.now()) {
    const std::string header = "# VORPAGER protocol trace, pid " + std::to_string(::getpid()) +
                               ", opened " + wallClock() +
                               "; times in ms on the monotonic clock since then\n";
    dos::appendAll(fd_, header);
}

TProtocolTrace::~TProtocolTrace() {
    // The last burst is still in memory and would be lost if the descriptor were closed first.
    endBurst();
    ::close(fd_);
}

void TProtocolTrace::line(TClock::time_point at, std::string_view text) {
    std::string out = milliseconds(at - origin_);
    out += ' ';
    out += text;
    out += '\n';
    dos::appendAll(fd_, out);
}

void TProtocolTrace::event(std::string_view text) {
    endBurst();
    line(clock_.now(), text);
}

void TProtocolTrace::endBurst() {
    if (flow_ == Flow::none) {
        return;
    }
    char count[16];
    std::snprintf(count, sizeof count, "%4zu ", burstCount_);
    // The line carries the time of the burst's first bytes, not the time of writing. Three
    // received bytes 01 02 03 give "<   3  01 02 03" after the time.
    line(burstStart_, std::string(flow_ == Flow::sent ? ">" : "<") + count + burst_);
    flow_ = Flow::none;
    burst_.clear();
    burstCount_ = 0;
}

void TProtocolTrace::bytes(Flow flow, const uint8_t* data, std::size_t count) {
    const auto now = clock_.now();
    // The pause is measured from the previous call, not from the start of the burst, so a steady
    // stream stays on one line however long it lasts. A pause of exactly 10 ms still joins; 11 ms
    // starts a new burst. After any event flow_ is none, so the next bytes start afresh.
    if (flow_ != flow || now - burstLast_ > burstGap) {
        endBurst();
        flow_ = flow;
        burstStart_ = now;
    }
    burstLast_ = now;
    static constexpr char digits[] = "0123456789ABCDEF";
    for (std::size_t i = 0; i < count; ++i) {
        burst_ += ' ';
        if (secret_) {
            burst_ += "**";
        } else {
            // High half first, so 0x3F is written as 3F.
            burst_ += digits[data[i] >> 4];
            burst_ += digits[data[i] & 0x0F];
        }
    }
    // Masked bytes are counted too, so the line still shows how many moved.
    burstCount_ += count;
}

void TProtocolTrace::portOpened(std::string_view port, std::string_view device) {
    event("open " + std::string(port) + " on " + std::string(device));
}

void TProtocolTrace::portFailed(std::string_view port, uint16_t status, std::string_view cause) {
    event("open " + std::string(port) + ": status " + std::to_string(status) + ": " +
          std::string(transferStatusText(status)) + (cause.empty() ? "" : ": ") +
          std::string(cause));
}

void TProtocolTrace::portClosed() {
    event("close");
    secret_ = false; // a password's echo cut short is secret up to here
}

void TProtocolTrace::lineSpeed(uint32_t baud) {
    event("speed " + std::to_string(baud));
}

void TProtocolTrace::bytesSent(const uint8_t* data, std::size_t count) {
    bytes(Flow::sent, data, count);
}

void TProtocolTrace::bytesReceived(const uint8_t* data, std::size_t count) {
    bytes(Flow::received, data, count);
}

void TProtocolTrace::secret(bool on) {
    // A burst is never half secret: its bytes are written one way or the other.
    endBurst();
    secret_ = on;
    if (on) {
        // Written by line() directly, as the burst before it has already gone out above.
        line(clock_.now(), "password: 10 bytes and their echo follow, written as **");
    }
}

void TProtocolTrace::transferBegins(Direction direction, uint32_t expected) {
    event(std::string(direction == Direction::read ? "read" : "write") + " begins: about " +
          std::to_string(expected) + " bytes both ways");
}

void TProtocolTrace::note(std::string_view text) {
    event(text);
}

void TProtocolTrace::transferEnds(uint16_t code) {
    status("status", code);
}

void TProtocolTrace::status(std::string_view what, uint16_t code) {
    event(std::string(what) + " " + std::to_string(code) + ": " +
          std::string(transferStatusText(code)));
}
