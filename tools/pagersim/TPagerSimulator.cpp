#include "tools/pagersim/TPagerSimulator.h"

#include "platform/clock/TSystemClock.h"
#include "platform/dos/DosFiles.h"
#include "tools/pagersim/TSerialNumber.h"

#include <array>
#include <cerrno>
#include <filesystem>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace fs = std::filesystem;

TPagerSimulator::TPagerSimulator(TSimOptions options, std::FILE* log)
    : options_(std::move(options)), log_(log) {}

// Also cleans up after an openLine that failed half way, since closeLine checks what is open.
TPagerSimulator::~TPagerSimulator() {
    closeLine();
}

void TPagerSimulator::say(const std::string& text) {
    std::fprintf(log_, "pagersim: %s\n", text.c_str());
    std::fflush(log_);
}

void TPagerSimulator::event(const std::string& text) {
    say(text);
}

void TPagerSimulator::execReceived(const std::vector<uint8_t>& image) {
    if (options_.execDump.empty()) {
        return;
    }
    dos::TAtomicFile file(options_.execDump);
    const std::string_view bytes(reinterpret_cast<const char*>(image.data()), image.size());
    if (!(file.isOpen() && file.write(bytes) && file.commit())) {
        say("EXEC image could not be written to " + options_.execDump);
    }
}

bool TPagerSimulator::codeplugProgrammed(const TPagerEngine::Codeplug& codeplug) {
    // Without a store the codeplug lives in the engine alone and counts as kept.
    return !store_ || store_->save(codeplug);
}

bool TPagerSimulator::pagerReplaced(const TPagerEngine::Codeplug& codeplug) {
    if (store_ && !store_->save(codeplug)) {
        say("cannot write the store " + options_.store);
        return false;
    }
    return true;
}

bool TPagerSimulator::placeLink() {
    if (options_.link.empty()) {
        return true;
    }
    // A link made aside and renamed over the old one: a programmer opening the path never
    // finds it missing.
    const fs::path link(options_.link);
    // In the same folder, as a rename works only within one file system: for /tmp/pager it is
    // /tmp/.pager.new.
    const fs::path aside = link.parent_path() / ("." + link.filename().string() + ".new");
    std::error_code ec;
    // Looks at the link itself, so one that points to a vanished device may still be replaced.
    const auto existing = fs::symlink_status(link, ec);
    if (fs::exists(existing) && !fs::is_symlink(existing)) {
        say("will not replace " + options_.link + ": it is not a symbolic link");
        return false;
    }
    // A leftover of an earlier run would make create_symlink fail.
    fs::remove(aside, ec);
    fs::create_symlink(pty_.slavePath(), aside, ec);
    if (!ec) {
        fs::rename(aside, link, ec);
    }
    if (ec) {
        say("cannot place the link " + options_.link + ": " + ec.message());
        fs::remove(aside, ec);
        return false;
    }
    return true;
}

void TPagerSimulator::removeLink() {
    if (options_.link.empty()) {
        return;
    }
    // Only our own link: another simulator may have taken the path over since.
    std::error_code ec;
    if (fs::is_symlink(options_.link, ec) &&
        fs::read_symlink(options_.link, ec).string() == pty_.slavePath()) {
        fs::remove(options_.link, ec);
    }
}

bool TPagerSimulator::openLine() {
    if (!pty_.open()) {
        say("no pseudo-terminal can be opened");
        return false;
    }
    // Watched before the slave is released and the link placed, so the programmer's first open is
    // not missed.
    opens_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (opens_ < 0 || ::inotify_add_watch(opens_, pty_.slavePath().c_str(), IN_OPEN) < 0) {
        say("cannot watch " + pty_.slavePath() + " for opens");
        return false;
    }
    // A pager holds no port open: the programmer alone has the slave, and sees no other
    // holder of its line.
    pty_.releaseSlave();
    // Taken as attended at first; if nobody has the slave, the hang-up seen by run corrects it.
    unattended_ = false;
    if (!placeLink()) {
        return false;
    }
    say("device " + pty_.slavePath());
    return true;
}

void TPagerSimulator::closeLine() {
    if (pty_.isOpen()) {
        // While pty_ is still open, as removeLink compares the link with its slave path.
        removeLink();
        pty_.close();
    }
    if (opens_ >= 0) {
        ::close(opens_);
        opens_ = -1;
    }
    unsent_.clear();
}

void TPagerSimulator::lineLeft() {
    unattended_ = true;
    // What is on the wire reaches nobody.
    engine_->line().clear();
    unsent_.clear();
}

