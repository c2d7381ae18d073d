#include "programmer/archive/printer/TPrinterPort.h"

#include "platform/clock/TSystemClock.h"
#include "programmer/archive/printer/TDeviceStream.h"
#include "programmer/archive/printer/TLpJobStream.h"
#include "programmer/archive/printer/TPrinterDestination.h"
#include "programmer/archive/printer/TPrinterStream.h"

TPrinterPort::TPrinterPort() : TPort(0, 0), clock_(&TSystemClock::instance()) {}

TPrinterPort::~TPrinterPort() {
    close();
}

uint16_t TPrinterPort::open(std::string_view name, uint16_t) {
    return openDestination(TPrinterDestination::forPort(TPrinterDestination::portIndex(name)));
}

uint16_t TPrinterPort::openDestination(const TPrinterDestination& destination) {
    if (isOpen()) {
        close();
    }
    diagnostic_.clear();
    status_ = printerStatus::notAvailable;
    switch (destination.kind) {
    case TPrinterDestination::none:
        return status_;
    case TPrinterDestination::path: {
        auto device = TDeviceStream::open(destination.name, *clock_, timeout_);
        return device ? opened(std::move(device)) : status_;
    }
    case TPrinterDestination::cupsDefault:
    case TPrinterDestination::cupsQueue: {
        std::unique_ptr<TLpJobStream> job;
        const uint16_t started =
            TLpJobStream::start(destination.name, title_, *clock_, timeout_, job, diagnostic_);
        if (started != printerStatus::ok) {
            return status_ = started;
        }
        return opened(std::move(job));
    }
    }
    return status_;
}

uint16_t TPrinterPort::openDescriptor(int fd) {
    if (isOpen()) {
        close();
    }
    diagnostic_.clear();
    return opened(std::make_unique<TDeviceStream>(fd, false, *clock_, timeout_));
}

uint16_t TPrinterPort::opened(std::unique_ptr<TPrinterStream> stream) {
    stream_ = std::move(stream);
    fill_ = 0;
    deviceError_ = false;
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, &savedPipe_);
    return status_ = printerStatus::ok;
}

uint16_t TPrinterPort::close() {
    if (!isOpen()) {
        return status_ = printerStatus::ok;
    }
    const bool flushed = flush();
    const bool finished = stream_->finish();
    if (!finished) {
        diagnostic_ = std::string(stream_->diagnostic());
    }
    stream_.reset();
    sigaction(SIGPIPE, &savedPipe_, nullptr);
    return status_ = (flushed && finished && !deviceError_) ? printerStatus::ok
                                                            : printerStatus::deviceError;
}

uint16_t TPrinterPort::control(uint16_t, uint32_t) {
    return status_ = printerStatus::ok;
}

uint16_t TPrinterPort::read(TByteBuffer&, uint16_t) {
    status_ = printerStatus::ok;
    return 0;
}

uint16_t TPrinterPort::write(const TByteBuffer& buffer, uint16_t count) {
    const uint16_t n = std::min(count, buffer.size());
    return write(std::string_view(reinterpret_cast<const char*>(buffer.data()), n));
}

uint16_t TPrinterPort::write(std::string_view bytes) {
    status_ = printerStatus::ok;
    for (const char c : bytes) {
        if (putByte(static_cast<uint8_t>(c)) != printerStatus::ok) {
            break;
        }
    }
    return status_;
}

uint16_t TPrinterPort::putByte(uint8_t byte) {
    if (!isOpen()) {
        return status_ = printerStatus::notAvailable;
    }
    if (!deviceError_) {
        // The text-mode stream: a line feed goes out as carriage return and line feed.
        if (byte == 10) {
            block_[fill_++] = 13;
            if (fill_ == block_.size()) {
                deviceError_ = !flush();
            }
        }
        block_[fill_++] = static_cast<char>(byte);
        if (fill_ == block_.size() && !deviceError_) {
            deviceError_ = !flush();
        }
    }
    status_ = deviceError_ ? printerStatus::deviceError : printerStatus::ok;
    return status_;
}

uint16_t TPrinterPort::newLine(bool carriageReturn) {
    if (carriageReturn) {
        return write(std::string_view("\r\n", 2));
    }
    return putByte(10);
}

std::string TPrinterPort::failureCause() const {
    constexpr std::size_t most = 100;
    std::string line;
    bool blank = false;
    for (const char c : diagnostic_) {
        const auto u = static_cast<unsigned char>(c);
        if (u == ' ' || (u >= '\t' && u <= '\r')) {
            blank = !line.empty();
            continue;
        }
        if (blank) {
            line += ' ';
            blank = false;
        }
        line += (u > ' ' && u < 127) ? c : '?';
    }
    if (line.size() > most) {
        line.resize(most - 3);
        line += "...";
    }
    return line;
}

void TPrinterPort::setJobTitle(std::string_view title) {
    title_.clear();
    for (const char c : title) {
        const auto u = static_cast<unsigned char>(c);
        title_ += (u >= ' ' && u < 127) ? c : '?';
    }
}

bool TPrinterPort::flush() {
    if (fill_ == 0 || deviceError_) {
        fill_ = 0;
        return !deviceError_;
    }
    const bool ok = stream_->write(std::string_view(block_.data(), fill_));
    // The block is emptied even after a failure, so putByte has room again and the same bytes are
    // not sent twice.
    fill_ = 0;
    return ok;
}
