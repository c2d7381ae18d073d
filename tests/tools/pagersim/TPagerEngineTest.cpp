/*
 * Drives the pager engine byte by byte in simulated time, with no device and no waiting. The
 * fixture hands bytes to receive() with a time counted from t0, moves the engine on with tick()
 * and collects from its line what is due by then. A transfer runs in a fixed order: wake-up byte,
 * password if the pager asks for one, 7-byte frame, 256-byte exec image and, for a write, the
 * codeplug. TRecorder stands in for the program around the engine: it notes what the engine
 * reports, and its two flags decide whether a codeplug counts as kept.
 */
#include "tools/pagersim/TPagerEngine.h"

#include "programmer/codeplug/model/TPasswordScramble.h"
#include "tools/pagersim/TSerialNumber.h"

#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace {

// Collects the engine's reports in the order they come. A test may set the flags after engine()
// has built the pager, because the engine calls this very object.
class TRecorder : public TPagerEngine::Listener {
public:
    void event(const std::string& text) override { events.push_back(text); }
    // Holds the last image only; the codeplugs below are all collected.
    void execReceived(const std::vector<uint8_t>& image) override { exec = image; }
    bool codeplugProgrammed(const TPagerEngine::Codeplug& codeplug) override {
        // Noted before the answer is given, so an attempt is counted even when `keeps` is false
        // and the engine is told that nothing was stored.
        programmed.push_back(codeplug);
        return keeps;
    }
    bool pagerReplaced(const TPagerEngine::Codeplug& codeplug) override {
        // Likewise counts attempts: with `keepsNew` false the refused new pager still appears in
        // the list.
        replaced.push_back(codeplug);
        return keepsNew;
    }
    // Looks for a part of an event's text, so a test can name just the words that matter to it.
    bool saw(std::string_view text) const {
        return std::any_of(events.begin(), events.end(),
                           [&](const std::string& e) { return e.find(text) != e.npos; });
    }

    std::vector<std::string> events;
    std::vector<uint8_t> exec;
    std::vector<TPagerEngine::Codeplug> programmed;
    std::vector<TPagerEngine::Codeplug> replaced;
    // The answer to codeplugProgrammed(): false plays a store that cannot be written, and the
    // pager then withholds its confirmation.
    bool keeps = true;
    // The answer to pagerReplaced(): false leaves the programmed pager in the nest.
    bool keepsNew = true;
};

const std::vector<uint8_t> readFrame = {0x01, 0x00, 0x01, 0x00, 0x01, 0x00, 0xA1};
const std::vector<uint8_t> writeFrame = {0x02, 0x00, 0x01, 0x00, 0x01, 0x00, 0xA1};

// Byte 5 is the direction, which has to match the frame sent before: 0x00 for a read, 0x01 for a
// write.
std::vector<uint8_t> execImage(uint8_t direction) {
    std::vector<uint8_t> image(256, 0x11);
    image[5] = direction;
    return image;
}

// What the programmer sends for a password: padded, scrambled forward, reversed.
std::vector<uint8_t> encoded(std::string text) {
    // resize pads a short password with spaces and would cut one longer than ten. "SECRE" becomes
    // five letters and five spaces, and so is a whole but wrong password to the pager.
    text.resize(10, ' ');
    const std::string scrambled = TPasswordScramble::scramble(text);
    return std::vector<uint8_t>(scrambled.rbegin(), scrambled.rend());
}

