// THardContact against a scripted pager on a pseudo-terminal: the test plays the pager byte
// for byte from the wire format (what it echoes, what it answers, when it falls silent) and
// records what the programmer put on the line, so that the frames, the EXEC image, the
// encoded password and each status are checked against the format itself, not against the
// simulator that shares the programmer's ideas.
#include "programmer/pager/service/THardContact.h"

#include "platform/clock/TManualClock.h"
#include "platform/pc/TPseudoTerminal.h"
#include "programmer/codeplug/model/TPasswordScramble.h"
#include "programmer/port/TransferStatus.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <poll.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace std::chrono_literals;

namespace {

using Bytes = std::vector<uint8_t>;

constexpr uint16_t codeplugSize = 256;

// One step of the pager's part: take `take` bytes from the programmer and echo the first
// `echo` of them (-1: all), or send `send`.
struct Step {
    std::size_t take = 0;
    int echo = -1;
    Bytes send;
};

Step take(std::size_t n, int echo = -1) {
    return Step{n, echo, {}};
}
Step answer(Bytes bytes) {
    return Step{0, 0, std::move(bytes)};
}

Bytes identification(uint8_t version, uint8_t status, uint8_t c = 'C', uint8_t n = 'N',
                     std::size_t length = 25) {
    Bytes reply(length, 0x5A);
    reply[0] = 0x07;
    reply[1] = version;
    reply[2] = c;
    reply[3] = n;
    if (length == 25) {
        reply[24] = status;
    }
    return reply;
}

Bytes pattern(uint8_t seed, std::size_t n = codeplugSize) {
    Bytes bytes(n);
    for (std::size_t i = 0; i < n; ++i) {
        bytes[i] = static_cast<uint8_t>(i * 13 + seed);
    }
    return bytes;
}

Bytes programmedCodeplug() {
    Bytes codeplug = pattern(9);
    codeplug[0] = ',';
    return codeplug;
}

Bytes bytesOf(const TByteBuffer& buffer) {
    return Bytes(buffer.data(), buffer.data() + buffer.size());
}

// The encoded password as the format gives it: padded with blanks to ten, the character at
// position i moved i + 1 places on in the alphabet, the ten reversed.
Bytes encoded(std::string text) {
    const std::string_view alphabet = TPasswordScramble::alphabet;
    text.resize(10, ' ');
    Bytes out;
    for (std::size_t i = 0; i < 10; ++i) {
        out.push_back(static_cast<uint8_t>(alphabet[(alphabet.find(text[i]) + i + 1) % 37]));
    }
    return Bytes(out.rbegin(), out.rend());
}

const Bytes readFrame = {0x01, 0x00, 0x01, 0x00, 0x01, 0x00, 0xA1};
const Bytes writeFrame = {0x02, 0x00, 0x01, 0x00, 0x01, 0x00, 0xA1};

// The pager's side of the line, run on a thread of its own while the programmer transfers.
class TScriptedPager {
public:
    explicit TScriptedPager(int master) : master_(master) {}
    ~TScriptedPager() { finish(); }

    void run(std::vector<Step> script) {
        thread_ = std::thread([this, script = std::move(script)] { play(script); });
    }
    // After the transfer: what the programmer sent beyond the script is collected until the
    // port has been closed, then the thread ends.
    void finish() {
        done_ = true;
        if (thread_.joinable()) {
            thread_.join();
        }
    }

    // What each `take` step received, in order.
    std::vector<Bytes> taken;
    // What arrived after the script ran out.
    Bytes extra;

private:
    void play(const std::vector<Step>& script) {
        for (const Step& step : script) {
            if (step.take > 0) {
                Bytes got = receive(step.take);
                const std::size_t echo =
                    step.echo < 0 ? got.size() : std::min<std::size_t>(step.echo, got.size());
                sendAll(Bytes(got.begin(), got.begin() + long(echo)));
                taken.push_back(std::move(got));
                if (taken.back().size() < step.take) {
                    return; // the programmer gave up: nothing more to play
                }
            } else {
                sendAll(step.send);
            }
        }
        while (!done_) {
            const Bytes more = receiveSome(20);
            extra.insert(extra.end(), more.begin(), more.end());
        }
        const Bytes more = receiveSome(0);
        extra.insert(extra.end(), more.begin(), more.end());
    }

