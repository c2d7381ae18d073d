#include "platform/terminal/ncurses/TNcursesTerminal.h"

#include "platform/terminal/ncurses/TFrameWriter.h"
#include "platform/terminal/ncurses/TNcursesKeyStrings.h"
#include "platform/terminal/ncurses/TTerminalCaps.h"
#include "platform/terminal/ncurses/TTerminalRestore.h"
#include "platform/terminal/ncurses/TTerminfo.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>

namespace {

TNcursesTerminal* active = nullptr;

// Button presses and releases (1000), motion while a button is held (1002), coordinates as
// decimal numbers without the 223-column limit (1006).
const char mouseOnBytes[] = "\x1b[?1000h\x1b[?1002h\x1b[?1006h";
const char mouseOffBytes[] = "\x1b[?1006l\x1b[?1002l\x1b[?1000l";
// xterm: save the metaSendsEscape mode, then have Alt send ESC before the key (the way
// Alt-letters are decoded) rather than set the eighth bit. Restored at the end.
const char xtermModesOn[] = "\x1b[?1036s\x1b[?1036h";
const char xtermModesOff[] = "\x1b[?1036r";

constexpr int64_t nsPerMs = 1000000;

std::string withError(const std::string& text) {
    return text + ": " + std::strerror(errno);
}

int escapeDecision(const TNcursesOptions& options) {
    return TNcursesOptions::escapeDecisionMs(
        options.escapeTimeoutMs >= 0 ? options.escapeTimeoutMs
                                     : TNcursesOptions::escapeTimeoutFrom(std::getenv("ESCDELAY")));
}

// The colours the entry can show: 1 (none), 8, or 16 and more.
int colourCount() {
    const int colors = TTerminfo::number("colors");
    const bool strings = (!TTerminfo::get("setaf").empty() && !TTerminfo::get("setab").empty()) ||
                         (!TTerminfo::get("setf").empty() && !TTerminfo::get("setb").empty());
    if (colors < 8 || TTerminfo::number("pairs") <= 0 || !strings) {
        return 1;
    }
    return colors >= 16 ? colors : 8;
}

void writeAll(int fd, const std::string& bytes) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
}

} // namespace

TNcursesTerminal::TNcursesTerminal(const TNcursesOptions& options)
    : decoder_(escapeDecision(options)) {}

std::unique_ptr<TNcursesTerminal> TNcursesTerminal::open(const TNcursesOptions& options,
                                                         std::string& error) {
    if (active) {
        error = "the terminal is in use already";
        return nullptr;
    }
    std::unique_ptr<TNcursesTerminal> terminal(new TNcursesTerminal(options));
    if (!terminal->start(options, error)) {
        return nullptr;
    }
    return terminal;
}

