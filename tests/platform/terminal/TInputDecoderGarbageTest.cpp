/*
 * Checks that input the decoder cannot use is dropped without harming what follows, and that key
 * strings from terminfo extend the built-in forms without overriding them. The parameterized cases
 * put a plain key straight after the garbage, the break tests spoil a sequence midway, and a
 * random run looks for input that stays stuck. The terminfo tests add their entries before feeding
 * bytes, since the decoder matches against what it has been given so far.
 */
#include "platform/terminal/KeyCodes.h"
#include "tests/platform/terminal/TDecoderHarness.h"

#include "tests/support/TParamName.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using H = TDecoderHarness;
using Strings = std::vector<std::string>;

struct GarbageCase {
    std::string name;
    std::string bytes;
};

// GoogleTest prints a failing parameter through this operator, so the message shows the name
// instead of raw control bytes.
std::ostream& operator<<(std::ostream& os, const GarbageCase& c) {
    return os << c.name;
}

class DecoderGarbage : public testing::TestWithParam<GarbageCase> {};

// Each is dropped whole; the key typed after it comes through unharmed.
TEST_P(DecoderGarbage, IsDroppedAndTheNextKeyComesThrough) {
    H h;
    h.feed(GetParam().bytes);
    // The q follows with no time in between, so the garbage must end by its own bytes or by the q,
    // not by the timeout. settle rather than drain also catches a stray event that would come only
    // later.
    h.feed("q");
    EXPECT_EQ(h.settle(), Strings{H::key('q')});
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, DecoderGarbage,
    testing::Values(
        GarbageCase{"unknown tilde key", "\x1b[99~"},
        GarbageCase{"bracketed paste mark", "\x1b[200~"},
        GarbageCase{"device attributes answer", "\x1b[?1;2c"},
        GarbageCase{"focus report", "\x1b[I"}, GarbageCase{"intermediate byte", "\x1b[2 q"},
        GarbageCase{"unknown SS3 key", "\x1bOz"}, GarbageCase{"Linux console beyond F5", "\x1b[[Z"},
        GarbageCase{"too many parameters", "\x1b[1;2;3;4;5;6;7;8;9;10~"},
        GarbageCase{"huge parameter", "\x1b[99999999999999999999;5~"},
        GarbageCase{"over-long sequence", "\x1b[" + std::string(300, '1') + "~"},
        GarbageCase{"stray continuation byte", "\x80"}, GarbageCase{"byte FF", "\xff"},
        GarbageCase{"overlong encoding", "\xc0\xaf"},
        GarbageCase{"overlong three bytes", "\xe0\x80\xaf"},
        // Overlong forms of characters the code page has (C-cedilla, a box piece), which
        // would otherwise be keys.
        GarbageCase{"overlong three bytes of a two-byte character", "\xe0\x83\x87"},
        GarbageCase{"overlong four bytes of a two-byte character", "\xf0\x80\x83\x87"},
        GarbageCase{"overlong four bytes of a three-byte character", "\xf0\x82\x94\x80"},
        GarbageCase{"surrogate", "\xed\xa0\x80"}, GarbageCase{"beyond Unicode", "\xf4\x90\x80\x80"},
        GarbageCase{"Alt with a character outside ASCII", "\x1b\xe2\x82\xac"}),
    TNamedParam());

TEST(DecoderGarbageBreaks, ControlByteInsideASequenceStartsAfresh) {
    H h;
    // The CR both ends the unfinished ESC [ 1 ; and counts as Enter itself. The x after it is then
    // a typed letter, not the final byte of the old sequence.
    h.feed("\x1b[1;\rx");
    EXPECT_EQ(h.drain(), (Strings{H::key(kb::Enter), H::key('x')}));
}

TEST(DecoderGarbageBreaks, EscInsideASequenceStartsAfresh) {
    H h;
    // Nothing of the first sequence may leak into the second: the 5 would make it Ctrl-Down, and
    // the ESC would make it Alt-Down.
    h.feed("\x1b[1;5\x1b[B");
    EXPECT_EQ(h.drain(), Strings{H::key(kb::Down)});
}

TEST(DecoderGarbageBreaks, BrokenCharacterKeepsTheByteThatBrokeIt) {
    H h;
    // E2 announces three bytes and 94 is a valid second one, but q is no continuation byte (80 to
    // BF). The two are dropped and the q is read again as a key.
    h.feed("\xe2\x94q");
    EXPECT_EQ(h.drain(), Strings{H::key('q')});
}

TEST(DecoderGarbageBreaks, OverlongSequenceArrivingInPiecesIsDroppedWhole) {
    H h;
    h.feed("\x1b[" + std::string(100, '2'));
    EXPECT_EQ(h.drain(), Strings{});
    // Dropping the excess must not end the sequence: a decoder that forgot it was inside one would
    // type the remaining digits. Only the ~ closes it, after 205 bytes in three reads.
    h.feed(std::string(100, '3') + ";");
    EXPECT_EQ(h.drain(), Strings{});
    h.feed("5~z");
    EXPECT_EQ(h.drain(), Strings{H::key('z')});
}

