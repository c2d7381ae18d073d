#include "platform/terminal/ncurses/TFrameWriter.h"

#include "platform/terminal/TAttributeMap.h"

#include <algorithm>

namespace {

// Unchanged cells between two changes are written again only when there are this few of
// them: beyond it a move is always shorter.
constexpr int maxGap = 8;
// A row's tail is sent after the rows when that saves at least this many bytes of attribute
// changes, about what the extra moves cost.
constexpr size_t minTailSaving = 8;
// A frame of at most this many changed cells is also tried in another order.
constexpr int maxReorderedCells = 400;

bool hasAttributes(const TCellStyle& s) {
    return s.bold || s.underline || s.reverse;
}

} // namespace

TFrameWriter::TFrameWriter(const TTerminalCaps& caps, int colors)
    : caps_(caps), motion_(caps), penWriter_(caps) {
    for (int a = 0; a < 256; ++a) {
        styles_[static_cast<size_t>(a)] = TAttributeMap::map(static_cast<uint8_t>(a), colors);
    }
}

void TFrameWriter::resize(int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    const size_t n = static_cast<size_t>(width_) * static_cast<size_t>(height_);
    wanted_.assign(n, ScreenCell{});
    shown_.assign(n, ScreenCell{});
    dirtyLo_.assign(static_cast<size_t>(height_), width_);
    dirtyHi_.assign(static_cast<size_t>(height_), 0);
    // Cleared, the screen shows nothing the application wrote: what it writes next goes out.
    known_.assign(n, 0);
    written_.assign(n, 0);
    clearFirst_ = true;
    forgetState();
}

void TFrameWriter::repaint() {
    known_.assign(wanted_.size(), 0);
    std::fill(dirtyLo_.begin(), dirtyLo_.end(), 0);
    std::fill(dirtyHi_.begin(), dirtyHi_.end(), width_);
    clearFirst_ = true;
    forgetState();
}

void TFrameWriter::write(int x, int y, const ScreenCell* cells, int count) {
    if (y < 0 || y >= height_ || count <= 0) {
        return;
    }
    const int from = std::max(x, 0);
    const int to = std::min(x + count, width_);
    if (from >= to) {
        return;
    }
    std::copy(cells + (from - x), cells + (to - x),
              wanted_.begin() + static_cast<std::ptrdiff_t>(index(from, y)));
    std::fill(written_.begin() + static_cast<std::ptrdiff_t>(index(from, y)),
              written_.begin() + static_cast<std::ptrdiff_t>(index(to, y)), 1);
    const auto row = static_cast<size_t>(y);
    dirtyLo_[row] = std::min(dirtyLo_[row], from);
    dirtyHi_[row] = std::max(dirtyHi_[row], to);
}

void TFrameWriter::clearScreen(std::string& out) {
    out += caps_.sgr0;
    pen_.known = !caps_.sgr0.empty();
    pen_.style = TCellStyle{};
    if (!caps_.clear.empty()) {
        out += caps_.clear; // leaves the cursor at home
        cursorKnown_ = true;
        cursorX_ = cursorY_ = 0;
    } else {
        cursorKnown_ = false;
    }
}

void TFrameWriter::moveTo(std::string& out, int x, int y) {
    if (cursorKnown_ && cursorX_ == x && cursorY_ == y) {
        return;
    }
    // A terminal that cannot move safely with attributes on gets them off first.
    if (!caps_.msgr && (!pen_.known || hasAttributes(pen_.style))) {
        penWriter_.change(out, pen_.known, pen_.style, TCellStyle{});
        pen_.known = true;
        pen_.style = TCellStyle{};
    }
    out += motion_.move(cursorKnown_, cursorX_, cursorY_, x, y);
    cursorKnown_ = true;
    cursorX_ = x;
    cursorY_ = y;
}

bool TFrameWriter::erasesToWanted(int x, int y, const ScreenCell& cell,
                                  const TCellStyle& style) const {
    if (caps_.el.empty() || cell.ch != ' ' || hasAttributes(style) ||
        (!caps_.bce && style.bg >= 0)) {
        return false;
    }
    for (int i = x; i < width_; ++i) {
        if (!written_[index(i, y)] || wanted_[index(i, y)] != cell) {
            return false;
        }
    }
    return true;
}