    Bytes receiveSome(int timeoutMs) {
        Bytes bytes(1024);
        pollfd p{master_, POLLIN, 0};
        if (::poll(&p, 1, timeoutMs) != 1 || (p.revents & POLLIN) == 0) {
            return {};
        }
        const ssize_t n = ::read(master_, bytes.data(), bytes.size());
        bytes.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
        return bytes;
    }
    // Up to `n` bytes, within a generous bound (the programmer's own waits are shorter).
    Bytes receive(std::size_t n) {
        Bytes bytes;
        const auto deadline = std::chrono::steady_clock::now() + 15s;
        while (bytes.size() < n && std::chrono::steady_clock::now() < deadline && !done_) {
            pollfd p{master_, POLLIN, 0};
            if (::poll(&p, 1, 20) == 1 && (p.revents & POLLIN) != 0) {
                uint8_t byte = 0;
                if (::read(master_, &byte, 1) == 1) {
                    bytes.push_back(byte);
                }
            }
        }
        return bytes;
    }
    void sendAll(const Bytes& bytes) {
        std::size_t at = 0;
        while (at < bytes.size()) {
            const ssize_t n = ::write(master_, bytes.data() + at, bytes.size() - at);
            if (n > 0) {
                at += static_cast<std::size_t>(n);
            } else {
                pollfd p{master_, POLLOUT, 0};
                ::poll(&p, 1, 20);
            }
        }
    }

    int master_;
    std::atomic<bool> done_{false};
    std::thread thread_;
};

TByteBuffer execSource() {
    TByteBuffer image(codeplugSize, 0);
    const Bytes bytes = pattern(3);
    std::copy(bytes.begin(), bytes.end(), image.data());
    image[5] = 0xEE; // overwritten by the direction of each transfer
    return image;
}

class THardContactWire : public ::testing::Test {
public:
    // The EXEC image as it must go out: the file's bytes, byte 5 the direction.
    static Bytes execFor(bool programming) {
        Bytes image = bytesOf(execSource());
        image[5] = programming ? 0x01 : 0x00;
        return image;
    }

protected:
    void SetUp() override {
        ASSERT_TRUE(pty.open());
        ::setenv("VORPAGER_COM4", pty.slavePath().c_str(), 1);
    }
    void TearDown() override { ::unsetenv("VORPAGER_COM4"); }

    // One transfer as the pager service runs it, with the pager playing `script`.
    uint16_t transfer(bool programming, TByteBuffer& codeplug, std::vector<Step> script) {
        return transfer(contact, programming, codeplug, std::move(script));
    }
    uint16_t transfer(THardContact& on, bool programming, TByteBuffer& codeplug,
                      std::vector<Step> script) {
        pager = std::make_unique<TScriptedPager>(pty.master());
        pager->run(std::move(script));
        uint16_t status = on.open("COM4", 3);
        if (status == 0) {
            status =
                programming ? on.write(codeplug, codeplugSize) : on.read(codeplug, codeplugSize);
            while (on.close() == transferStatus::busy) {
            }
        }
        pager->finish();
        return status;
    }

    pc::TPseudoTerminal pty;
    THardContact contact{execSource()};
    std::unique_ptr<TScriptedPager> pager;
};

} // namespace

TEST_F(THardContactWire, AReadPutsTheFormatsBytesOnTheLine) {
    const Bytes codeplug = programmedCodeplug();
    TByteBuffer destination(codeplugSize, 0);
    ASSERT_EQ(
        transfer(false, destination,
                 {take(1), answer(identification(12, 0xC1)), take(7), take(256), answer(codeplug)}),
        0);
    ASSERT_EQ(pager->taken.size(), 3u);
    EXPECT_EQ(pager->taken[0], Bytes{0x00});
    EXPECT_EQ(pager->taken[1], readFrame);
    EXPECT_EQ(pager->taken[2], execFor(false));
    EXPECT_EQ(pager->extra, Bytes{});
    EXPECT_EQ(bytesOf(destination), codeplug);
    EXPECT_EQ(THardContact::softwareVersion(), 12);
}

TEST_F(THardContactWire, AWritePutsTheFormatsBytesOnTheLine) {
    TByteBuffer source(codeplugSize, 0);
    const Bytes sent = programmedCodeplug();
    std::copy(sent.begin(), sent.end(), source.data());
    ASSERT_EQ(transfer(true, source,
                       {take(1), answer(identification(10, 0xC1)), take(7), take(256), take(256),
                        answer(pattern(77))}),
              0);
    ASSERT_EQ(pager->taken.size(), 4u);
    EXPECT_EQ(pager->taken[0], Bytes{0x00});
    EXPECT_EQ(pager->taken[1], writeFrame);
    EXPECT_EQ(pager->taken[2], execFor(true));
    EXPECT_EQ(pager->taken[3], sent);
    EXPECT_EQ(pager->extra, Bytes{});
}

