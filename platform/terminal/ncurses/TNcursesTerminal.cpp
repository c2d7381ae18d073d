#include "platform/terminal/ncurses/TNcursesTerminal.h"

#include "platform/terminal/TCodePage437.h"
#include "platform/terminal/ncurses/TNcursesKeyStrings.h"
#include "platform/terminal/ncurses/TNcursesStyles.h"
#include "platform/terminal/ncurses/TTerminalRestore.h"
#include "platform/terminal/ncurses/TTerminfo.h"

#include <curses.h>

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <fcntl.h>
#include <vector>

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

std::string withError(const std::string& text) {
    return text + ": " + std::strerror(errno);
}

} // namespace

TNcursesTerminal::TNcursesTerminal(const TNcursesOptions& options)
    : styles_(std::make_unique<TNcursesStyles>()), decoder_(options.escapeTimeoutMs) {}

std::unique_ptr<TNcursesTerminal> TNcursesTerminal::open(const TNcursesOptions& options,
                                                         std::string& error) {
    if (active) {
        error = "the terminal is in use already";
        return nullptr;
    }
    std::unique_ptr<TNcursesTerminal> terminal(new TNcursesTerminal(options));
    if (!terminal->start(options, error))
        return nullptr;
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
    const int inFd = fcntl(fd_, F_DUPFD_CLOEXEC, 0);
    out_ = fdopen(fd_, "w");
    in_ = inFd >= 0 ? fdopen(inFd, "r") : nullptr;
    if (!out_ || !in_) {
        error = withError("cannot open the terminal " + options.ttyPath);
        if (!in_ && inFd >= 0)
            ::close(inFd);
        close();
        return false;
    }

    // Our handlers go in before newterm, which would otherwise install its own for the
    // window size and for SIGINT and SIGTERM.
    signals_ = std::make_unique<TResizeSignal>();
    active = this;
    TTerminalRestore::arm(fd_, saved_, "", &TNcursesTerminal::closeAtExit);

    // newterm leaks its set-up when the entry is missing: ask first.
    if (!TTerminfo::exists(term_, fd_)) {
        error = "unknown terminal type \"" + term_ + "\" (no terminfo entry)";
        close();
        return false;
    }
    screen_ = newterm(term_.c_str(), out_, in_);
    if (!screen_) {
        error = "cannot set up the terminal \"" + term_ + "\"";
        close();
        return false;
    }
    set_term(screen_);
    raw();
    noecho();
    nonl(); // Enter arrives as CR, not turned into LF
    keypad(stdscr, TRUE);
    typeahead(-1); // never cut an update short to look for input: we read it ourselves
    intrflush(stdscr, FALSE);
    scrollok(stdscr, FALSE);
    leaveok(stdscr, TRUE);

    colors_ = 1;
    if (has_colors() && start_color() == OK) {
        // Pair 0 becomes the terminal's own colours: every PC attribute has a pair of its own,
        // and the reset at the end of each update then costs a few bytes less.
        use_default_colors();
        if (COLORS >= 8)
            colors_ = COLORS >= 16 ? COLORS : 8;
    }
    styles_->reset(colors_);
    width_ = COLS;
    height_ = LINES;

    // A glyph the locale cannot show in one cell gets its ASCII form.
    for (int b = 0; b < 256; ++b) {
        const auto ch = static_cast<uint8_t>(b);
        const auto glyph = static_cast<wchar_t>(TCodePage437::toUnicode(ch));
        glyphs_[ch] = wcwidth(glyph) == 1 ? glyph : static_cast<wchar_t>(TCodePage437::toAscii(ch));
    }

    TNcursesKeyStrings::addTo(decoder_);
    setShape_ = TTerminfo::get("Ss");
    resetShape_ = TTerminfo::get("Se");
    mouseSupported_ = options.mouse && !TTerminfo::get("kmous").empty();
    xtermModes_ = term_.rfind("xterm", 0) == 0;

    // The first refresh clears the screen and enters the terminal's full-screen mode; the
    // modes of our own follow it.
    curs_set(0);
    shownVisibility_ = 0;
    refresh();
    if (xtermModes_)
        writeDirect(xtermModesOn);
    setMouse(mouseSupported_);
    TTerminalRestore::setUndoBytes(undoBytes());
    return true;
}