void TFrameWriter::emitCells(std::string& out, int y, int from, int to, Pen& pen, bool real) {
    int x = from;
    int cursorAfter = to;
    while (x < to) {
        const ScreenCell cell = wanted_[index(x, y)];
        const TCellStyle& style = styles_[cell.attr];
        penWriter_.change(out, pen.known, pen.style, style);
        pen.known = true;
        pen.style = style;
        int n = 1;
        while (x + n < to && wanted_[index(x + n, y)] == cell) {
            ++n;
        }
        const std::string_view glyph = glyphs_[cell.ch];
        // REP for a character of one byte only, as the entry's rep names it: multiplexers
        // that take TERM=xterm-256color (tmux 3.3) repeat nothing longer. A repeat that would
        // stop just before the last column stops one short, the last copy written as it is:
        // libvterm (and the terminals built on it) then takes the cursor as past the margin.
        int repeats = n - 1;
        const bool stopsBeforeLast = x + n == width_ - 1;
        if (stopsBeforeLast) {
            --repeats;
        }
        const std::string rep = caps_.ecmaRep && repeats > 0 && glyph.size() == 1
                                    ? "\x1b[" + std::to_string(repeats) + "b"
                                    : "";
        const size_t repCost = glyph.size() * (stopsBeforeLast ? 2 : 1) + rep.size();
        const size_t runCost = rep.empty()
                                   ? glyph.size() * static_cast<size_t>(n)
                                   : std::min(repCost, glyph.size() * static_cast<size_t>(n));
        // Blanks to the margin: an erase, which leaves the cursor where it is. It also
        // reaches the last cell of a screen that would scroll if that cell were written.
        if (x + n == to && caps_.el.size() < runCost && erasesToWanted(x, y, cell, style)) {
            out += caps_.el;
            if (real) {
                for (int i = x; i < width_; ++i) {
                    shown_[index(i, y)] = cell;
                    known_[index(i, y)] = 1;
                }
            }
            cursorAfter = x;
            break;
        }
        if (!rep.empty() && repCost < glyph.size() * static_cast<size_t>(n)) {
            out += glyph;
            out += rep;
            if (stopsBeforeLast) {
                out += glyph;
            }
        } else {
            for (int i = 0; i < n; ++i) {
                out += glyph;
            }
        }
        if (real) {
            for (int i = x; i < x + n; ++i) {
                shown_[index(i, y)] = cell;
                known_[index(i, y)] = 1;
            }
        }
        x += n;
    }
    if (real) {
        // After the last column the terminal waits to wrap, or has wrapped: either way the
        // next move must not count from here.
        cursorKnown_ = cursorAfter < width_;
        cursorX_ = cursorAfter;
        cursorY_ = y;
    }
}

bool TFrameWriter::allKnown(int y, int from, int to) const {
    return std::all_of(known_.begin() + static_cast<std::ptrdiff_t>(index(from, y)),
                       known_.begin() + static_cast<std::ptrdiff_t>(index(to, y)),
                       [](uint8_t k) { return k != 0; });
}