class TPagerEngineTest : public ::testing::Test {
protected:
    // Builds a new pager from a command line and a codeplug. Tests may call it more than once; a
    // later call starts from nothing, while the recorder keeps what it has.
    TPagerEngine& engine(const std::vector<std::string>& args = {"--fast"},
                         const TPagerEngine::Codeplug& first = TPagerStore::defaultCodeplug()) {
        // The old engine goes before the options and the codeplug it was built with are
        // overwritten.
        pager.reset();
        // Options start from their defaults again, so a fault chosen by an earlier call is not
        // carried into this one.
        options = TSimOptions{};
        std::string error;
        EXPECT_TRUE(options.parse(args, error)) << error;
        codeplug = first;
        pager.emplace(options, codeplug, recorder);
        return *pager;
    }
    // Sends bytes at `at` and returns everything the pager puts on the line up to `until`.
    std::vector<uint8_t> exchange(const std::vector<uint8_t>& bytes, TSimLine::time_point at,
                                  TSimLine::duration until = 1h) {
        pager->receive(bytes.data(), bytes.size(), at);
        pager->tick(at + until);
        std::vector<uint8_t> out;
        pager->line().takeDue(at + until, out);
        return out;
    }
    // The serial number in the identification that answers a wake-up byte at `at`, the
    // password given when the pager asks.
    std::string identify(TSimLine::time_point at) {
        const auto out = exchange({0x00}, at);
        // A full identification is the echo and 25 bytes. Any other length gives a text that no
        // expected serial number equals.
        if (out.size() != 26) {
            return "(no identification)";
        }
        // The last byte tells what the pager wants next: 0x3E asks for the password, which has to
        // be given before a frame is accepted.
        if (out.back() == 0x3E) {
            exchange(encoded(options.password), at + 10ms);
        }
        return std::string(out.begin() + 5, out.begin() + 15);
    }
    // A whole read from `at` on, as the programmer's: the codeplug the pager sends.
    std::vector<uint8_t> read(TSimLine::time_point at) {
        identify(at);
        exchange(readFrame, at + 100ms);
        const auto out = exchange(execImage(0x00), at + 200ms);
        return out.size() == 512 ? std::vector<uint8_t>(out.begin() + 256, out.end())
                                 : std::vector<uint8_t>{};
    }
    // A whole write from `at` on: what follows the codeplug's echo (the confirmation).
    std::vector<uint8_t> write(const std::vector<uint8_t>& image, TSimLine::time_point at) {
        identify(at);
        exchange(writeFrame, at + 100ms);
        exchange(execImage(0x01), at + 200ms);
        const auto out = exchange(image, at + 300ms);
        return out.size() >= 256 ? std::vector<uint8_t>(out.begin() + 256, out.end())
                                 : std::vector<uint8_t>{};
    }
    // The pager's own codeplug with one option changed, as a programmer writes it.
    static std::vector<uint8_t> programmed(const TPagerEngine::Codeplug& from, uint8_t value) {
        std::vector<uint8_t> image(from.begin(), from.end());
        image[10] = value;
        return image;
    }
    static std::vector<uint8_t> bytes(const TPagerEngine::Codeplug& codeplug) {
        return std::vector<uint8_t>(codeplug.begin(), codeplug.end());
    }
    static TPagerEngine::Codeplug withSerial(std::string_view serial) {
        TPagerEngine::Codeplug fresh = TPagerStore::defaultCodeplug();
        TSerialNumber::put(fresh, serial);
        return fresh;
    }
    // Puts together an expected line: the echo first, then what the pager adds.
    static std::vector<uint8_t> join(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }

    TSimOptions options;
    TPagerEngine::Codeplug codeplug{};
    TRecorder recorder;
    std::optional<TPagerEngine> pager;
    // A fixed starting point, so the times in a test depend on no real clock.
    const TSimLine::time_point t0{1h};
};

} // namespace

TEST_F(TPagerEngineTest, AnswersTheWakeUpByteAfterItsEchoAtTheLinesPace) {
    // Without --fast the line keeps its real pace, which is what this test measures.
    engine({"--software", "10"});
    // The temporary vector lives until the end of the whole statement, so its data is still there
    // during receive().
    pager->receive(std::vector<uint8_t>{0x00}.data(), 1, t0);
    // The echo takes 10 bits at 2400 bit/s, then the identification 10 bits a byte at 9600.
    EXPECT_EQ(pager->line().nextDue(), t0 + std::chrono::nanoseconds(4'166'666));
    std::vector<uint8_t> out;
    // 4,166,666 ns for the echo and 1,041,666 ns for one byte of the identification: at that
    // moment two bytes are due and no more.
    pager->line().takeDue(t0 + std::chrono::nanoseconds(4'166'666 + 1'041'666), out);
    EXPECT_EQ(out.size(), 2u);
    pager->line().takeDue(t0 + 1s, out);
    // takeDue adds to `out`, so this counts the two bytes taken before: 1 echoed and 25 of
    // identification.
    ASSERT_EQ(out.size(), 26u);
    EXPECT_EQ(out[0], 0x00); // echo
    EXPECT_EQ(out[2], 10);   // software version
    EXPECT_EQ(out[3], 'C');
    EXPECT_EQ(out[4], 'N');
    EXPECT_EQ(std::string(out.begin() + 5, out.begin() + 15), "0012345678");
    // The identification ends in the acceptance byte because no password is set.
    EXPECT_EQ(out[25], 0xC1);
}