namespace {

struct WireCase {
    const char* label;
    bool programming;
    const char* password; // nullptr: none set
    std::vector<Step> script;
    uint16_t status;
    // What the pager received, step by step; nothing more may follow.
    std::vector<Bytes> taken;
    int lastReply; // -1: not looked at
};

void PrintTo(const WireCase& c, std::ostream* out) {
    *out << c.label;
}

class THardContactWireCase : public THardContactWire,
                             public ::testing::WithParamInterface<WireCase> {};

const Bytes wakeUp = {0x00};

std::vector<WireCase> wireCases() {
    const Bytes execRead = THardContactWire::execFor(false);
    const Bytes execWrite = THardContactWire::execFor(true);
    const Bytes codeplug = programmedCodeplug();
    Bytes unprogrammed = codeplug;
    unprogrammed[0] = 0xFF;
    return {
        {"NoEcho", false, nullptr, {take(1, 0)}, 7, {wakeUp}, -1},
        {"EchoButNoIdentificationFourTimes",
         false,
         nullptr,
         {take(1), take(1), take(1), take(1)},
         6,
         {wakeUp, wakeUp, wakeUp, wakeUp},
         -1},
        {"StatusByteNeitherReadyNorPassword",
         false,
         nullptr,
         {take(1), answer(identification(12, 0x55))},
         8,
         {wakeUp},
         -1},
        {"IdentificationOfTwentyFourBytes",
         false,
         nullptr,
         {take(1), answer(identification(12, 0xC1, 'C', 'N', 24))},
         8,
         {wakeUp},
         -1},
        {"IdentificationWithoutCN",
         false,
         nullptr,
         {take(1), answer(identification(12, 0xC1, 'C', 'M'))},
         8,
         {wakeUp},
         -1},
        {"PasswordWantedNoneGiven",
         false,
         nullptr,
         {take(1), answer(identification(12, 0x3E))},
         12,
         {wakeUp},
         -1},
        {"PasswordRefused",
         false,
         "SECRET",
         {take(1), answer(identification(12, 0x3E)), take(10), answer({0x02})},
         9,
         {wakeUp, encoded("SECRET")},
         2},
        {"PasswordEchoShort",
         false,
         "AB 12",
         {take(1), answer(identification(12, 0x3E)), take(10, 6)},
         7,
         {wakeUp, encoded("AB 12")},
         -1},
        {"PasswordAccepted",
         true,
         "Z9",
         {take(1), answer(identification(12, 0x3E)), take(10), answer({0xC1}), take(7), take(256),
          take(256), answer(codeplug)},
         0,
         {wakeUp, encoded("Z9"), writeFrame, execWrite, codeplug},
         8},
        {"PasswordSetButNotAsked",
         false,
         "SECRET",
         {take(1), answer(identification(12, 0xC1)), take(7), take(256), answer(codeplug)},
         0,
         {wakeUp, readFrame, execRead},
         8},
        {"ExecEchoShort",
         false,
         nullptr,
         {take(1), answer(identification(12, 0xC1)), take(7), take(256, 200)},
         7,
         {wakeUp, readFrame, execRead},
         -1},
        {"CodeplugEchoMissing",
         true,
         nullptr,
         {take(1), answer(identification(12, 0xC1)), take(7), take(256), take(256, 0)},
         7,
         {wakeUp, writeFrame, execWrite, codeplug},
         -1},
        {"Unprogrammed",
         false,
         nullptr,
         {take(1), answer(identification(12, 0xC1)), take(7), take(256), answer(unprogrammed)},
         13,
         {wakeUp, readFrame, execRead},
         -1},
    };
}

} // namespace

TEST_P(THardContactWireCase, EndsWithItsStatusAndSendsNothingMore) {
    const WireCase& c = GetParam();
    if (c.password != nullptr) {
        contact.setPassword(c.password);
    }
    TByteBuffer codeplug(codeplugSize, 0);
    const Bytes programmed = programmedCodeplug();
    std::copy(programmed.begin(), programmed.end(), codeplug.data());
    EXPECT_EQ(transfer(c.programming, codeplug, c.script), c.status);
    EXPECT_EQ(pager->taken, c.taken);
    EXPECT_EQ(pager->extra, Bytes{});
    if (c.lastReply >= 0) {
        EXPECT_EQ(contact.lastReply(), c.lastReply);
    }
    EXPECT_FALSE(contact.hasPassword());
}

INSTANTIATE_TEST_SUITE_P(Wire, THardContactWireCase, ::testing::ValuesIn(wireCases()),
                         [](const ::testing::TestParamInfo<WireCase>& info) {
                             return info.param.label;
                         });