void TFrameWriter::emitRow(std::string& out, int y, int lo, int hi) {
    // Where writing the last cell of the screen would scroll it, that cell is left alone.
    if (caps_.am && !caps_.xenl && y == height_ - 1) {
        hi = std::min(hi, width_ - 1);
    }
    const auto nextChanged = [&](int x) {
        while (x < hi && !changed(index(x, y))) {
            ++x;
        }
        return x;
    };
    const auto runEnd = [&](int x) {
        while (x < hi && changed(index(x, y))) {
            ++x;
        }
        return x;
    };
    int x = nextChanged(lo);
    while (x < hi) {
        int end = runEnd(x);
        // Start from the cursor when writing the unchanged cells up to the change is shorter
        // than moving over them, the change of attributes for the first changed cell included.
        int from = x;
        if (cursorKnown_ && cursorY_ == y && cursorX_ < x && x - cursorX_ <= maxGap &&
            allKnown(y, cursorX_, x)) {
            const TCellStyle& first = styles_[wanted_[index(x, y)].attr];
            std::string viaCells;
            Pen pen = pen_;
            emitCells(viaCells, y, cursorX_, x, pen, false);
            penWriter_.change(viaCells, pen.known, pen.style, first);
            std::string viaMove = motion_.move(true, cursorX_, cursorY_, x, y);
            penWriter_.change(viaMove, pen_.known, pen_.style, first);
            if (viaCells.size() <= viaMove.size()) {
                from = cursorX_;
            }
        }
        if (from == x) {
            moveTo(out, x, y);
        }
        // Take in the next changes across short gaps while one span (a single REP over a
        // blank run included) is no longer than this one, a move and the next.
        while (true) {
            const int next = nextChanged(end);
            if (next >= hi || next - end > maxGap || !allKnown(y, end, next)) {
                break;
            }
            const int nextEnd = runEnd(next);
            std::string merged, apart;
            Pen a = pen_, b = pen_;
            emitCells(merged, y, from, nextEnd, a, false);
            emitCells(apart, y, from, end, b, false);
            apart += motion_.move(true, end, y, next, y);
            emitCells(apart, y, next, nextEnd, b, false);
            if (merged.size() > apart.size()) {
                break;
            }
            end = nextEnd;
        }
        emitCells(out, y, from, end, pen_, true);
        x = nextChanged(end);
    }
}

size_t TFrameWriter::penCost(const TCellStyle& from, const TCellStyle& to) const {
    std::string bytes;
    penWriter_.change(bytes, true, from, to);
    return bytes.size();
}

std::vector<TFrameWriter::Tail> TFrameWriter::findTails() const {
    // Per row: the first and the last changed cell within its dirty range.
    std::vector<int> firstChanged(static_cast<size_t>(height_), -1);
    std::vector<int> lastChanged(static_cast<size_t>(height_), -1);
    for (int y = 0; y < height_; ++y) {
        const auto row = static_cast<size_t>(y);
        for (int x = dirtyLo_[row]; x < dirtyHi_[row]; ++x) {
            if (changed(index(x, y))) {
                if (firstChanged[row] < 0) {
                    firstChanged[row] = x;
                }
                lastChanged[row] = x;
            }
        }
    }
    std::vector<Tail> tails;
    for (int y = 0; y < height_; ++y) {
        const auto row = static_cast<size_t>(y);
        const int last = lastChanged[row];
        if (last < 0) {
            continue;
        }
        const TCellStyle& style = styles_[wanted_[index(last, y)].attr];
        int start = last;
        while (start > firstChanged[row] && changed(index(start - 1, y)) &&
               styles_[wanted_[index(start - 1, y)].attr] == style) {
            --start;
        }
        if (start == firstChanged[row]) {
            continue; // the row has nothing else
        }
        int before = start - 1;
        while (!changed(index(before, y))) {
            --before;
        }
        const TCellStyle& previous = styles_[wanted_[index(before, y)].attr];
        int next = y + 1;
        while (next < height_ && firstChanged[static_cast<size_t>(next)] < 0) {
            ++next;
        }
        if (next >= height_) {
            continue;
        }
        const TCellStyle& following =
            styles_[wanted_[index(firstChanged[static_cast<size_t>(next)], next)].attr];
        const size_t inOrder = penCost(previous, style) + penCost(style, following);
        const size_t without = penCost(previous, following);
        tails.push_back(Tail{y, start, last + 1, style, inOrder > without ? inOrder - without : 0});
    }
    return tails;
}

std::vector<TFrameWriter::TailGroup> TFrameWriter::deferredTails() const {
    const std::vector<Tail> tails = findTails();
    std::vector<TailGroup> groups;
    for (const Tail& t : tails) {
        if (t.saving < minTailSaving) {
            continue;
        }
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [&](const TailGroup& g) { return g.style == t.style; });
        if (group == groups.end()) {
            groups.push_back(TailGroup{t.style, {}, 0});
            group = groups.end() - 1;
        }
        group->tails.push_back(t);
        group->lastRow = t.y;
    }
    // One tail alone saves nothing by waiting.
    groups.erase(std::remove_if(groups.begin(), groups.end(),
                                [](const TailGroup& g) { return g.tails.size() < 2; }),
                 groups.end());
    return groups;
}