TEST_F(TPagerEngineTest, ARead) {
    engine();
    exchange({0x00}, t0);
    EXPECT_EQ(exchange(readFrame, t0 + 100ms), readFrame); // echo only
    const auto exec = execImage(0x00);
    const auto out = exchange(exec, t0 + 110ms);
    ASSERT_EQ(out.size(), 512u);
    EXPECT_TRUE(std::equal(exec.begin(), exec.end(), out.begin()));
    // The codeplug follows the exec image's echo directly, with nothing between them.
    EXPECT_TRUE(std::equal(codeplug.begin(), codeplug.end(), out.begin() + 256));
    EXPECT_EQ(recorder.exec, exec);
}

TEST_F(TPagerEngineTest, AWriteIsKeptAndConfirmed) {
    engine();
    exchange({0x00}, t0);
    exchange(writeFrame, t0 + 100ms);
    exchange(execImage(0x01), t0 + 110ms);
    std::vector<uint8_t> image(256, 0x77);
    const auto out = exchange(image, t0 + 400ms);
    EXPECT_EQ(out, join(image, image)); // echo, then the confirmation
    ASSERT_EQ(recorder.programmed.size(), 1u);
    EXPECT_EQ(recorder.programmed[0][10], 0x77);
    EXPECT_EQ(pager->codeplug()[10], 0x77);
}

// --bit-flip: the pager confirms, but what it keeps (and sends back as confirmation, and at
// the next read) has one bit changed.
TEST_F(TPagerEngineTest, WithBitFlipTheStoredCodeplugHasOneBitChanged) {
    engine({"--fast", "--bit-flip"});
    exchange({0x00}, t0);
    exchange(writeFrame, t0 + 100ms);
    exchange(execImage(0x01), t0 + 110ms);
    const std::vector<uint8_t> image(256, 0x77);
    std::vector<uint8_t> kept = image;
    // The same change the engine makes: one bit toggled in one byte, the other 255 bytes as sent.
    kept[TPagerEngine::flippedByte] ^= TPagerEngine::flippedBit;
    // The echo still shows what was sent; only the confirmation behind it shows the changed bit.
    EXPECT_EQ(exchange(image, t0 + 400ms), join(image, kept));
    ASSERT_EQ(recorder.programmed.size(), 1u);
    EXPECT_TRUE(std::equal(kept.begin(), kept.end(), recorder.programmed[0].begin()));
    EXPECT_TRUE(recorder.saw("bit flipped"));

    // A transfer begins with a wake-up, so reading back needs a new one after the write.
    exchange({0x00}, t0 + 1s);
    exchange(readFrame, t0 + 1100ms);
    const auto out = exchange(execImage(0x00), t0 + 1110ms);
    ASSERT_EQ(out.size(), 512u);
    EXPECT_TRUE(std::equal(kept.begin(), kept.end(), out.begin() + 256));
}

TEST_F(TPagerEngineTest, AStoreThatFailsIsNotConfirmed) {
    engine();
    recorder.keeps = false;
    exchange({0x00}, t0);
    exchange(writeFrame, t0 + 100ms);
    exchange(execImage(0x01), t0 + 110ms);
    std::vector<uint8_t> image(256, 0x77);
    EXPECT_EQ(exchange(image, t0 + 400ms), image); // the echo alone
}

TEST_F(TPagerEngineTest, AnExecImageForTheOtherDirectionGetsNoAnswer) {
    engine();
    exchange({0x00}, t0);
    exchange(readFrame, t0 + 100ms);
    // The whole image is echoed, and then nothing follows, neither a codeplug nor a request for
    // one.
    EXPECT_EQ(exchange(execImage(0x01), t0 + 110ms), execImage(0x01));
    EXPECT_TRUE(recorder.saw("does not match"));
}

TEST_F(TPagerEngineTest, ChecksThePasswordAndCountsTheRetries) {
    engine({"--fast", "--password", "SECRET", "--retries", "2"});
    EXPECT_EQ(exchange({0x00}, t0).back(), 0x3E);
    // A wrong password is answered with the number of tries left: 2 - 1 = 1.
    EXPECT_EQ(exchange(encoded("SECRE"), t0 + 100ms).back(), 1);
    exchange({0x00}, t0 + 200ms);
    // The right password gives the acceptance byte. It does not restore the count, which stays at
    // 1.
    EXPECT_EQ(exchange(encoded("SECRET"), t0 + 300ms).back(), 0xC1);
    EXPECT_EQ(pager->retriesLeft(), 1u);
    // Accepted: the frame comes next.
    EXPECT_EQ(exchange(readFrame, t0 + 400ms), readFrame);
    EXPECT_TRUE(recorder.saw("command read"));
}

