#pragma once

#include "platform/terminal/ScreenDriver.h"
#include "platform/terminal/TCellStyle.h"
#include "platform/terminal/ncurses/TCursorMotion.h"
#include "platform/terminal/ncurses/TGlyphBytes.h"
#include "platform/terminal/ncurses/TPenWriter.h"
#include "platform/terminal/ncurses/TTerminalCaps.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Turns the cells the application wants into the fewest bytes that make the terminal show
// them. It keeps what the terminal shows, where its cursor is and which attributes it has on,
// from one frame to the next, and sends only the cells that differ: the attributes that
// change, in one SGR where the terminal takes ECMA-48 forms; the shortest cursor move, or the
// few unchanged cells in between when they are shorter; a run of one ASCII character as the
// character and REP where the terminal has it; blanks to the end of a row as an erase; a
// shadow's cells after the rows they end. A frame never resets the attributes at its end.
//
//     TFrameWriter frame(caps, colors);
//     frame.resize(80, 25);
//     frame.write(0, 3, cells, 80);
//     std::string bytes;
//     frame.frame(bytes, true, 10, 3);   // then one write() of bytes
class TFrameWriter {
public:
    // colors as the screen driver reports it (1, 8, 16 or more): how attributes are shown.
    TFrameWriter(const TTerminalCaps& caps, int colors);

    // A new size: nothing on the terminal is known, and the next frame clears it first.
    void resize(int width, int height);
    // Cells at (x, y), clipped to the screen.
    void write(int x, int y, const ScreenCell* cells, int count);
    // The terminal lost what it showed (back from a stop): the next frame clears it and sends
    // every cell again.
    void repaint();
    // Something else wrote to the terminal: the cursor and attributes are no longer known.
    void forgetState() {
        cursorKnown_ = false;
        pen_.known = false;
    }
    // Appends the frame to out: the cells that differ from what the terminal shows, then the
    // cursor moved to (cursorX, cursorY) when placeCursor.
    void frame(std::string& out, bool placeCursor, int cursorX, int cursorY);

    int width() const { return width_; }
    int height() const { return height_; }

private:
    struct Pen {
        bool known = false;
        TCellStyle style;
    };
    // The last cells of a row's changes that share an attribute different from the cells
    // before them, and what sending them after all the rows would save.
    struct Tail {
        int y, from, to;
        TCellStyle style;
        size_t saving;
    };
    // What the terminal shows and is set to: kept to try a frame two ways.
    struct Terminal {
        std::vector<ScreenCell> shown;
        std::vector<uint8_t> known;
        bool cursorKnown = false;
        int cursorX = 0, cursorY = 0;
        Pen pen;
    };
    struct TailGroup {
        TCellStyle style;
        std::vector<Tail> tails;
        int lastRow;
    };

    size_t index(int x, int y) const {
        return static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
    }
    // A cell the application wrote that the terminal does not show (yet).
    bool changed(size_t i) const { return written_[i] && (!known_[i] || shown_[i] != wanted_[i]); }
    void clearScreen(std::string& out);
    void emitRow(std::string& out, int y, int lo, int hi);
    bool allKnown(int y, int from, int to) const;
    // Whether erasing row y from x to the margin makes it show what is wanted there: blanks
    // of cell, whose style is colours alone (an erase takes no other attribute).
    bool erasesToWanted(int x, int y, const ScreenCell& cell, const TCellStyle& style) const;
    // Writes the wanted cells [from, to) of row y from where the cursor is, changing `pen` as
    // it goes; the cursor and the shown cells are updated only when `real`.
    void emitCells(std::string& out, int y, int from, int to, Pen& pen, bool real);
    void moveTo(std::string& out, int x, int y);
    size_t penCost(const TCellStyle& from, const TCellStyle& to) const;
    std::vector<Tail> findTails() const;
    // The tails worth sending after the rows, by attribute.
    std::vector<TailGroup> deferredTails() const;
    // The first changed cell of row y within its dirty range, or -1.
    int firstChanged(int y) const;
    // The changed rows, firstRow first when it is not -1, the tails of `groups` after them.
    void emitRows(std::string& out, int firstRow, const std::vector<TailGroup>& groups);
    Terminal saveTerminal() const;
    void restoreTerminal(const Terminal& t);

    const TTerminalCaps& caps_;
    TCursorMotion motion_;
    TPenWriter penWriter_;
    TGlyphBytes glyphs_;
    std::array<TCellStyle, 256> styles_{};

    int width_ = 0, height_ = 0;
    std::vector<ScreenCell> wanted_;
    std::vector<ScreenCell> shown_;
    std::vector<uint8_t> known_;   // the terminal shows shown_[i]
    std::vector<uint8_t> written_; // wanted_[i] came from the application
    std::vector<int> dirtyLo_, dirtyHi_;
    bool clearFirst_ = true;

    bool cursorKnown_ = false;
    int cursorX_ = 0, cursorY_ = 0;
    Pen pen_;
};