TNcursesTerminal::~TNcursesTerminal() {
    close();
}

void TNcursesTerminal::closeAtExit() {
    if (active)
        active->close();
}

void TNcursesTerminal::close() {
    if (screen_) {
        set_term(screen_);
        writeDirect(ownModesOff()); // endwin undoes the rest
        mouseOn_ = false;
        endwin();
        delscreen(screen_);
        screen_ = nullptr;
    }
    if (fd_ >= 0)
        tcsetattr(fd_, TCSANOW, &saved_);
    if (active == this) {
        TTerminalRestore::disarm();
        active = nullptr;
    }
    signals_.reset();
    if (in_)
        fclose(in_);
    if (out_)
        fclose(out_);
    else if (fd_ >= 0)
        ::close(fd_);
    in_ = out_ = nullptr;
    fd_ = -1;
}

std::string TNcursesTerminal::ownModesOff() const {
    std::string bytes;
    if (mouseOn_)
        bytes += mouseOffBytes;
    if (shownStyle_ >= 0)
        bytes += resetShape_;
    if (xtermModes_)
        bytes += xtermModesOff;
    return bytes;
}

std::string TNcursesTerminal::undoBytes() const {
    // What endwin would send, prepared for a signal handler, which cannot call it.
    std::string bytes = ownModesOff();
    bytes += TTerminfo::get("sgr0");
    bytes += TTerminfo::get("cnorm");
    bytes += TTerminfo::get("rmkx");
    const std::string leave = TTerminfo::get("rmcup");
    if (!leave.empty()) {
        bytes += leave;
    } else {
        // No second screen to leave: the shell's prompt goes below the last line.
        if (height_ > 0)
            bytes += TTerminfo::format(TTerminfo::get("cup"), height_ - 1, 0);
        bytes += "\r\n";
    }
    return bytes;
}

uint64_t TNcursesTerminal::nowMs() {
    using namespace std::chrono;
    return static_cast<uint64_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void TNcursesTerminal::writeDirect(const std::string& bytes) {
    // ncurses writes its buffer out at the end of each update; ours follow in order.
    fflush(out_);
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd_, p, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        p += n;
        left -= static_cast<size_t>(n);
    }
}

void TNcursesTerminal::writeCells(int x, int y, const ScreenCell* cells, int count) {
    if (y < 0 || y >= height_ || count <= 0)
        return;
    if (x < 0) {
        cells -= x;
        count += x;
        x = 0;
    }
    if (x + count > width_)
        count = width_ - x;
    if (count <= 0)
        return;
    std::vector<cchar_t> line(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        attr_t attrs;
        int pair;
        styles_->get(cells[i].attr, attrs, pair);
        const wchar_t text[2] = {glyphs_[cells[i].ch], L'\0'};
        // The pair goes through the extended argument: COLOR_PAIR() and the short one stop
        // short of the pairs a 256-colour terminal allocates.
        setcchar(&line[static_cast<size_t>(i)], text, attrs, 0, &pair);
    }
    mvwadd_wchnstr(stdscr, y, x, line.data(), count);
}

void TNcursesTerminal::setCursor(int x, int y, CursorShape shape) {
    cursorX_ = x;
    cursorY_ = y;
    shape_ = shape;
}

void TNcursesTerminal::applyCursorShape() {
    const bool onScreen = cursorX_ >= 0 && cursorX_ < width_ && cursorY_ >= 0 && cursorY_ < height_;
    const bool hidden = shape_ == CursorShape::Hidden || !onScreen;
    if (hidden) {
        if (shownVisibility_ != 0 && curs_set(0) != ERR)
            shownVisibility_ = 0;
        return;
    }
    // Where the terminal can set the shape (DECSCUSR: 3 blinking underline, 1 blinking
    // block, as on the PC), the cursor is only switched on; elsewhere curses' very visible
    // cursor stands for the block (the Linux console draws it so).
    const bool block = shape_ == CursorShape::Block;
    const int visibility = setShape_.empty() && block ? 2 : 1;
    if (shownVisibility_ != visibility && curs_set(visibility) != ERR)
        shownVisibility_ = visibility;
    if (!setShape_.empty()) {
        const int style = block ? 1 : 3;
        if (style != shownStyle_) {
            writeDirect(TTerminfo::format(setShape_, style));
            const bool first = shownStyle_ < 0;
            shownStyle_ = style;
            if (first)
                TTerminalRestore::setUndoBytes(undoBytes());
        }
    }
}