TEST_F(TPagerEngineTest, ASpentBudgetRefusesEvenTheRightPassword) {
    engine({"--fast", "--password", "SECRET", "--retries", "1"});
    exchange({0x00}, t0);
    EXPECT_EQ(exchange(encoded("NO"), t0 + 100ms).back(), 0);
    exchange({0x00}, t0 + 200ms);
    // The count was used up by the wrong password before, so the answer is 0 again and not the
    // acceptance byte.
    EXPECT_EQ(exchange(encoded("SECRET"), t0 + 300ms).back(), 0);
}

TEST_F(TPagerEngineTest, SilenceInsideAMessageStartsOver) {
    engine();
    exchange({0x00}, t0);
    exchange({0x01, 0x00, 0x01}, t0 + 100ms); // a frame begun, never finished
    // The byte comes 500 ms after the unfinished frame. Taken as that frame's fourth byte it would
    // only be echoed, one byte instead of 26.
    const auto out = exchange({0x00}, t0 + 600ms);
    EXPECT_EQ(out.size(), 26u); // a new wake-up: echo and identification
}

TEST_F(TPagerEngineTest, ASlowIdentificationWaitsAgainAfterEachWakeUp) {
    engine({"--fast", "--slow-identification"});
    pager->receive(std::vector<uint8_t>{0x00}.data(), 1, t0);
    EXPECT_EQ(pager->nextTimer(), t0 + 700ms);
    pager->receive(std::vector<uint8_t>{0x00}.data(), 1, t0 + 504ms);
    // The second wake-up moves the timer: 504 + 700 = 1204 ms. The first timer, due at 700 ms, no
    // longer counts.
    EXPECT_EQ(pager->nextTimer(), t0 + 1204ms);
    pager->tick(t0 + 1204ms);
    std::vector<uint8_t> out;
    pager->line().takeDue(t0 + 1204ms, out);
    // Two echoes and 25 bytes make 27. Had both wake-ups been answered, there would be 52.
    EXPECT_EQ(out.size(), 27u); // two echoes, one identification
}

TEST_F(TPagerEngineTest, ADeadLineSaysNothingAndAnEmptyNestOnlyEchoes) {
    engine({"--dead-line"});
    EXPECT_TRUE(exchange({0x00, 0x01}, t0).empty());
    // A second pager in the same test; the dead line of the first is gone with its options.
    engine({"--empty-nest"});
    EXPECT_EQ(exchange({0x00, 0x01}, t0), (std::vector<uint8_t>{0x00, 0x01}));
}

TEST_F(TPagerEngineTest, HangsUpHalfWayThroughTheExecImage) {
    engine({"--fast", "--hang-up"});
    exchange({0x00}, t0);
    exchange(readFrame, t0 + 100ms);
    const auto exec = execImage(0x00);
    // Half of the 256 bytes is where the pager hangs up.
    pager->receive(exec.data(), 128, t0 + 110ms);
    EXPECT_TRUE(pager->takeHangUp());
    // Asking takes the hang-up away, so it is reported once.
    EXPECT_FALSE(pager->takeHangUp());
}

// A pager is done with once it confirmed a codeplug and a read gave that codeplug back: the
// read-back still meets it, the wake-up after that meets a new pager from the box.
TEST_F(TPagerEngineTest, FreshPagersComeAfterTheReadBackOfAConfirmedProgramming) {
    engine({"--fast", "--fresh-pagers"});
    // A read alone does not finish a pager: nothing has been programmed yet, and the write after
    // it meets the same one.
    EXPECT_EQ(read(t0), bytes(TPagerStore::defaultCodeplug()));
    const auto first = programmed(TPagerStore::defaultCodeplug(), 0x77);
    EXPECT_EQ(write(first, t0 + 1s), first);
    EXPECT_EQ(read(t0 + 2s), first);
    // The read-back completes the pager, but the replacement waits for the next wake-up; until
    // then the listener hears nothing.
    EXPECT_TRUE(recorder.replaced.empty());

    EXPECT_EQ(identify(t0 + 3s), "0012345679");
    ASSERT_EQ(recorder.replaced.size(), 1u);
    EXPECT_EQ(recorder.replaced[0], withSerial("0012345679"));
    EXPECT_TRUE(recorder.saw("a new pager in the nest: serial 0012345679"));
    // The new pager was only identified so far, and so it answers this wake-up as well, with the
    // default codeplug and its own number.
    EXPECT_EQ(read(t0 + 4s), bytes(withSerial("0012345679")));

    const auto second = programmed(withSerial("0012345679"), 0x78);
    EXPECT_EQ(write(second, t0 + 5s), second);
    EXPECT_EQ(read(t0 + 6s), second);
    EXPECT_EQ(identify(t0 + 7s), "0012345680");
    EXPECT_EQ(recorder.replaced.size(), 2u);
}