TEST_F(THardContactWire, TheVersionIsStoredBeforeTheIdentificationIsChecked) {
    TByteBuffer codeplug(codeplugSize, 0);
    EXPECT_EQ(transfer(false, codeplug, {take(1), answer(identification(9, 0xC1, 'X', 'N'))}), 8);
    EXPECT_EQ(THardContact::softwareVersion(), 9);
}

TEST_F(THardContactWire, AnUnprogrammedCodeplugIsLeftInTheDestination) {
    Bytes unprogrammed = pattern(21);
    unprogrammed[0] = 0xFF;
    TByteBuffer destination(codeplugSize, 0);
    EXPECT_EQ(transfer(false, destination,
                       {take(1), answer(identification(12, 0xC1)), take(7), take(256),
                        answer(unprogrammed)}),
              13);
    EXPECT_EQ(bytesOf(destination), unprogrammed);
}

namespace {

// A pager whose confirmation is complete `lateBy` after the programmer began to wait for it,
// timed on a manual clock the contact runs on. Its first byte goes on the line once the
// programmer has the codeplug's echo; when that byte is in, the clock moves on by `lateBy`,
// and the other bytes go on the line at the programmer's next look at the clock, so that it
// has seen how late they are before they can be there.
class TLateConfirmation final : public TClock, public TTransferObserver {
public:
    TLateConfirmation(int master, TClock::duration lateBy) : master_(master), lateBy_(lateBy) {}

    time_point now() const override {
        if (restDue_) {
            restDue_ = false;
            send(codeplugSize - 1);
        }
        // Should the note this pager waits for never come, the contact's waits (polls of the
        // line for what is left on this clock) must still end, and the case fail on its
        // status, rather than go on for ever on a clock that never moves.
        ++looks_;
        if (!begun_ && std::chrono::steady_clock::now() - started_ > std::chrono::seconds(5)) {
            clock_.advance(std::chrono::minutes(1));
        }
        return clock_.now();
    }
    void sleepUntil(time_point deadline) override { clock_.sleepUntil(deadline); }
    std::tm localTime() const override { return clock_.localTime(); }
    int msToNextSecond() const override { return clock_.msToNextSecond(); }

    void note(std::string_view text) override {
        if (text.starts_with("codeplug sent and echoed")) {
            send(1);
            firstSent_ = true;
            begun_ = true;
        }
    }
    void bytesReceived(const uint8_t* /*bytes*/, std::size_t /*count*/) override {
        if (firstSent_) {
            firstSent_ = false;
            clock_.advance(lateBy_);
            restDue_ = true;
        }
    }

private:
    void send(std::size_t n) const {
        const Bytes bytes = pattern(41, n);
        EXPECT_EQ(::write(master_, bytes.data(), n), static_cast<ssize_t>(n));
    }

    int master_;
    TClock::duration lateBy_;
    const std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
    mutable TManualClock clock_;
    bool firstSent_ = false;
    mutable bool restDue_ = false;
    bool begun_ = false;
    mutable long looks_ = 0;

public:
    long looks() const { return looks_; }
};

struct LateCase {
    const char* label;
    TClock::duration lateBy;
    uint16_t status;
};

void PrintTo(const LateCase& c, std::ostream* out) {
    *out << c.label;
}

class THardContactConfirmation : public THardContactWire,
                                 public ::testing::WithParamInterface<LateCase> {};

} // namespace

TEST_P(THardContactConfirmation, IsWaitedForTenSeconds) {
    TLateConfirmation late(pty.master(), GetParam().lateBy);
    THardContact slow(execSource(), late);
    slow.attach(&late);
    TByteBuffer source(codeplugSize, 0);
    const Bytes sent = programmedCodeplug();
    std::copy(sent.begin(), sent.end(), source.data());
    EXPECT_EQ(transfer(slow, true, source,
                       {take(1), answer(identification(12, 0xC1)), take(7), take(256), take(256)}),
              GetParam().status);
    slow.detach(&late);
    EXPECT_LT(late.looks(), 1000) << "the contact polls the line, it does not spin on the clock";
    EXPECT_EQ(pager->taken.size(), 4u);
    EXPECT_EQ(pager->extra, Bytes{});
}

INSTANTIATE_TEST_SUITE_P(
    Late, THardContactConfirmation,
    ::testing::Values(LateCase{"ByNineAndAHalfSeconds", 9500ms, 0},
                      LateCase{"ByTenAndAHalfSeconds", 10500ms, transferStatus::confirmTimeout}),
    [](const ::testing::TestParamInfo<LateCase>& info) { return info.param.label; });
