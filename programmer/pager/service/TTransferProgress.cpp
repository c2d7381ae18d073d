/*
 * Counts the bytes of a transfer in both directions and draws them as one text row. `start` sets
 * the label that makes the row appear, transferBegins sets the expected total, and the byte
 * callbacks add to the count. Redraws go through the callback, if one is set, and are spaced out
 * while bytes move.
 */
#include "programmer/pager/service/TTransferProgress.h"

#include <algorithm>

TTransferProgress::TTransferProgress(TClock& clock) : clock_(clock) {}

void TTransferProgress::start(std::string_view label) {
    label_ = label;
    done_ = 0;
    total_ = 0;
    started_ = clock_.now();
    redraw();
}

void TTransferProgress::clear() {
    label_.clear();
    done_ = 0;
    total_ = 0;
}

TClock::duration TTransferProgress::elapsed() const {
    return clock_.now() - started_;
}

// Inserts commas from the right, so an insertion never shifts the places still to come: 1234567
// becomes 1234,567 and then 1,234,567.
std::string TTransferProgress::grouped(uint32_t n) {
    std::string digits = std::to_string(n);
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) {
        digits.insert(static_cast<std::size_t>(i), ",");
    }
    return digits;
}

std::string TTransferProgress::bar(uint32_t done, uint32_t total, std::size_t cells) {
    // Multiplies in 64 bits before dividing, rounding down: 310 of 1321 in 12 cells gives 3720 /
    // 1321 = 2. Capping `done` at `total` keeps `cells - filled` from wrapping below zero.
    const std::size_t filled =
        total == 0 ? 0 : static_cast<std::size_t>(std::min<uint64_t>(done, total) * cells / total);
    return std::string(filled, doneCell) + std::string(cells - filled, leftCell);
}

std::string TTransferProgress::row(std::size_t width) const {
    if (label_.empty()) {
        return {};
    }
    constexpr std::size_t shortestBar = 4;
    // Room for the widest count a transfer has, so that the bar keeps its length.
    constexpr std::size_t numbersWidth = sizeof("9,999/9,999 bytes") - 1;
    // A repeated wake-up can move more than a good transfer would: the total then moves
    // with the count.
    const uint32_t total = std::max(total_, done_);
    std::string label = label_.substr(0, labelWidth);
    label.resize(labelWidth, ' ');
    const std::size_t rest = labelWidth + 2 + numbersWidth;
    // The fixed parts take 9 + 2 + 17 = 28 columns, so a width of 40 leaves 12 cells. At 32 or
    // less the bar stays at 4 cells and the row is cut to the width below.
    const std::size_t cells = width > rest + shortestBar ? width - rest : shortestBar;
    std::string out = label + " " + bar(done_, total, cells);
    // Before the transfer has begun (while the port opens) the bar stands empty.
    if (total > 0) {
        out += " " + grouped(done_) + "/" + grouped(total) + " bytes";
    }
    if (out.size() > width) {
        out.resize(width);
    }
    return out;
}

void TTransferProgress::redraw() {
    drawn_ = clock_.now();
    if (redraw_) {
        redraw_();
    }
}

void TTransferProgress::moved(std::size_t count) {
    done_ += static_cast<uint32_t>(count);
    if (clock_.now() - drawn_ >= redrawEvery) {
        redraw();
    }
}

// Label and start time stay as `start` set them, so elapsed() includes the time before the
// transfer began.
void TTransferProgress::transferBegins(Direction, uint32_t expected) {
    done_ = 0;
    total_ = expected;
    redraw();
}

void TTransferProgress::expectMore(uint32_t more) {
    total_ += more;
}

void TTransferProgress::bytesSent(const uint8_t*, std::size_t count) {
    moved(count);
}

void TTransferProgress::bytesReceived(const uint8_t*, std::size_t count) {
    moved(count);
}

// Redraws regardless of the interval, since the last bytes may have come too soon after the
// previous drawing to be shown.
void TTransferProgress::transferEnds(uint16_t) {
    redraw();
}
