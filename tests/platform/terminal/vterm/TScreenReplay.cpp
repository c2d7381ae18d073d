#include "tests/platform/terminal/vterm/TScreenReplay.h"

#include "platform/terminal/TAttributeMap.h"
#include "platform/terminal/TCodePage437.h"
#include "platform/terminal/ncurses/TTerminfo.h"

#include <cwchar>

TScreenReplay::TScreenReplay(const std::string& term, int columns, int rows)
    : pty_(columns, rows), buffer_(columns, rows) {
    if (!pty_.ok()) {
        error_ = "no pseudo-terminal";
        return;
    }
    TNcursesOptions options;
    options.ttyPath = pty_.slavePath();
    options.term = term;
    terminal_ = TNcursesTerminal::open(options, error_);
    emulator_ = std::make_unique<TVtermScreen>(columns, rows);
    if (terminal_) {
        // What the driver wrote while opening is replayed first, so the emulator starts in the
        // state the driver believes in.
        emulator_->feed(pty_.output());
        canHide_ = !TTerminfo::get("civis").empty();
    }
}

std::string TScreenReplay::flush() {
    const std::string bytes = pty_.outputOf([this] { buffer_.flush(*terminal_); });
    emulator_->feed(bytes);
    return bytes;
}

std::string TScreenReplay::replayPending() {
    const std::string bytes = pty_.output();
    emulator_->feed(bytes);
    return bytes;
}

void TScreenReplay::resetEmulator() {
    // The size is read from the old emulator before the assignment destroys it. Buffer and driver
    // keep their state, so differences remain until the driver paints again.
    emulator_ = std::make_unique<TVtermScreen>(emulator_->columns(), emulator_->rows());
}

void TScreenReplay::resizeEmulator(int columns, int rows) {
    emulator_->resize(columns, rows);
}

TVtermScreen::Cell TScreenReplay::expected(const ScreenCell& cell) const {
    // The glyph rule of the driver's locale: the code page's Unicode glyph where the locale
    // shows it in one cell, else its ASCII stand-in.
    const char32_t unicode = TCodePage437::toUnicode(cell.ch);
    const bool shown = wcwidth(static_cast<wchar_t>(unicode)) == 1;
    const TCellStyle style = TAttributeMap::map(cell.attr, terminal_->colors());
    TVtermScreen::Cell c;
    c.ch = shown ? unicode : static_cast<char32_t>(TCodePage437::toAscii(cell.ch));
    if (c.ch == 0) {
        c.ch = U' ';
    }
    c.fg = style.fg;
    c.bg = style.bg;
    c.bold = style.bold;
    c.underline = style.underline;
    c.reverse = style.reverse;
    return c;
}

std::string TScreenReplay::firstDifference() const {
    for (int y = 0; y < buffer_.height(); ++y) {
        for (int x = 0; x < buffer_.width(); ++x) {
            const TVtermScreen::Cell want = expected(buffer_.at(x, y));
            const TVtermScreen::Cell shown = emulator_->cell(x, y);
            if (want != shown) {
                return "cell (" + std::to_string(x) + ", " + std::to_string(y) + "): expected " +
                       TVtermScreen::describe(want) + ", shown " + TVtermScreen::describe(shown);
            }
        }
    }
    const bool visibleCursor = buffer_.cursorShape() != CursorShape::Hidden;
    if ((visibleCursor || canHide_) && visibleCursor != emulator_->cursorVisible()) {
        return std::string("cursor ") + (visibleCursor ? "hidden" : "shown") + ", expected " +
               (visibleCursor ? "shown" : "hidden");
    }
    if (visibleCursor &&
        (emulator_->cursorX() != buffer_.cursorX() || emulator_->cursorY() != buffer_.cursorY())) {
        return "cursor at (" + std::to_string(emulator_->cursorX()) + ", " +
               std::to_string(emulator_->cursorY()) + "), expected (" +
               std::to_string(buffer_.cursorX()) + ", " + std::to_string(buffer_.cursorY()) + ")";
    }
    return "";
}

std::string TScreenReplay::termName(const testing::TestParamInfo<const char*>& info) {
    std::string name = info.param;
    for (char& c : name) {
        if (c == '-') {
            c = '_';
        }
    }
    return name;
}
