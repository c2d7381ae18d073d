// THardContact against the pager simulator, started as a separate program on a
// pseudo-terminal, in its fast mode unless a test needs the line's pace.
#include "programmer/pager/service/THardContact.h"

#include "programmer/pager/service/TMaskTable.h"
#include "programmer/port/TransferStatus.h"
#include "tools/pagersim/TPagerStore.h"
#include "tools/pagersim/TSimulatorProcess.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

constexpr uint16_t codeplugSize = 256;

// Byte i is i * 7 + seed, cut to eight bits. As 7 is odd, the 256 values are all different, so a
// lost, shifted or swapped byte shows up. With seed 3 the image starts 3, 10, 17; byte 36 is 255
// and byte 37 wraps to 6.
TByteBuffer patternImage(uint8_t seed) {
    TByteBuffer image(codeplugSize, 0);
    for (uint16_t i = 0; i < codeplugSize; ++i) {
        image[i] = static_cast<uint8_t>(i * 7 + seed);
    }
    return image;
}

// Each test has its own folder, simulator and THardContact. The link plays COM2, the store file
// holds the pager's codeplug, and the dump file receives the EXEC image that the simulator was
// sent, so both directions can be checked from outside the protocol.
class THardContactSim : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = testing::TempDir() + "pagersim-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        link = (dir / "COM2").string();
        store = (dir / "pager.cpg").string();
        dump = (dir / "exec.bin").string();
        exec[5] = 0xEE; // the placeholder the protocol overwrites
    }
    void TearDown() override {
        sim.stop();
        ::unsetenv("VORPAGER_COM2");
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // The options in `extra` come after the common ones. The variable that leads COM2 to the link
    // is set once the simulator has started, and has to be there before transfer() opens the port.
    void startSim(std::vector<std::string> extra, bool fast = true) {
        std::vector<std::string> args = {"--link", link, "--store", store, "--exec-dump", dump};
        if (fast) {
            args.emplace_back("--fast");
        }
        args.insert(args.end(), extra.begin(), extra.end());
        ASSERT_TRUE(sim.start(PAGERSIM_PATH, args, 20s)) << sim.error();
        ::setenv("VORPAGER_COM2", link.c_str(), 1);
    }
    // The tests call this before startSim, so that the simulator finds the codeplug in its store
    // when it starts.
    void presetStore(const TByteBuffer& image) {
        TPagerStore::Codeplug codeplug{};
        std::copy_n(image.data(), codeplugSize, codeplug.begin());
        ASSERT_TRUE(TPagerStore(store).save(codeplug));
    }
    // Reads the store file rather than the line, so what was programmed can be checked without a
    // second transfer.
    TByteBuffer storedCodeplug() const {
        TPagerStore::Codeplug codeplug{};
        std::string error;
        EXPECT_EQ(TPagerStore(store).load(codeplug, error), TPagerStore::LoadResult::loaded)
            << error;
        TByteBuffer image(codeplugSize, 0);
        std::copy(codeplug.begin(), codeplug.end(), image.data());
        return image;
    }
    // A missing dump gives an empty vector, which is why the size has to be checked before any
    // byte is looked at.
    std::vector<uint8_t> dumpedExec() const {
        std::ifstream in(dump, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    }

    // One transfer as the pager service runs it: open, transfer, close until not busy.
    uint16_t transfer(bool programming, TByteBuffer& codeplug) {
        // When the port does not open, its status is the result and there is nothing to close.
        const uint16_t opened = contact.open("COM2", 3);
        if (opened != 0) {
            return opened;
        }
        const uint16_t status = programming ? contact.write(codeplug, codeplugSize)
                                            : contact.read(codeplug, codeplugSize);
        // The port is closed after a failed transfer as well, since the next one opens it again.
        // close() is repeated while it answers busy, and the caller gets the status of the
        // transfer, not that of the close.
        while (contact.close() == transferStatus::busy) {
        }
        return status;
    }
    uint16_t readPager(TByteBuffer& codeplug) { return transfer(false, codeplug); }
    uint16_t programPager(TByteBuffer& codeplug) { return transfer(true, codeplug); }

    fs::path dir;
    std::string link, store, dump;
    TSimulatorProcess sim;
    // Has to stand before `contact`: members are initialised in the order of their declaration,
    // and `contact` is built from this image.
    TByteBuffer exec = patternImage(3);
    THardContact contact{exec};
};

bool equal(const TByteBuffer& a, const TByteBuffer& b) {
    // The sizes are compared first, because std::equal would otherwise read past the end of a
    // shorter `b`.
    return a.size() == b.size() && std::equal(a.data(), a.data() + a.size(), b.data());
}

} // namespace

TEST_F(THardContactSim, AReadReturnsThePagersCodeplug) {
    TByteBuffer programmed = patternImage(11);
    // The images that the tests give the pager as programmed carry a comma in byte 0, in place of
    // the pattern's own value.
    programmed[0] = ',';
    presetStore(programmed);
    startSim({"--software", "11"});
    TByteBuffer codeplug(codeplugSize, 0);
    ASSERT_EQ(readPager(codeplug), 0);
    EXPECT_TRUE(equal(codeplug, programmed));
    // The version is static and outlives the contact that read it. This test uses 11 and the bad
    // identification test 9, so a value left over from one cannot satisfy the other.
    EXPECT_EQ(THardContact::softwareVersion(), 11);
}