bool TPagerSimulator::slaveOpened() {
    bool opened = false;
    alignas(inotify_event) char notes[1024];
    // Reads until nothing is left, which the non-blocking descriptor reports as an error; several
    // opens count as one.
    while (::read(opens_, notes, sizeof notes) > 0) {
        opened = true;
    }
    return opened;
}

void TPagerSimulator::flushLine(TClock::time_point now) {
    engine_->line().takeDue(now, unsent_);
    while (!unsent_.empty()) {
        const ssize_t n = ::write(pty_.master(), unsent_.data(), unsent_.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return; // full: the loop waits until the master takes more
        }
        unsent_.erase(unsent_.begin(), unsent_.begin() + n);
    }
}

bool TPagerSimulator::firstPager(TPagerEngine::Codeplug& codeplug) {
    codeplug = TPagerStore::defaultCodeplug();
    bool loaded = false;
    if (!options_.store.empty()) {
        store_.emplace(options_.store);
        std::string error;
        switch (store_->load(codeplug, error)) {
        case TPagerStore::LoadResult::loaded:
            say("codeplug loaded from " + options_.store);
            loaded = true;
            break;
        case TPagerStore::LoadResult::missing:
            break;
        case TPagerStore::LoadResult::invalid:
            say("the store " + options_.store + " is not a codeplug archive: " + error);
            return false;
        }
    }
    const bool newSerial =
        !options_.serial.empty() && options_.serial != TSerialNumber::of(codeplug);
    if (!options_.serial.empty()) {
        TSerialNumber::put(codeplug, options_.serial);
    }
    if (options_.freshPagers && !TSerialNumber::parse(TSerialNumber::of(codeplug))) {
        say("the pager's serial number is no number to count new pagers from: give --serial");
        return false;
    }
    if (store_ && (!loaded || newSerial)) {
        if (!store_->save(codeplug)) {
            say("cannot " + std::string(loaded ? "write" : "create") + " the store " +
                options_.store);
            return false;
        }
        say(loaded ? "serial number " + options_.serial + " stored in " + options_.store
                   : "new codeplug stored in " + options_.store);
    }
    return true;
}

int TPagerSimulator::run(const volatile std::sig_atomic_t& stop) {
    TPagerEngine::Codeplug codeplug{};
    if (!firstPager(codeplug)) {
        return 1;
    }
    engine_.emplace(options_, codeplug, static_cast<TPagerEngine::Listener&>(*this));
    if (!openLine()) {
        return 1;
    }
    auto& clock = TSystemClock::instance();
    sigset_t waitMask;
    sigemptyset(&waitMask);
    std::array<uint8_t, 1024> chunk{};
    while (!stop) {
        auto now = clock.now();
        engine_->tick(now);
        if (engine_->takeHangUp()) {
            say("line hung up");
            closeLine();
            engine_->restart();
            if (!openLine()) {
                return 1;
            }
            continue;
        }
        if (unattended_) {
            engine_->line().clear();
        } else {
            flushLine(now);
        }

        std::optional<TClock::time_point> wake = engine_->line().nextDue();
        if (const auto timer = engine_->nextTimer(); timer && (!wake || *timer < *wake)) {
            wake = timer;
        }
        // While nobody has the slave, the master would report its hang-up at once: only
        // the note of the next open is waited for.
        pollfd fds[2] = {
            {unattended_ ? -1 : pty_.master(),
             static_cast<short>(POLLIN | (unsent_.empty() ? 0 : POLLOUT)), 0},
            {opens_, POLLIN, 0},
        };
        timespec limit{};
        timespec* timeout = nullptr;
        if (wake) {
            limit = TClock::toTimespec(*wake - now);
            timeout = &limit;
        }
        // Signals are blocked except inside this wait, so a stop is never missed.
        const int n = ::ppoll(fds, 2, timeout, &waitMask);
        if (n <= 0) {
            continue;
        }
        const short line = fds[0].revents;
        if ((line & POLLIN) != 0) {
            const ssize_t got = ::read(pty_.master(), chunk.data(), chunk.size());
            if (got > 0) {
                engine_->receive(chunk.data(), static_cast<std::size_t>(got), clock.now());
            }
        } else if ((line & (POLLERR | POLLNVAL)) != 0) {
            // A new line beats a loop that spins on a dead one.
            say("line lost; opening a new one");
            closeLine();
            engine_->restart();
            if (!openLine()) {
                return 1;
            }
            continue;
        } else if ((line & POLLHUP) != 0) {
            lineLeft();
        }
        // Looked at after the line: an open noted now may be later than the hang-up seen.
        if (slaveOpened()) {
            unattended_ = false;
        }
    }
    say("stopped");
    return 0;
}
