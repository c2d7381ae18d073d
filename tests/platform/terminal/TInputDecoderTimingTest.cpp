/*
 * Checks when the decoder settles input that may be complete or may be the start of something
 * longer, above all a lone ESC. waitMs gives the time left until it decides, or -1 when nothing is
 * waiting. The harness clock moves by exact steps, so the tests can stop one millisecond before
 * the deadline and then reach it.
 */
#include "platform/terminal/KeyCodes.h"
#include "tests/platform/terminal/TDecoderHarness.h"

#include <gtest/gtest.h>

namespace {

using H = TDecoderHarness;
using Strings = std::vector<std::string>;
constexpr int timeout = TInputDecoder::defaultEscapeTimeoutMs;

// GoogleTest makes a new fixture for each test, so no held bytes or elapsed time carry over.
class DecoderTiming : public testing::Test {
protected:
    H h;
};

TEST_F(DecoderTiming, LoneEscActsWhenNothingFollows) {
    h.feed("\x1b");
    EXPECT_EQ(h.drain(), Strings{});
    EXPECT_EQ(h.decoder.waitMs(h.now), timeout);
    // The boundary is exact: one millisecond short of the timeout the ESC still waits, and at the
    // full timeout it is released.
    h.advance(timeout - 1);
    EXPECT_EQ(h.drain(), Strings{});
    EXPECT_EQ(h.decoder.waitMs(h.now), 1);
    h.advance(1);
    EXPECT_EQ(h.drain(), Strings{H::key(kb::Esc)});
    EXPECT_EQ(h.decoder.waitMs(h.now), -1);
}

TEST_F(DecoderTiming, LetterWithinTheTimeoutIsAlt) {
    h.feed("\x1b");
    h.advance(timeout - 5);
    h.feed("f");
    EXPECT_EQ(h.drain(), Strings{H::key(kb::AltF, kb::AltShift)});
}

TEST_F(DecoderTiming, LetterAfterTheTimeoutIsEscThenTheLetter) {
    h.feed("\x1b");
    h.advance(timeout);
    EXPECT_EQ(h.drain(), Strings{H::key(kb::Esc)});
    h.feed("f");
    EXPECT_EQ(h.drain(), Strings{H::key('f')});
}

TEST_F(DecoderTiming, LateByteAfterAnUnreadEscStillGivesEsc) {
    // The caller did not ask in time: the ESC's timeout passed before the letter was read.
    h.feed("\x1b");
    h.advance(timeout + 100);
    EXPECT_EQ(h.drain(), Strings{H::key(kb::Esc)});
}

TEST_F(DecoderTiming, TwoEscs) {
    // A second ESC does not settle the first, because ESC ESC can still begin Alt with a cursor
    // key, as in ESC ESC [ A.
    h.feed("\x1b\x1b");
    EXPECT_EQ(h.drain(), Strings{});
    EXPECT_EQ(h.settle(), (Strings{H::key(kb::Esc), H::key(kb::Esc)}));
}

TEST_F(DecoderTiming, AltOAndAltBracketAreSequenceStarts) {
    // ESC O and ESC [ begin sequences; alone they were typed as Alt-O and Alt-[.
    h.feed("\x1bO");
    EXPECT_EQ(h.drain(), Strings{});
    EXPECT_EQ(h.settle(), Strings{H::key(kb::AltO, kb::AltShift)});
    h.feed("\x1b[");
    EXPECT_EQ(h.settle(), Strings{H::key(0x1A00, kb::AltShift)});
}

TEST_F(DecoderTiming, EachByteRestartsTheTimeout) {
    // The two pauses together are 2 * timeout - 20 ms, but each is shorter than the timeout. The
    // wait is counted from the latest byte, not from the ESC.
    h.feed("\x1b[");
    h.advance(timeout - 10);
    h.feed("1");
    h.advance(timeout - 10);
    EXPECT_EQ(h.drain(), Strings{});
    h.feed("~");
    EXPECT_EQ(h.drain(), Strings{H::key(kb::Home)});
}

TEST_F(DecoderTiming, SequenceCutShortIsDroppedAndTheNextKeyComesThrough) {
    // Unlike ESC [ alone, which falls back to Alt-[, a sequence with parameters has no other
    // reading, so the timeout discards it.
    h.feed("\x1b[1;");
    EXPECT_EQ(h.settle(), Strings{});
    h.feed("\r");
    EXPECT_EQ(h.drain(), Strings{H::key(kb::Enter)});
}

TEST_F(DecoderTiming, CharacterCutShortIsDropped) {
    h.feed("\xe2\x94");
    EXPECT_EQ(h.drain(), Strings{});
    EXPECT_EQ(h.settle(), Strings{});
    h.feed("x");
    EXPECT_EQ(h.drain(), Strings{H::key('x')});
}

TEST_F(DecoderTiming, CompleteEventsBeforeAWaitingTailComeAtOnce) {
    h.feed("ab\x1b");
    EXPECT_EQ(h.drain(), (Strings{H::key('a'), H::key('b')}));
    EXPECT_GT(h.decoder.waitMs(h.now), 0);
}

TEST(DecoderTimeout, IsTheDecodersOwn) {
    // The 10 ms given here replace the default: 9 ms still wait, and the tenth releases the ESC.
    TDecoderHarness h(10);
    h.feed("\x1b");
    h.advance(9);
    EXPECT_EQ(h.drain(), Strings{});
    h.advance(1);
    EXPECT_EQ(h.drain(), Strings{H::key(kb::Esc)});
}

} // namespace