TEST_F(THardContactSim, TheExecImageGoesOutWithItsDirectionInByte5) {
    startSim({});
    // Both directions run on the same contact, so byte 5 has to be set anew for each transfer:
    // 0x00 for the read, then 0x01 for the write.
    for (const bool programming : {false, true}) {
        TByteBuffer codeplug(codeplugSize, 0);
        if (programming) {
            codeplug[0] = ',';
        }
        ASSERT_EQ(transfer(programming, codeplug), 0) << programming;
        const std::vector<uint8_t> received = dumpedExec();
        // 256 bytes after the second pass too shows that the dump holds the latest image only, not
        // both in a row.
        ASSERT_EQ(received.size(), codeplugSize);
        EXPECT_EQ(received[5], programming ? 0x01 : 0x00);
        for (uint16_t i = 0; i < codeplugSize; ++i) {
            if (i != 5) {
                ASSERT_EQ(received[i], exec[i]) << "byte " << i; // the rest unchanged
            }
        }
    }
}

TEST_F(THardContactSim, AWriteStoresTheImageInThePager) {
    startSim({});
    TByteBuffer image = patternImage(42);
    image[0] = ',';
    ASSERT_EQ(programPager(image), 0);
    EXPECT_TRUE(equal(storedCodeplug(), image));
    // And the pager gives it back.
    TByteBuffer readBack(codeplugSize, 0);
    ASSERT_EQ(readPager(readBack), 0);
    EXPECT_TRUE(equal(readBack, image));
}

TEST_F(THardContactSim, ProgrammingKeepsThePagersMaskedBits) {
    startSim({});
    // No store was preset, so this relies on the simulator having written its own codeplug by the
    // time it has started.
    const TByteBuffer pagerOwn = storedCodeplug();
    TByteBuffer desktop(codeplugSize, 0x5A);
    TByteBuffer image(codeplugSize, 0);
    ASSERT_EQ(readPager(image), 0);
    const TMaskTable mask;
    // Changes the first argument: the masked bits of `image` are taken from the desktop, and the
    // others stay as just read from the pager. Programming without the read before it would send
    // zeros in their place.
    mask.applyMask(image, desktop);
    ASSERT_EQ(programPager(image), 0);
    const TByteBuffer programmed = storedCodeplug();
    EXPECT_EQ(mask.verifyMask(programmed, desktop), 0);
    // The desktop's byte 0 is 0x5A, so the comma shows that this byte was kept from the pager.
    EXPECT_EQ(programmed[0], ',');
    for (uint16_t i = 92; i <= 101; ++i) {
        EXPECT_EQ(programmed[i], pagerOwn[i]) << "serial number byte " << i;
    }
}

TEST_F(THardContactSim, AnUnprogrammedPagerGives13AndItsBytes) {
    TByteBuffer programmed = patternImage(9);
    programmed[0] = ',';
    presetStore(programmed);
    startSim({"--unprogrammed"});
    TByteBuffer codeplug(codeplugSize, 0);
    // The status is not 0, yet the buffer is filled: byte 0 arrives as 0xFF instead of the stored
    // comma, and the other 255 bytes are the pager's own.
    EXPECT_EQ(readPager(codeplug), transferStatus::unprogrammed);
    EXPECT_EQ(codeplug[0], 0xFF);
    for (uint16_t i = 1; i < codeplugSize; ++i) {
        ASSERT_EQ(codeplug[i], programmed[i]) << i;
    }
}

TEST_F(THardContactSim, TheVersionIsKnownEvenAfterABadIdentification) {
    startSim({"--bad-identification", "--software", "9"});
    TByteBuffer codeplug(codeplugSize, 0);
    // The transfer fails on the identification, but the version sent by the pager must have been
    // taken over before that.
    EXPECT_EQ(readPager(codeplug), transferStatus::invalidAcknowledge);
    EXPECT_EQ(THardContact::softwareVersion(), 9);
}

TEST_F(THardContactSim, ThePasswordServesOneTransferOnly) {
    startSim({"--password", "SECRET"});
    contact.setPassword("SECRET");
    TByteBuffer codeplug(codeplugSize, 0);
    ASSERT_EQ(readPager(codeplug), 0);
    // 8 is the reply to an accepted password; after a refusal the same value counts the retries
    // left.
    EXPECT_EQ(contact.lastReply(), 8);
    // The first transfer has used up the password, so the second one has none to send.
    EXPECT_EQ(readPager(codeplug), transferStatus::noPassword);
}