TEST(DecoderGarbageBreaks, RandomBytesNeverHang) {
    // Whatever arrives, each call returns, and once the timeout passes nothing is left
    // waiting: the decoder never holds input back for good.
    std::mt19937 random(20261222);
    // The fixed seed gives the same bytes on each run, so a failing round number can be
    // reproduced.
    for (int round = 0; round < 200; ++round) {
        H h;
        size_t fed = 0;
        size_t events = 0;
        for (int chunk = 0; chunk < 20; ++chunk) {
            // A chunk has 0 to 11 bytes, so empty reads are covered and sequences are cut at
            // arbitrary places.
            std::string bytes(random() % 12, '\0');
            for (char& b : bytes) {
                // Mostly the bytes sequences are made of, so that the parser goes deep.
                static const char alphabet[] = "\x1b[O;<M~0123456789ABCDPQRSZm\x7f\r\xc3\xa9";
                // Three bytes in four come from the alphabet, the fourth is any value. The - 1
                // leaves out the literal's closing NUL.
                b = random() % 4 ? alphabet[random() % (sizeof alphabet - 1)]
                                 : static_cast<char>(random() % 256);
            }
            fed += bytes.size();
            h.feed(bytes);
            events += h.drain().size();
            h.advance(random() % 60);
        }
        events += h.settle().size();
        // -1 means that no input waits for the timeout.
        EXPECT_EQ(h.decoder.waitMs(h.now), -1) << "round " << round;
        // An event uses up at least one byte, so more events than bytes would mean that something
        // was reported twice.
        EXPECT_LE(events, fed) << "round " << round;
    }
}

TEST(DecoderTerminfo, KeyStringsBeyondTheBuiltInForms) {
    H h;
    EXPECT_TRUE(h.decoder.addTerminfoKey("kcbt", "\x1b\t")); // the Linux console's Shift-Tab
    EXPECT_TRUE(h.decoder.addTerminfoKey("kf5", "\x1b[99~"));
    EXPECT_TRUE(h.decoder.addTerminfoKey("kf14", "\x1bZq"));
    h.feed("\x1b\t"
           "\x1b[99~"
           "\x1bZq");
    // An entry wins over the reading its bytes would otherwise get: ESC Z q would be Alt-Z and q
    // without kf14. The capability name also supplies the modifier, as with Shift for kcbt and
    // kf14.
    EXPECT_EQ(h.drain(), (Strings{H::key(kb::ShiftTab, kb::Shift), H::key(kb::F5),
                                  H::key(kb::ShiftF2, kb::Shift)}));
}

TEST(DecoderTerminfo, StartOfAnEntryWaitsThenFallsBack) {
    H h;
    h.decoder.addTerminfoKey("kf14", "\x1bZq");
    // ESC Z is Alt-Z as well as the start of the entry, so it is held until a q comes or the
    // timeout passes.
    h.feed("\x1bZ");
    EXPECT_EQ(h.drain(), Strings{});
    EXPECT_EQ(h.settle(), Strings{H::key(kb::AltZ, kb::AltShift)});
}

TEST(DecoderTerminfo, BuiltInFormsKeepTheirModifiers) {
    H h;
    // The Linux console's kf13 is ESC [ 25 ~, which is Shift-F3 there, not Shift-F1.
    EXPECT_FALSE(h.decoder.addTerminfoKey("kf13", "\x1b[25~"));
    EXPECT_FALSE(h.decoder.addTerminfoKey("kf25", "\x1b[1;5P"));
    h.feed("\x1b[25~");
    EXPECT_EQ(h.drain(), Strings{H::key(kb::ShiftF3, kb::Shift)});
}

TEST(DecoderTerminfo, IgnoresWhatIsNoEscapeSequence) {
    H h;
    // The first three strings do not start with ESC; taking them would turn ordinary typing into a
    // special key. The last three have a usable string but a name that stands for no key here.
    EXPECT_FALSE(h.decoder.addTerminfoKey("kbs", "\x7f"));
    EXPECT_FALSE(h.decoder.addTerminfoKey("kf1", ""));
    EXPECT_FALSE(h.decoder.addTerminfoKey("kf1", "x"));
    EXPECT_FALSE(h.decoder.addTerminfoKey("kf64", "\x1b[77~"));
    EXPECT_FALSE(h.decoder.addTerminfoKey("kfx", "\x1b[77~"));
    EXPECT_FALSE(h.decoder.addTerminfoKey("smkx", "\x1b[77~"));
}

TEST(DecoderTerminfo, CapabilityNumbering) {
    struct Case {
        const char* cap;
        uint16_t key;
    };
    // The kf numbers run in groups of twelve: kf49 is (49 - 1) / 12 = 4 groups on, remainder 0,
    // hence Alt-F1. The groups from 25 and from 37 share the Ctrl codes, and only the code is
    // compared here, not mods.
    const Case cases[] = {{"kf1", kb::F1},        {"kf12", kb::F12},     {"kf13", kb::ShiftF1},
                          {"kf24", kb::ShiftF12}, {"kf25", kb::CtrlF1},  {"kf36", kb::CtrlF12},
                          {"kf37", kb::CtrlF1},   {"kf48", kb::CtrlF12}, {"kf49", kb::AltF1},
                          {"kf60", kb::AltF12},   {"kf61", kb::AltF1},   {"kcuu1", kb::Up},
                          {"kLFT", kb::Left},     {"kDC", kb::ShiftDel}, {"kcbt", kb::ShiftTab},
                          {"kent", kb::Enter},    {"knp", kb::PgDn},     {"kich1", kb::Ins}};
    for (const Case& c : cases) {
        uint16_t key = 0;
        unsigned mods = 0;
        EXPECT_TRUE(TTerminfoKeys::keyForCapability(c.cap, key, mods)) << c.cap;
        EXPECT_EQ(key, c.key) << c.cap;
    }
}

} // namespace