void TNcursesTerminal::flush() {
    const bool hidden = shape_ == CursorShape::Hidden;
    // A hidden cursor need not be put anywhere, which saves the bytes that move it back
    // after each change.
    leaveok(stdscr, hidden ? TRUE : FALSE);
    if (hidden)
        applyCursorShape();
    else
        wmove(stdscr, cursorY_, cursorX_);
    wnoutrefresh(stdscr);
    doupdate();
    if (!hidden)
        applyCursorShape();
}

void TNcursesTerminal::bell() {
    beep();
}

void TNcursesTerminal::setMouse(bool on) {
    if (!mouseSupported_ || on == mouseOn_)
        return;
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
    if (ioctl(fd_, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0)
        return false;
    if (size.ws_row == height_ && size.ws_col == width_)
        return false;
    resize_term(size.ws_row, size.ws_col);
    width_ = COLS;
    height_ = LINES;
    // The terminal may have moved or dropped what it showed: repaint it all next time.
    clearok(curscr, TRUE);
    TTerminalRestore::setUndoBytes(undoBytes());
    return true;
}

void TNcursesTerminal::continued() {
    // Back from a stop: the shell had the terminal and set it up its own way.
    reset_prog_mode();
    const bool mouse = mouseOn_;
    mouseOn_ = false;
    if (xtermModes_)
        writeDirect(xtermModesOn);
    setMouse(mouse);
    shownStyle_ = -1;
    shownVisibility_ = -1;
    clearok(curscr, TRUE);
    flush();
}

void TNcursesTerminal::readInput() {
    // One read per wake-up: the descriptor blocks (curses writes through it too), and poll
    // says when there is more.
    uint8_t bytes[4096];
    ssize_t n;
    do
        n = ::read(fd_, bytes, sizeof bytes);
    while (n < 0 && errno == EINTR);
    if (n > 0)
        decoder_.feed(bytes, static_cast<size_t>(n), nowMs());
    else if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK))
        hungUp();
}

void TNcursesTerminal::hungUp() {
    if (inputClosed_)
        return;
    inputClosed_ = true;
    // The terminal is gone (its window closed, its multiplexer killed) but no hangup signal
    // came: send it ourselves, so that the program ends as one that lost its terminal does,
    // instead of waiting for keys that never come. A program that ignores the signal (nohup)
    // goes on without input.
    raise(SIGHUP);
}

void TNcursesTerminal::pollInput(int timeoutMs) {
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
    const int ready = ::poll(fds, count, timeoutMs);
    if (ready <= 0)
        return; // timeout, or a signal broke in: the caller looks again
    if (signalIndex >= 0 && (fds[signalIndex].revents & POLLIN)) {
        bool resized = false, cont = false;
        signals_->take(resized, cont);
        if (cont)
            continued();
        if ((resized || cont) && checkSize())
            resizePending_ = true;
    }
    if (ttyIndex >= 0) {
        const short revents = fds[ttyIndex].revents;
        if (revents & POLLIN)
            readInput();
        else if (revents & (POLLHUP | POLLERR | POLLNVAL))
            hungUp();
    }
}

bool TNcursesTerminal::next(InputEvent& event, int timeoutMs) {
    const uint64_t start = nowMs();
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
        const uint64_t now = nowMs();
        if (decoder_.next(event, now))
            return true;
        int remaining = -1;
        if (timeoutMs >= 0) {
            const uint64_t spent = now - start;
            remaining =
                spent >= static_cast<uint64_t>(timeoutMs) ? 0 : timeoutMs - static_cast<int>(spent);
        }
        if (remaining == 0 && looked)
            return false;
        // A lone ESC resolves after its own short time, however long the caller waits.
        int wait = remaining;
        const int escape = decoder_.waitMs(now);
        if (escape >= 0 && (wait < 0 || escape < wait))
            wait = escape;
        pollInput(wait);
        looked = true;
    }
}
