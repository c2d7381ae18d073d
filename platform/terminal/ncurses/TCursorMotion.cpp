/*
 * Builds the candidate byte strings for a cursor move and keeps the shortest. move weighs the
 * absolute move and home against a vertical part followed by a horizontal one, each chosen by
 * best. A candidate that does not exist is replaced by none, whose 64 bytes lose to any shorter
 * string, so lengths alone decide.
 */
#include "platform/terminal/ncurses/TCursorMotion.h"

#include "platform/terminal/ncurses/TTerminfo.h"

namespace {

// No string of a move: longer than any real one, so that it never wins.
const std::string none(64, '\0');

std::string repeated(const std::string& s, int n) {
    std::string out;
    out.reserve(s.size() * static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        out += s;
    }
    return out;
}

// On equal lengths a stays, so the candidate found earlier is kept.
const std::string& shorter(const std::string& a, const std::string& b) {
    return b.size() < a.size() ? b : a;
}

} // namespace

// caps is held by reference: it must outlive this object and stay unchanged, since cached strings
// are not filled in again.
TCursorMotion::TCursorMotion(const TTerminalCaps& caps) : caps_(caps) {}

const std::string& TCursorMotion::counted(const std::string& cap, std::vector<std::string>& cache,
                                          int n) {
    if (cap.empty() || n < 0) {
        return none;
    }
    if (static_cast<size_t>(n) >= cache.size()) {
        cache.resize(static_cast<size_t>(n) + 1);
    }
    // An empty slot is one not filled in yet. A capability that formats to nothing is stored as
    // none, so it is not tried again. The reference returned lasts until the same cache is next
    // resized.
    std::string& s = cache[static_cast<size_t>(n)];
    if (s.empty()) {
        s = TTerminfo::format(cap, n);
        if (s.empty()) {
            s = none;
        }
    }
    return s;
}

std::string TCursorMotion::best(const std::string& single, const std::string& multi,
                                std::vector<std::string>& multiCache, const std::string& absolute,
                                std::vector<std::string>& absoluteCache, int n, int to) {
    std::string result = none;
    // Single steps only while they can be shorter than a counted move.
    if (!single.empty() && n <= 8) {
        result = repeated(single, n);
    }
    result = shorter(result, counted(multi, multiCache, n));
    result = shorter(result, counted(absolute, absoluteCache, to));
    return result;
}

std::string TCursorMotion::vertical(int fromY, int y) {
    if (y == fromY) {
        return {};
    }
    if (y > fromY) {
        return best(caps_.cud1, caps_.cud, cud_, caps_.vpa, vpa_, y - fromY, y);
    }
    return best(caps_.cuu1, caps_.cuu, cuu_, caps_.vpa, vpa_, fromY - y, y);
}

std::string TCursorMotion::horizontal(int fromX, int x) {
    if (x == fromX) {
        return {};
    }
    std::string result = x > fromX
                             ? best(caps_.cuf1, caps_.cuf, cuf_, caps_.hpa, hpa_, x - fromX, x)
                             : best(caps_.cub1, caps_.cub, cub_, caps_.hpa, hpa_, fromX - x, x);
    if (!caps_.cr.empty()) {
        // hpa is left out, as a cr before it could only add bytes; the empty string makes counted
        // return before it touches hpa_. From column 40 to 1, "\r" and ESC [ C take 4 bytes
        // against 5 for ESC [ 3 9 D.
        const std::string fromStart =
            x == 0 ? caps_.cr
                   : caps_.cr + best(caps_.cuf1, caps_.cuf, cuf_, std::string(), hpa_, x, x);
        result = shorter(result, fromStart);
    }
    return result;
}

std::string TCursorMotion::move(bool known, int fromX, int fromY, int x, int y) {
    std::string result = TTerminfo::format(caps_.cup, y, x);
    if (result.empty()) {
        result = none;
    }
    if (x == 0 && y == 0 && !caps_.home.empty()) {
        result = shorter(result, caps_.home);
    }
    if (known) {
        if (x == fromX && y == fromY) {
            return {};
        }
        const std::string v = vertical(fromY, y);
        const std::string h = horizontal(fromX, x);
        // If either part is none, the pair is no move at all. A part with nothing to do is empty
        // and passes.
        if (v.size() < none.size() && h.size() < none.size()) {
            result = shorter(result, v + h);
        }
    }
    // none becomes an empty string here, so its NUL bytes do not reach the terminal.
    return result.size() < none.size() ? result : std::string();
}
