#include "programmer/archive/printer/TLpJobStream.h"

#include "programmer/archive/printer/TPrinterDestination.h"

#include <vector>

namespace {

// lpstat's answer is read in the C locale, whatever the user's.
const std::vector<std::string> cLocale = {"LC_ALL=C"};
constexpr std::string_view defaultPrefix = "system default destination: ";

} // namespace

std::string TLpJobStream::defaultQueue(const TClock& clock, TClock::time_point deadline,
                                       bool& answered) {
    answered = false;
    const std::string lpstat = TChildProcess::findProgram("lpstat");
    if (lpstat.empty()) {
        return {};
    }
    TChildProcess query;
    if (!query.start(lpstat, {"lpstat", "-d"}, false, cLocale) || !query.finish(clock, deadline)) {
        return {};
    }
    answered = true;
    const std::string& out = query.output();
    const std::size_t at = out.find(defaultPrefix);
    if (query.exitCode() != 0 || at == std::string::npos) {
        return {};
    }
    const std::size_t begin = at + defaultPrefix.size();
    std::string name = out.substr(begin, out.find_first_of("\r\n", begin) - begin);
    return TPrinterDestination::isQueueName(name) ? name : std::string();
}

uint16_t TLpJobStream::start(const std::string& queue, const std::string& title,
                             const TClock& clock, TClock::duration timeout,
                             std::unique_ptr<TLpJobStream>& job) {
    const std::string lp = TChildProcess::findProgram("lp");
    if (lp.empty()) {
        return printerStatus::notAvailable;
    }
    const auto deadline = clock.now() + timeout;
    std::string destination = queue;
    if (destination.empty()) {
        bool answered = false;
        destination = defaultQueue(clock, deadline, answered);
        if (destination.empty()) {
            return answered || clock.now() < deadline ? printerStatus::notAvailable
                                                      : printerStatus::deviceError;
        }
    }
    std::unique_ptr<TLpJobStream> started(new TLpJobStream(clock, deadline));
    // -s: lp's "request id is ..." would land on the programmer's screen.
    if (!started->lp_.start(lp, {"lp", "-s", "-d", destination, "-t", title}, true)) {
        return printerStatus::notAvailable;
    }
    job = std::move(started);
    return printerStatus::ok;
}

bool TLpJobStream::write(std::string_view bytes) {
    return lp_.write(bytes, clock_, deadline_);
}

bool TLpJobStream::finish() {
    return lp_.finish(clock_, deadline_) && lp_.exitCode() == 0;
}