TEST_F(THardContactSim, EachWrongPasswordCostsARetry) {
    startSim({"--password", "SECRET", "--retries", "3"});
    TByteBuffer codeplug(codeplugSize, 0);
    // From a budget of 3 the wrong entries leave 2, 1 and 0, and a further one stays at 0 instead
    // of wrapping below it.
    for (uint16_t left : {2, 1, 0, 0}) {
        // Set again in each round, because a transfer forgets the password however it ends.
        contact.setPassword("WRONG");
        ASSERT_EQ(readPager(codeplug), transferStatus::passwordRefused);
        EXPECT_EQ(contact.lastReply(), left);
    }
    contact.setPassword("SECRET"); // too late: the budget is spent
    EXPECT_EQ(readPager(codeplug), transferStatus::passwordRefused);
    EXPECT_EQ(contact.lastReply(), 0);
}

TEST_F(THardContactSim, AHangUpInTheMiddleEndsTheTransferWithAnError) {
    startSim({"--hang-up"});
    TByteBuffer codeplug(codeplugSize, 0);
    EXPECT_EQ(readPager(codeplug), transferStatus::noEcho);
    // The simulator puts up a new line behind the same link and serves it: the next
    // transfer gets as far as the EXEC image again.
    ASSERT_FALSE(sim.waitForLine("line hung up", 10s).empty());
    ASSERT_FALSE(sim.waitForLine("pagersim: device", 10s).empty());
    EXPECT_EQ(readPager(codeplug), transferStatus::noEcho);
    // A line without any echo gives noEcho as well, so only the simulator's own message proves
    // that the second transfer got as far as the EXEC image.
    EXPECT_FALSE(sim.waitForLine("hang-up in the middle", 10s).empty());
}

TEST_F(THardContactSim, OnTheLinesPaceTheFrameEchoIsWaitedForInFull) {
    // Paced, the 7-byte echo takes 7.3 ms: a fixed 7 ms pause would leave part of it to be
    // read as codeplug, shifting it.
    TByteBuffer programmed = patternImage(5);
    programmed[0] = ',';
    presetStore(programmed);
    // `false` leaves out --fast. At ten bits a byte and 9600 baud, 7 bytes take 70 / 9600 s, about
    // 7.3 ms.
    startSim({}, false);
    TByteBuffer codeplug(codeplugSize, 0);
    ASSERT_EQ(readPager(codeplug), 0);
    EXPECT_TRUE(equal(codeplug, programmed));
}

namespace {

// One fault and the outcome it must give. The label becomes part of the test's name, so it has to
// be unique and made of letters and digits only.
struct FaultCase {
    const char* label;
    std::vector<std::string> args;
    bool programming;
    const char* password; // nullptr: none set
    uint16_t status;
    int lastReply; // -1: not looked at
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FaultCase. Without it a failure would print the struct as raw bytes.
void PrintTo(const FaultCase& fault, std::ostream* out) {
    *out << fault.label;
}

class THardContactFault : public THardContactSim,
                          public ::testing::WithParamInterface<FaultCase> {};

} // namespace

TEST_P(THardContactFault, GivesItsStatus) {
    const FaultCase& fault = GetParam();
    startSim(fault.args);
    if (fault.password != nullptr) {
        contact.setPassword(fault.password);
    }
    TByteBuffer codeplug(codeplugSize, 0);
    // Matters only to the cases that program, where this buffer is what the pager receives; a read
    // overwrites it or fails.
    codeplug[0] = ',';
    EXPECT_EQ(transfer(fault.programming, codeplug), fault.status);
    if (fault.lastReply >= 0) {
        EXPECT_EQ(contact.lastReply(), fault.lastReply);
    }
}

// The statuses are written as numbers, so a changed constant fails here. A late identification
// counts as none (6), while a wrong one gives 8; a late and a missing confirmation both give 11.
// WrongPassword sets no budget and still expects 2 retries left, so it depends on the simulator's
// default. With a budget of 0 even the right password is refused, and a pager without a password
// accepts one that is sent.
INSTANTIATE_TEST_SUITE_P(
    Faults, THardContactFault,
    ::testing::Values(
        FaultCase{"DeadLine", {"--dead-line"}, false, nullptr, 7, -1},
        FaultCase{"EmptyNest", {"--empty-nest"}, false, nullptr, 6, -1},
        FaultCase{"BadIdentification", {"--bad-identification"}, false, nullptr, 8, -1},
        FaultCase{"SlowIdentification", {"--slow-identification"}, false, nullptr, 6, -1},
        FaultCase{"SlowCodeplug", {"--slow-codeplug"}, false, nullptr, 10, -1},
        FaultCase{"SlowConfirmation", {"--slow-confirmation"}, true, nullptr, 11, -1},
        FaultCase{"NoConfirmation", {"--no-confirmation"}, true, nullptr, 11, -1},
        FaultCase{"NoPasswordGiven", {"--password", "SECRET"}, false, nullptr, 12, -1},
        FaultCase{"WrongPassword", {"--password", "SECRET"}, false, "SECRE", 9, 2},
        FaultCase{"RightPassword", {"--password", "SECRET"}, false, "SECRET", 0, 8},
        FaultCase{"RightPasswordWrite", {"--password", "A1 B2"}, true, "A1 B2", 0, 8},
        FaultCase{"PasswordWithoutPager", {}, false, "SECRET", 0, 8},
        FaultCase{
            "SpentBudget", {"--password", "SECRET", "--retries", "0"}, false, "SECRET", 9, 0}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return info.param.label; });