// What a real operator would not take out of the nest: a pager not read back, one whose
// read-back differs from what it confirmed, one that never confirmed.
TEST_F(TPagerEngineTest, NoNewPagerUntilTheProgrammedOneIsReadBackAsConfirmed) {
    // One situation in which the nest keeps its pager; `readBack` tells whether the test reads the
    // pager after writing it.
    struct Case {
        const char* name;
        std::vector<std::string> args;
        bool readBack;
    };
    // With --bit-flip the confirmation itself already differs from the codeplug sent, and a later
    // read gives the same changed codeplug; that agreement between the two is not enough for a new
    // pager.
    for (const Case& c : std::vector<Case>{
             {"without --fresh-pagers", {"--fast"}, true},
             {"no read-back", {"--fast", "--fresh-pagers"}, false},
             {"a bit flipped", {"--fast", "--fresh-pagers", "--bit-flip"}, true},
             {"sent as unprogrammed", {"--fast", "--fresh-pagers", "--unprogrammed"}, true},
             {"no confirmation", {"--fast", "--fresh-pagers", "--no-confirmation"}, true},
         }) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so that the check for no replacement looks at this case alone.
        recorder = TRecorder{};
        engine(c.args);
        write(programmed(TPagerStore::defaultCodeplug(), 0x77), t0);
        if (c.readBack) {
            // Only the length is checked, as what comes back depends on the case.
            EXPECT_EQ(read(t0 + 1s).size(), 256u);
        }
        EXPECT_EQ(identify(t0 + 2s), "0012345678");
        if (c.readBack) {
            // Nor at any later read.
            EXPECT_EQ(read(t0 + 3s).size(), 256u);
            EXPECT_EQ(identify(t0 + 4s), "0012345678");
        }
        EXPECT_TRUE(recorder.replaced.empty());
    }
}

TEST_F(TPagerEngineTest, ANewPagerThatCannotBeKeptLeavesTheProgrammedOneInTheNest) {
    engine({"--fast", "--fresh-pagers"});
    recorder.keepsNew = false;
    const auto image = programmed(TPagerStore::defaultCodeplug(), 0x77);
    write(image, t0);
    read(t0 + 1s);
    EXPECT_EQ(identify(t0 + 2s), "0012345678");
    // One attempt was made and refused by the listener; the pager then answers under its old
    // serial number.
    EXPECT_EQ(recorder.replaced.size(), 1u);
    EXPECT_TRUE(recorder.saw("no new pager"));
    EXPECT_EQ(read(t0 + 3s), image);
}

// Ten digits are all the field holds, and one more than 9999999999 needs eleven. The engine gives
// up before asking the listener, so not even an attempt is recorded.
TEST_F(TPagerEngineTest, NoSerialNumberFollowsTheHighest) {
    engine({"--fast", "--fresh-pagers"}, withSerial("9999999999"));
    write(programmed(withSerial("9999999999"), 0x77), t0);
    read(t0 + 1s);
    EXPECT_EQ(identify(t0 + 2s), "9999999999");
    EXPECT_TRUE(recorder.replaced.empty());
    EXPECT_TRUE(recorder.saw("no new pager: no serial number follows 9999999999"));
}

// A new pager has not seen the wrong passwords its predecessor was given.
TEST_F(TPagerEngineTest, ANewPagerTakesItsOwnPasswordRetries) {
    engine({"--fast", "--fresh-pagers", "--password", "SECRET", "--retries", "2"});
    exchange({0x00}, t0);
    EXPECT_EQ(exchange(encoded("WRONG"), t0 + 100ms).back(), 1);
    const auto image = programmed(TPagerStore::defaultCodeplug(), 0x77);
    // write() and read() give the right password at each wake-up, which leaves the one used-up try
    // as it was.
    EXPECT_EQ(write(image, t0 + 1s), image);
    EXPECT_EQ(read(t0 + 2s), image);
    EXPECT_EQ(pager->retriesLeft(), 1u);
    EXPECT_EQ(identify(t0 + 3s), "0012345679");
    // The count starts again from --retries with the new pager, up from 1 to 2.
    EXPECT_EQ(pager->retriesLeft(), 2u);
}
