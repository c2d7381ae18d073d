/*
 * Runs terminal output through libvterm and reports the screen that results. feed() passes the
 * bytes on; cells and the cursor's position are asked of libvterm at each call, while cursor
 * visibility and the alternate screen are only announced by callback and so are kept in the
 * object.
 */
#include "tools/instruments/TVtermScreen.h"

#include <vterm.h>

#include <cstdio>

struct TVtermCallbacks {
    static int setTermProp(VTermProp prop, VTermValue* value, void* user) {
        auto* self = static_cast<TVtermScreen*>(user);
        if (prop == VTERM_PROP_CURSORVISIBLE) {
            self->cursorVisible_ = value->boolean != 0;
        } else if (prop == VTERM_PROP_ALTSCREEN) {
            self->altScreen_ = value->boolean != 0;
        }
        return 1;
    }
};

namespace {

// Only the slot for terminal properties is filled; libvterm skips the null ones.
const VTermScreenCallbacks screenCallbacks = {
    nullptr, nullptr, nullptr, &TVtermCallbacks::setTermProp, nullptr, nullptr, nullptr, nullptr};

// The three kinds keep apart: -1 for the default, the index up to 255, and from 1000 on for RGB.
// Pure red (255, 0, 0) gives 1000 + 16711680 = 16712680.
int colourIndex(const VTermColor& colour, bool foreground) {
    if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&colour) : VTERM_COLOR_IS_DEFAULT_BG(&colour)) {
        return -1;
    }
    if (VTERM_COLOR_IS_INDEXED(&colour)) {
        return colour.indexed.idx;
    }
    // A colour given as red, green and blue: never sent by the driver.
    return 1000 + ((colour.rgb.red << 16) | (colour.rgb.green << 8) | colour.rgb.blue);
}

} // namespace

TVtermScreen::TVtermScreen(int columns, int rows) : columns_(columns), rows_(rows) {
    vt_ = vterm_new(rows, columns);
    vterm_set_utf8(vt_, 1);
    screen_ = vterm_obtain_screen(vt_);
    // Set before the reset, so that the properties it announces already reach this object.
    vterm_screen_set_callbacks(screen_, &screenCallbacks, this);
    vterm_screen_enable_altscreen(screen_, 1);
    vterm_screen_reset(screen_, 1);
}

TVtermScreen::~TVtermScreen() {
    vterm_free(vt_);
}

void TVtermScreen::feed(std::string_view bytes) {
    vterm_input_write(vt_, bytes.data(), bytes.size());
    vterm_screen_flush_damage(screen_);
}

void TVtermScreen::resize(int columns, int rows) {
    columns_ = columns;
    rows_ = rows;
    vterm_set_size(vt_, rows, columns);
}

TVtermScreen::Cell TVtermScreen::cell(int x, int y) const {
    VTermScreenCell c{};
    Cell out;
    // A position outside the screen gives a default Cell.
    if (!vterm_screen_get_cell(screen_, VTermPos{y, x}, &c)) {
        return out;
    }
    // A cell never written holds 0 and is reported as a space. Of a character with combining marks
    // only the first code point is kept.
    out.ch = c.chars[0] == 0 ? U' ' : static_cast<char32_t>(c.chars[0]);
    out.fg = colourIndex(c.fg, true);
    out.bg = colourIndex(c.bg, false);
    out.bold = c.attrs.bold != 0;
    out.underline = c.attrs.underline != 0;
    out.reverse = c.attrs.reverse != 0;
    return out;
}

int TVtermScreen::cursorX() const {
    VTermPos pos{};
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
    return pos.col;
}

int TVtermScreen::cursorY() const {
    VTermPos pos{};
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
    return pos.row;
}

// A bold A in colour 1 on the default background reads "U+0041 fg 1 bg -1 bold".
std::string TVtermScreen::describe(const Cell& cell) {
    char text[96];
    std::snprintf(text, sizeof text, "U+%04X fg %d bg %d%s%s%s", static_cast<unsigned>(cell.ch),
                  cell.fg, cell.bg, cell.bold ? " bold" : "", cell.underline ? " underline" : "",
                  cell.reverse ? " reverse" : "");
    return text;
}