bool TNcursesTerminal::start(const TNcursesOptions& options, std::string& error) {
    std::setlocale(LC_ALL, "");
    // The glyphs need the character type of the user's locale; number formatting stays the
    // program's own, so that 000.00000 is never written 000,00000.
    std::setlocale(LC_NUMERIC, "C");

    term_ = options.term;
    if (term_.empty()) {
        const char* env = std::getenv("TERM");
        term_ = env ? env : "";
    }
    if (term_.empty()) {
        error = "TERM is not set: the terminal type is unknown";
        return false;
    }
    fd_ = ::open(options.ttyPath.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd_ < 0) {
        error = withError("cannot open the terminal " + options.ttyPath);
        return false;
    }
    if (!isatty(fd_) || tcgetattr(fd_, &saved_) != 0) {
        error = options.ttyPath + " is not a terminal";
        ::close(fd_);
        fd_ = -1;
        return false;
    }

    signals_ = std::make_unique<TResizeSignal>();
    active = this;
    TTerminalRestore::arm(fd_, saved_, "", &TNcursesTerminal::closeAtExit);

    if (!TTerminfo::load(term_, fd_)) {
        error = "unknown terminal type \"" + term_ + "\" (no terminfo entry)";
        close();
        return false;
    }
    terminfoLoaded_ = true;
    if (!setRawMode()) {
        error = withError("cannot set up the terminal " + options.ttyPath);
        close();
        return false;
    }

    colors_ = colourCount();
    caps_ = std::make_unique<TTerminalCaps>(TTerminalCaps::fromTerminfo(colors_));
    frame_ = std::make_unique<TFrameWriter>(*caps_, colors_);
    winsize size{};
    if (ioctl(fd_, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
        width_ = size.ws_col;
        height_ = size.ws_row;
    } else {
        width_ = std::max(TTerminfo::number("cols"), 80);
        height_ = std::max(TTerminfo::number("lines"), 24);
    }
    frame_->resize(width_, height_);

    TNcursesKeyStrings::addTo(decoder_);
    mouseSupported_ = options.mouse && !TTerminfo::get("kmous").empty();
    xtermModes_ = term_.rfind("xterm", 0) == 0;

    // The full-screen mode, a hidden cursor and a clear screen, with the modes of our own.
    std::string bytes = modesOn();
    shownVisibility_ = caps_->civis.empty() ? -1 : 0;
    frame_->frame(bytes, false, 0, 0);
    if (mouseSupported_) {
        bytes += mouseOnBytes;
        mouseOn_ = true;
    }
    started_ = true;
    writeAll(fd_, bytes);
    TTerminalRestore::setUndoBytes(undoBytes());
    return true;
}

bool TNcursesTerminal::setRawMode() {
    termios raw = saved_;
    // Every key as it is typed, Ctrl-C, Ctrl-S and Ctrl-Z included, and no echo.
    raw.c_iflag &=
        ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    // A line feed moves the cursor down only: the entries' cursor-down is one.
    raw.c_oflag &= ~static_cast<tcflag_t>(ONLCR);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    return tcsetattr(fd_, TCSANOW, &raw) == 0;
}

std::string TNcursesTerminal::modesOn() const {
    std::string bytes = caps_->smcup + caps_->smkx + caps_->civis;
    if (xtermModes_) {
        bytes += xtermModesOn;
    }
    return bytes;
}

TNcursesTerminal::~TNcursesTerminal() {
    close();
}

void TNcursesTerminal::closeAtExit() {
    if (active) {
        active->close();
    }
}

void TNcursesTerminal::close() {
    if (started_) {
        writeAll(fd_, undoBytes());
        mouseOn_ = false;
        started_ = false;
    }
    if (fd_ >= 0) {
        tcsetattr(fd_, TCSANOW, &saved_);
    }
    if (terminfoLoaded_) {
        TTerminfo::unload();
        terminfoLoaded_ = false;
    }
    if (active == this) {
        TTerminalRestore::disarm();
        active = nullptr;
    }
    signals_.reset();
    if (fd_ >= 0) {
        ::close(fd_);
    }
    fd_ = -1;
}

std::string TNcursesTerminal::ownModesOff() const {
    std::string bytes;
    if (mouseOn_) {
        bytes += mouseOffBytes;
    }
    if (shownStyle_ >= 0) {
        bytes += caps_->resetShape;
    }
    if (xtermModes_) {
        bytes += xtermModesOff;
    }
    return bytes;
}

std::string TNcursesTerminal::undoBytes() const {
    // Prepared for a signal handler, which can only write what is ready.
    std::string bytes = ownModesOff();
    bytes += caps_->sgr0;
    bytes += caps_->cnorm;
    bytes += caps_->rmkx;
    if (!caps_->rmcup.empty()) {
        bytes += caps_->rmcup;
    } else {
        // No second screen to leave: the shell's prompt goes below the last line.
        if (height_ > 0) {
            bytes += TTerminfo::format(caps_->cup, height_ - 1, 0);
        }
        bytes += "\r\n";
    }
    return bytes;
}

int64_t TNcursesTerminal::nowNs() {
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

void TNcursesTerminal::writeDirect(const std::string& bytes) {
    writeAll(fd_, bytes);
}

void TNcursesTerminal::writeCells(int x, int y, const ScreenCell* cells, int count) {
    frame_->write(x, y, cells, count);
}

void TNcursesTerminal::setCursor(int x, int y, CursorShape shape) {
    cursorX_ = x;
    cursorY_ = y;
    shape_ = shape;
}

void TNcursesTerminal::applyCursorShape(std::string& out) {
    const bool onScreen = cursorX_ >= 0 && cursorX_ < width_ && cursorY_ >= 0 && cursorY_ < height_;
    const bool hidden = shape_ == CursorShape::Hidden || !onScreen;
    if (hidden) {
        if (shownVisibility_ != 0 && !caps_->civis.empty()) {
            out += caps_->civis;
            shownVisibility_ = 0;
        }
        return;
    }
    // Where the terminal can set the shape (DECSCUSR: 3 blinking underline, 1 blinking
    // block, as on the PC), the cursor is only switched on; elsewhere the very visible
    // cursor stands for the block (the Linux console draws it so).
    const bool block = shape_ == CursorShape::Block;
    const int visibility = caps_->setShape.empty() && block && !caps_->cvvis.empty() ? 2 : 1;
    if (shownVisibility_ != visibility) {
        // Some entries' very visible cursor does not switch the cursor on (screen's).
        if (visibility == 1 || shownVisibility_ != 1) {
            out += caps_->cnorm;
        }
        if (visibility == 2) {
            out += caps_->cvvis;
        }
        shownVisibility_ = visibility;
    }
    if (!caps_->setShape.empty()) {
        const int style = block ? 1 : 3;
        if (style != shownStyle_) {
            out += TTerminfo::format(caps_->setShape, style);
            const bool first = shownStyle_ < 0;
            shownStyle_ = style;
            if (first) {
                TTerminalRestore::setUndoBytes(undoBytes());
            }
        }
    }
}

void TNcursesTerminal::flush() {
    // A hidden cursor need not be put anywhere, which saves the bytes that move it back
    // after each change.
    const bool visible = shape_ != CursorShape::Hidden;
    frameBytes_.clear();
    frame_->frame(frameBytes_, visible, cursorX_, cursorY_);
    applyCursorShape(frameBytes_);
    writeAll(fd_, frameBytes_);
    // A frame of a whole screen keeps its memory; an ordinary one stays small.
    if (frameBytes_.capacity() > 65536) {
        std::string().swap(frameBytes_);
    }
}

void TNcursesTerminal::bell() {
    writeDirect(caps_->bel.empty() ? "\a" : caps_->bel);
}

void TNcursesTerminal::setMouse(bool on) {
    if (!mouseSupported_ || on == mouseOn_) {
        return;
    }
    writeDirect(on ? mouseOnBytes : mouseOffBytes);
    mouseOn_ = on;
    TTerminalRestore::setUndoBytes(undoBytes());
}

void TNcursesTerminal::suspendMouse() {
    setMouse(false);
}
void TNcursesTerminal::resumeMouse() {
    setMouse(true);
}

bool TNcursesTerminal::checkSize() {
    winsize size{};
    if (ioctl(fd_, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) {
        return false;
    }
    if (size.ws_row == height_ && size.ws_col == width_) {
        return false;
    }
    width_ = size.ws_col;
    height_ = size.ws_row;
    // The terminal may have moved or dropped what it showed: the next frame starts afresh.
    frame_->resize(width_, height_);
    TTerminalRestore::setUndoBytes(undoBytes());
    return true;
}

void TNcursesTerminal::continued() {
    // Back from a stop: the shell had the terminal and set it up its own way.
    setRawMode();
    std::string bytes = modesOn();
    shownVisibility_ = caps_->civis.empty() ? -1 : 0; // modesOn hides the cursor
    shownStyle_ = -1;
    if (mouseOn_) {
        bytes += mouseOnBytes;
    }
    writeDirect(bytes);
    frame_->repaint();
    flush();
}

void TNcursesTerminal::readInput() {
    // One read per wake-up: the descriptor blocks (the frames go out through it too), and
    // poll says when there is more.
    uint8_t bytes[4096];
    ssize_t n;
    do {
        n = ::read(fd_, bytes, sizeof bytes);
    } while (n < 0 && errno == EINTR);
    if (n > 0) {
        decoder_.feed(bytes, static_cast<size_t>(n), static_cast<uint64_t>(nowNs() / nsPerMs));
    } else if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
        hungUp();
    }
}

void TNcursesTerminal::hungUp() {
    if (inputClosed_) {
        return;
    }
    inputClosed_ = true;
    // The terminal is gone (its window closed, its multiplexer killed) but no hangup signal
    // came: send it ourselves, so that the program ends as one that lost its terminal does,
    // instead of waiting for keys that never come. A program that ignores the signal (nohup)
    // goes on without input.
    raise(SIGHUP);
}

void TNcursesTerminal::pollInput(int64_t timeoutNs) {
    pollfd fds[2];
    nfds_t count = 0;
    int ttyIndex = -1, signalIndex = -1;
    if (!inputClosed_) {
        ttyIndex = static_cast<int>(count);
        fds[count++] = {fd_, POLLIN, 0};
    }
    if (signals_ && signals_->ok()) {
        signalIndex = static_cast<int>(count);
        fds[count++] = {signals_->fd(), POLLIN, 0};
    }
    // To the nanosecond, so that a wait for the next second or the end of the Esc wait
    // needs one wake-up.
    timespec timeout{};
    timeout.tv_sec = static_cast<time_t>(timeoutNs / 1000000000);
    timeout.tv_nsec = static_cast<long>(timeoutNs % 1000000000);
    const int ready = ::ppoll(fds, count, timeoutNs >= 0 ? &timeout : nullptr, nullptr);
    if (ready <= 0) {
        return; // timeout, or a signal broke in: the caller looks again
    }
    if (signalIndex >= 0 && (fds[signalIndex].revents & POLLIN)) {
        bool resized = false, cont = false;
        signals_->take(resized, cont);
        if (cont) {
            continued();
        }
        if ((resized || cont) && checkSize()) {
            resizePending_ = true;
        }
    }
    if (ttyIndex >= 0) {
        const short revents = fds[ttyIndex].revents;
        if (revents & POLLIN) {
            readInput();
        } else if (revents & (POLLHUP | POLLERR | POLLNVAL)) {
            hungUp();
        }
    }
}

bool TNcursesTerminal::next(InputEvent& event, int timeoutMs) {
    const int64_t end = timeoutMs >= 0 ? nowNs() + int64_t{timeoutMs} * nsPerMs : -1;
    bool looked = false;
    while (true) {
        if (resizePending_) {
            resizePending_ = false;
            event = InputEvent{};
            event.kind = InputEvent::Kind::Resize;
            event.x = width_;
            event.y = height_;
            return true;
        }
        const int64_t now = nowNs();
        const auto nowMs = static_cast<uint64_t>(now / nsPerMs);
        if (decoder_.next(event, nowMs)) {
            return true;
        }
        int64_t wait = end < 0 ? -1 : std::max<int64_t>(end - now, 0);
        if (wait == 0 && looked) {
            return false;
        }
        // A lone ESC resolves after its own short time, however long the caller waits. The
        // decoder counts whole milliseconds: it can tell at the start of the one it names.
        const int escape = decoder_.waitMs(nowMs);
        if (escape >= 0) {
            const int64_t due = std::max<int64_t>(
                static_cast<int64_t>(nowMs + static_cast<uint64_t>(escape)) * nsPerMs - now, 0);
            if (wait < 0 || due < wait) {
                wait = due;
            }
        }
        pollInput(wait);
        looked = true;
    }
}