int TFrameWriter::firstChanged(int y) const {
    const auto row = static_cast<size_t>(y);
    for (int x = dirtyLo_[row]; x < dirtyHi_[row]; ++x) {
        if (changed(index(x, y))) {
            return x;
        }
    }
    return -1;
}

void TFrameWriter::emitRows(std::string& out, int firstRow, const std::vector<TailGroup>& groups) {
    std::vector<int> cut(static_cast<size_t>(height_), -1);
    for (const TailGroup& g : groups) {
        for (const Tail& t : g.tails) {
            cut[static_cast<size_t>(t.y)] = t.from;
        }
    }
    std::vector<bool> sent(groups.size(), false);
    const auto send = [&](size_t i) {
        for (const Tail& t : groups[i].tails) {
            emitRow(out, t.y, t.from, t.to);
        }
        sent[i] = true;
    };
    const auto emit = [&](int y) {
        const auto row = static_cast<size_t>(y);
        const int hi = cut[row] >= 0 ? cut[row] : dirtyHi_[row];
        if (dirtyLo_[row] < hi) {
            emitRow(out, y, dirtyLo_[row], hi);
        }
        for (size_t i = 0; i < groups.size(); ++i) {
            if (!sent[i] && y >= groups[i].lastRow && pen_.known && pen_.style == groups[i].style) {
                send(i);
            }
        }
    };
    if (firstRow >= 0) {
        emit(firstRow);
    }
    for (int y = 0; y < height_; ++y) {
        if (y != firstRow) {
            emit(y);
        }
    }
    for (size_t i = 0; i < groups.size(); ++i) {
        if (!sent[i]) {
            send(i);
        }
    }
}

void TFrameWriter::frame(std::string& out, bool placeCursor, int cursorX, int cursorY) {
    if (clearFirst_) {
        clearScreen(out);
        clearFirst_ = false;
    }
    // A run of cells in another attribute at the end of many rows (a window's shadow) goes
    // out after those rows, all at once: one change of attributes instead of two per row. It
    // follows the first row after them that leaves that attribute on, or comes at the end.
    const std::vector<TailGroup> groups = deferredTails();
    const bool place =
        placeCursor && cursorX >= 0 && cursorX < width_ && cursorY >= 0 && cursorY < height_;

    // A small frame may start with a later row whose first change has the attributes still
    // on from the last frame (the hint line after a focus change): both orders are tried,
    // and the shorter kept.
    int natural = -1, matching = -1, changedCells = 0;
    for (int y = 0; y < height_; ++y) {
        const int x = firstChanged(y);
        if (x < 0) {
            continue;
        }
        changedCells += dirtyHi_[static_cast<size_t>(y)] - x;
        if (natural < 0) {
            natural = y;
        }
        if (matching < 0 && pen_.known && styles_[wanted_[index(x, y)].attr] == pen_.style) {
            matching = y;
        }
    }
    const bool tryBoth = matching > natural && changedCells <= maxReorderedCells;
    const Terminal before = tryBoth ? saveTerminal() : Terminal{};
    std::string inOrder;
    emitRows(inOrder, -1, groups);
    if (place) {
        moveTo(inOrder, cursorX, cursorY);
    }
    if (tryBoth) {
        Terminal afterInOrder = saveTerminal();
        restoreTerminal(before);
        std::string reordered;
        emitRows(reordered, matching, groups);
        if (place) {
            moveTo(reordered, cursorX, cursorY);
        }
        if (reordered.size() < inOrder.size()) {
            inOrder.swap(reordered);
        } else {
            restoreTerminal(afterInOrder);
        }
    }
    out += inOrder;
    for (int y = 0; y < height_; ++y) {
        dirtyLo_[static_cast<size_t>(y)] = width_;
        dirtyHi_[static_cast<size_t>(y)] = 0;
    }
}

TFrameWriter::Terminal TFrameWriter::saveTerminal() const {
    return Terminal{shown_, known_, cursorKnown_, cursorX_, cursorY_, pen_};
}

void TFrameWriter::restoreTerminal(const Terminal& t) {
    shown_ = t.shown;
    known_ = t.known;
    cursorKnown_ = t.cursorKnown;
    cursorX_ = t.cursorX;
    cursorY_ = t.cursorY;
    pen_ = t.pen;
}
