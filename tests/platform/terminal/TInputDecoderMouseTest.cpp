/*
 * Builds mouse reports in the SGR and the older X10 form and checks the cells, held buttons and
 * modifiers the decoder makes of them. Reports count cells from 1 and events from 0. The button
 * mask in an event is the state after the report, so these tests send several reports through one
 * decoder.
 */
#include "platform/terminal/KeyCodes.h"
#include "tests/platform/terminal/TDecoderHarness.h"

#include <gtest/gtest.h>

namespace {

using H = TDecoderHarness;
using Strings = std::vector<std::string>;

// A final M is a press or a motion, m a release. sgr(0, 10, 5) is ESC [ < 0 ; 10 ; 5 M, the left
// button at cell 9,4.
std::string sgr(int code, int x, int y, char final = 'M') {
    return "\x1b[<" + std::to_string(code) + ";" + std::to_string(x) + ";" + std::to_string(y) +
           final;
}

std::string x10(int code, int x, int y) {
    // Each number is one byte offset by 32: 0, 10, 5 become a space, * and %. A coordinate above
    // 223 would not fit.
    return std::string("\x1b[M") + char(32 + code) + char(32 + x) + char(32 + y);
}

TEST(DecoderMouse, SgrReportsGiveZeroBasedCellsAndHeldButtons) {
    H h;
    // 32 added to the button code marks motion.
    h.feed(sgr(0, 10, 5) + sgr(32, 12, 6) + sgr(0, 12, 6, 'm'));
    EXPECT_EQ(h.drain(), (Strings{H::mouse("down", 9, 4, 1), H::mouse("move", 11, 5, 1),
                                  H::mouse("up", 11, 5, 0)}));
}

TEST(DecoderMouse, ButtonsAreTrackedAcrossReports) {
    H h;
    // Left down, right down (report button 2), left up: the right button stays held.
    h.feed(sgr(0, 1, 1) + sgr(2, 1, 1) + sgr(0, 1, 1, 'm') + sgr(34, 2, 1) + sgr(2, 2, 1, 'm'));
    // Left is 1 and right is 2 in the mask, so both held give 3.
    EXPECT_EQ(h.drain(), (Strings{H::mouse("down", 0, 0, 1), H::mouse("down", 0, 0, 3),
                                  H::mouse("up", 0, 0, 2), H::mouse("move", 1, 0, 2),
                                  H::mouse("up", 1, 0, 0)}));
    EXPECT_EQ(h.decoder.buttonsHeld(), 0);
}

TEST(DecoderMouse, MiddleButtonIsBitTwo) {
    H h;
    h.feed(sgr(1, 3, 3));
    EXPECT_EQ(h.drain(), Strings{H::mouse("down", 2, 2, 4)});
}

TEST(DecoderMouse, MotionWithoutButtonsReleasesAll) {
    H h;
    // 35 is motion (32) with button bits 3, meaning none. It clears the left button without an up
    // event.
    h.feed(sgr(0, 1, 1) + sgr(35, 20, 10));
    EXPECT_EQ(h.drain(), (Strings{H::mouse("down", 0, 0, 1), H::mouse("move", 19, 9, 0)}));
}

TEST(DecoderMouse, WheelAndModifiers) {
    H h;
    // Added to the code, 4 is Shift, 8 Alt and 16 Ctrl. The last report has button bits 0, so the
    // move shows left as held although its release came just before.
    h.feed(sgr(64, 5, 6) + sgr(65, 5, 6) + sgr(66, 5, 6) + sgr(4, 2, 2) + sgr(16, 2, 2, 'm') +
           sgr(8 + 32, 3, 2));
    EXPECT_EQ(h.drain(),
              (Strings{H::mouse("wheelup", 4, 5, 0), H::mouse("wheeldown", 4, 5, 0),
                       H::mouse("down", 1, 1, 1, kb::Shift), H::mouse("up", 1, 1, 0, kb::CtrlShift),
                       H::mouse("move", 2, 1, 1, kb::AltShift)}))
        << "the horizontal wheel (66) is dropped";
}

TEST(DecoderMouse, LargeCoordinates) {
    H h;
    h.feed(sgr(0, 300, 120));
    EXPECT_EQ(h.drain(), Strings{H::mouse("down", 299, 119, 1)});
}

TEST(DecoderMouse, BadReportsAreDropped) {
    H h;
    // In turn: a column below 1, two numbers, four numbers, no button code, an unsupported button,
    // a wrong final byte.
    h.feed(sgr(0, 0, 5) + "\x1b[<0;5M" + "\x1b[<0;1;2;3M" + "\x1b[<;1;1M" + sgr(128, 1, 1) +
           "\x1b[<0;1;1x" + "k");
    EXPECT_EQ(h.drain(), Strings{H::key('k')});
}

TEST(DecoderMouse, X10ReportsWithoutSgr) {
    H h;
    // Code 3 is a release that does not say which button.
    h.feed(x10(0, 10, 5) + x10(32, 11, 5) + x10(3, 11, 5) + x10(64, 1, 1));
    EXPECT_EQ(h.drain(), (Strings{H::mouse("down", 9, 4, 1), H::mouse("move", 10, 4, 1),
                                  H::mouse("up", 10, 4, 0), H::mouse("wheelup", 0, 0, 0)}));
}

TEST(DecoderMouse, X10ReportSplitAcrossReads) {
    const std::string report = x10(2, 7, 8);
    // The last three bytes are printable characters, which must not come out as typed keys after a
    // split.
    for (size_t cut = 1; cut < report.size(); ++cut) {
        H split;
        split.feed(report.substr(0, cut));
        Strings events = split.drain();
        split.feed(report.substr(cut));
        for (auto& e : split.drain()) {
            events.push_back(e);
        }
        EXPECT_EQ(events, Strings{H::mouse("down", 6, 7, 2)}) << "cut after " << cut;
    }
}

TEST(DecoderMouse, LongDragReadInPiecesKeepsLittleBuffered) {
    // Each read ends inside a report, as a busy terminal's reads do.
    H h;
    h.feed("\x1b[<0;1;1M\x1b[<3");
    size_t events = h.drain().size();
    for (int i = 0; i < 10000; ++i) {
        // Completes the pending report and starts the next, so the decoder never runs empty. Its
        // storage must shrink all the same.
        h.feed("2;10;5M\x1b[<3");
        events += h.drain().size();
        EXPECT_LT(h.decoder.storedBytes(), 32u) << "read " << i;
        if (HasFailure()) {
            break;
        }
    }
    // The one press and 10000 moves; the last report stays unfinished.
    EXPECT_EQ(events, 10001u);
}

} // namespace
