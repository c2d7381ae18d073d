#include "programmer/archive/printer/TLpJobStream.h"

#include "programmer/archive/printer/TPrinterDestination.h"

#include <vector>

namespace {

// lpstat's answer is read in the C locale, whatever the user's.
const std::vector<std::string> cLocale = {"LC_ALL=C"};
constexpr std::string_view defaultPrefix = "system default destination: ";
// What lpstat -r says when all is well; only the other lines explain a failure.
constexpr std::string_view runningLine = "scheduler is running";
constexpr std::string_view noAnswer = "the CUPS server did not answer in time";
constexpr std::string_view notInstalled = " is not installed (the package cups-client has it)";

std::string_view trimmed(std::string_view line) {
    const std::size_t begin = line.find_first_not_of(" \t\r");
    if (begin == std::string_view::npos) {
        return {};
    }
    return line.substr(begin, line.find_last_not_of(" \t\r") + 1 - begin);
}

// What lpstat said about a failure, as "lpstat: scheduler is not running; no system default
// destination".
std::string lpstatCause(const TChildProcess& query) {
    std::string said;
    for (const std::string* text : {&query.output(), &query.errors()}) {
        std::string_view rest = *text;
        while (!rest.empty()) {
            const std::size_t end = rest.find('\n');
            std::string_view line = trimmed(rest.substr(0, end));
            rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
            if (line.starts_with("lpstat:")) {
                line = trimmed(line.substr(7));
            }
            if (line.empty() || line == runningLine) {
                continue;
            }
            said += said.empty() ? "" : "; ";
            said += line;
        }
    }
    if (said.empty()) {
        said = "ended with status " + std::to_string(query.exitCode());
    }
    return "lpstat: " + said;
}

} // namespace

std::string TLpJobStream::defaultQueue(const TClock& clock, TClock::time_point deadline,
                                       bool& answered, std::string& cause) {
    answered = false;
    const std::string lpstat = TChildProcess::findProgram("lpstat");
    if (lpstat.empty()) {
        cause = "lpstat" + std::string(notInstalled);
        return {};
    }
    TChildProcess query;
    // -r first: when the server cannot be reached, lpstat says so only when asked.
    if (!query.start(lpstat, {"lpstat", "-r", "-d"}, false, cLocale)) {
        cause = "lpstat cannot be started";
        return {};
    }
    if (!query.finish(clock, deadline)) {
        cause = "lpstat: " + std::string(noAnswer);
        return {};
    }
    answered = true;
    const std::string& out = query.output();
    const std::size_t at = out.find(defaultPrefix);
    if (query.exitCode() != 0 || at == std::string::npos) {
        cause = lpstatCause(query);
        return {};
    }
    const std::size_t begin = at + defaultPrefix.size();
    std::string name = out.substr(begin, out.find_first_of("\r\n", begin) - begin);
    if (!TPrinterDestination::isQueueName(name)) {
        cause = "lpstat: the default destination has a name lp cannot be given";
        return {};
    }
    return name;
}

uint16_t TLpJobStream::start(const std::string& queue, const std::string& title,
                             const TClock& clock, TClock::duration timeout,
                             std::unique_ptr<TLpJobStream>& job, std::string& cause) {
    const std::string lp = TChildProcess::findProgram("lp");
    if (lp.empty()) {
        cause = "lp" + std::string(notInstalled);
        return printerStatus::notAvailable;
    }
    const auto deadline = clock.now() + timeout;
    std::string destination = queue;
    if (destination.empty()) {
        bool answered = false;
        destination = defaultQueue(clock, deadline, answered, cause);
        if (destination.empty()) {
            return answered || clock.now() < deadline ? printerStatus::notAvailable
                                                      : printerStatus::deviceError;
        }
    }
    std::unique_ptr<TLpJobStream> started(new TLpJobStream(clock, deadline));
    // -s: lp's "request id is ..." would land on the programmer's screen.
    if (!started->lp_.start(lp, {"lp", "-s", "-d", destination, "-t", title}, true)) {
        cause = "lp cannot be started";
        return printerStatus::notAvailable;
    }
    job = std::move(started);
    return printerStatus::ok;
}

bool TLpJobStream::write(std::string_view bytes) {
    return lp_.write(bytes, clock_, deadline_);
}

bool TLpJobStream::finish() {
    if (!lp_.finish(clock_, deadline_)) {
        cause_ = "lp: " + std::string(noAnswer);
        return false;
    }
    if (lp_.exitCode() == 0) {
        return true;
    }
    if (!lp_.errors().empty()) {
        cause_ = lp_.errors();
    } else if (lp_.exitCode() > 0) {
        cause_ = "lp: ended with status " + std::to_string(lp_.exitCode());
    } else {
        cause_ = "lp: ended by a signal";
    }
    return false;
}
