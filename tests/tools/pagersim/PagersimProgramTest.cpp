// The pagersim program as scripts/run and the tests start it.
#include "platform/pc/ProcessTable.h"
#include "platform/pc/TSerialDevice.h"
#include "tools/pagersim/TPagerStore.h"
#include "tools/pagersim/TSerialNumber.h"
#include "tools/pagersim/TSimulatorProcess.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

// The programmer's end of the nest, as bare as the protocol: each transfer opens the line,
// sends its messages and takes back the echo and the answer of each, and closes the line.
class TNestLine {
public:
    // A failed read may leave this half filled: open() sets the serial number first, and the
    // codeplug stays all zero until the whole 512-byte answer to the exec image is in.
    struct Read {
        std::string serial; // from the identification
        TPagerStore::Codeplug codeplug{};
    };

    // The path is only noted here. The device is opened anew by open() at the start of each read
    // or write, so one TNestLine serves several transfers.
    explicit TNestLine(std::string path) : path_(std::move(path)) {}

    // Three steps follow the wake-up in open(): the 7-byte frame, of which only the echo comes
    // back, then the 256-byte exec image, answered by its echo and the 256-byte codeplug, 512
    // bytes together. The first step that falls short ends the read with false.
    bool read(Read& out) {
        std::vector<uint8_t> answer;
        if (!open(out.serial) || !exchange(frame(0x01), 7, answer) ||
            !exchange(exec(0x00), 512, answer)) {
            return false;
        }
        // The first 256 bytes are the echo of the exec image, so the codeplug starts at offset 256
        // and fills the array exactly.
        std::copy(answer.begin() + 256, answer.end(), out.codeplug.begin());
        device_.close();
        return true;
    }
    // The confirmation, or nothing.
    std::vector<uint8_t> write(const TPagerStore::Codeplug& codeplug) {
        std::string serial;
        std::vector<uint8_t> answer;
        // The counts differ from a read: here the exec image is only echoed (256), and the
        // codeplug sent after it brings back its echo and the confirmation (256 + 256 = 512). A
        // pager that does not confirm leaves the last exchange short, which gives an empty result
        // after its deadline.
        if (!open(serial) || !exchange(frame(0x02), 7, answer) ||
            !exchange(exec(0x01), 256, answer) ||
            !exchange(std::vector<uint8_t>(codeplug.begin(), codeplug.end()), 512, answer)) {
            return {};
        }
        device_.close();
        return std::vector<uint8_t>(answer.begin() + 256, answer.end());
    }

private:
    // Read (0x01) and write (0x02) frames differ in the first byte alone.
    static std::vector<uint8_t> frame(uint8_t command) {
        return {command, 0x00, 0x01, 0x00, 0x01, 0x00, 0xA1};
    }
    // Byte 5 carries the direction, 0x00 after a read frame and 0x01 after a write frame; the two
    // must agree for the pager to go on. The other 255 bytes are filler.
    static std::vector<uint8_t> exec(uint8_t direction) {
        std::vector<uint8_t> image(256, 0x11);
        image[5] = direction;
        return image;
    }
    // Opens the line and wakes the pager up: the serial number it answers with.
    bool open(std::string& serial) {
        if (device_.open(path_) != pc::TSerialDevice::OpenResult::ok) {
            return false;
        }
        device_.flush();
        std::vector<uint8_t> answer;
        // One echoed byte and 25 bytes of identification make the 26.
        if (!exchange({0x00}, 26, answer)) {
            return false;
        }
        // Offset 5 skips the echo and the four bytes ahead of the serial number, which is ten
        // characters wide.
        serial.assign(answer.begin() + 5, answer.begin() + 15);
        return true;
    }
    // Sends `bytes` and takes `count` bytes back.
    bool exchange(const std::vector<uint8_t>& bytes, std::size_t count,
                  std::vector<uint8_t>& answer) {
        answer.clear();
        std::size_t sent = 0;
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (answer.size() < count && std::chrono::steady_clock::now() < deadline) {
            if (sent < bytes.size()) {
                sent += device_.writeSome(bytes.data() + sent, bytes.size() - sent);
            }
            // Readiness to write is asked for only while something is unsent. The 50 ms limit
            // brings the loop back to check its deadline even on a silent line.
            device_.wait(true, sent < bytes.size(), 50ms);
            uint8_t got[1024];
            // Never asks for more than is still expected, so `answer` cannot grow past `count`. A
            // read of nothing appends nothing and the loop goes on.
            const std::size_t n =
                device_.readSome(got, std::min(sizeof got, count - answer.size()));
            answer.insert(answer.end(), got, got + n);
        }
        return answer.size() == count;
    }

    std::string path_;
    pc::TSerialDevice device_;
};

// Works on its own copy, so the caller's codeplug keeps its serial number.
TPagerStore::Codeplug withSerial(TPagerStore::Codeplug codeplug, std::string_view serial) {
    TSerialNumber::put(codeplug, serial);
    return codeplug;
}

// Gives each test its own directory for the link and the store, so that no test sees what another
// one left behind.
class PagersimProgram : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = testing::TempDir() + "pagersim-program-XXXXXX";
        // mkdtemp writes the name it made over the X's, which is why the pattern is a mutable
        // string and becomes the directory afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        link = (dir / "COM1").string();
        store = (dir / "simulated-pager.cpg").string();
    }
    void TearDown() override {
        // The simulator goes first, as it works with the link and the store in the directory
        // removed next.
        sim.stop();
        // With an error code, remove_all reports a failure here instead of throwing out of the
        // teardown.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // A file that cannot be opened reads as an empty string, so comparing with the expected text
    // fails the test in that case too.
    static std::string contents(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Reads the store from disk each time, so it shows what the simulator has written by then.
    // EXPECT is used because ASSERT cannot return from a function with a result.
    TPagerStore::Codeplug stored() const {
        TPagerStore::Codeplug codeplug{};
        std::string error;
        EXPECT_EQ(TPagerStore(store).load(codeplug, error), TPagerStore::LoadResult::loaded)
            << error;
        return codeplug;
    }

    fs::path dir;
    std::string link, store;
    TSimulatorProcess sim;
};

} // namespace

TEST_F(PagersimProgram, StartsAsTheRunScriptStartsItAndTidiesUpAtTheEnd) {
    ASSERT_TRUE(sim.start(PAGERSIM_PATH, {"--link", link, "--store", store}, 20s)) << sim.error();
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::read_symlink(link).string(), sim.devicePath());
    // A missing store starts as a programmed pager, written out at once.
    TPagerStore::Codeplug codeplug{};
    std::string error;
    ASSERT_EQ(TPagerStore(store).load(codeplug, error), TPagerStore::LoadResult::loaded) << error;
    EXPECT_EQ(codeplug, TPagerStore::defaultCodeplug());
    EXPECT_EQ(sim.stop(), 0);
    // symlink_status looks at the link itself. Following it would report "not there" for a link
    // left behind whose device is gone.
    EXPECT_FALSE(fs::exists(fs::symlink_status(link)));
}

TEST_F(PagersimProgram, RefusesAStoreThatIsNoArchiveAndLeavesItAlone) {
    {
        // The inner block closes the stream, so the text is on disk before the simulator starts.
        std::ofstream out(store);
        out << "my notes\n";
    }
    EXPECT_FALSE(sim.start(PAGERSIM_PATH, {"--link", link, "--store", store}, 20s));
    EXPECT_NE(sim.error().find("not a codeplug archive"), std::string::npos) << sim.error();
    EXPECT_EQ(contents(store), "my notes\n");
}

TEST_F(PagersimProgram, ReplacesNoFileThatIsNotALink) {
    {
        std::ofstream out(link);
        out << "keep me\n";
    }
    EXPECT_FALSE(sim.start(PAGERSIM_PATH, {"--link", link}, 20s));
    EXPECT_EQ(contents(link), "keep me\n");
}

TEST_F(PagersimProgram, AStaleLinkIsReplaced) {
    // A symbolic link may name a path that does not exist, which is how a link looks once its
    // device has gone.
    fs::create_symlink("/dev/pts/none", link);
    ASSERT_TRUE(sim.start(PAGERSIM_PATH, {"--link", link}, 20s)) << sim.error();
    EXPECT_EQ(fs::read_symlink(link).string(), sim.devicePath());
}

// A pager holds no port open: once the simulator has made its line, nobody but the
// programmer has the device, which it may open and close again and again.
TEST_F(PagersimProgram, HoldsNoPortOpenAndAnswersEachNewOpenOfTheLine) {
    ASSERT_TRUE(sim.start(PAGERSIM_PATH, {"--fast", "--link", link}, 20s)) << sim.error();
    struct stat line {};
    // The holder is looked up by the device's stat data, taken from the device path and not from
    // the link.
    ASSERT_EQ(::stat(sim.devicePath().c_str(), &line), 0);
    EXPECT_EQ(pc::ProcessTable::otherHolderOf(line), 0);
    for (int session = 0; session < 3; ++session) {
        SCOPED_TRACE(session);
        // A new device object in each pass makes three separate opens of the same link.
        pc::TSerialDevice device;
        ASSERT_EQ(device.open(link), pc::TSerialDevice::OpenResult::ok);
        device.flush();
        const uint8_t marker = 0x5A; // echoed; neither a wake-up byte nor in any answer
        ASSERT_EQ(device.writeSome(&marker, 1), 1u);
        bool echoed = false;
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        // The echo need not be in the first read, so this polls until the marker turns up or ten
        // seconds have passed.
        while (!echoed && std::chrono::steady_clock::now() < deadline) {
            device.wait(true, false, 100ms);
            uint8_t got[64];
            const std::size_t n = device.readSome(got, sizeof got);
            echoed = std::find(got, got + n, marker) != got + n;
        }
        EXPECT_TRUE(echoed);
    }
    EXPECT_EQ(sim.stop(), 0);
}

// --serial replaces the stored serial number at start, and nothing else of the codeplug.
TEST_F(PagersimProgram, TheSerialNumberGivenIsTheOneThePagerAnswersWithAndTheStoreKeeps) {
    TPagerStore::Codeplug own = withSerial(TPagerStore::defaultCodeplug(), "5555555555");
    // A byte unlike the default codeplug's shows that --serial starts from the stored codeplug and
    // not from a new default one.
    own[7] = 0x5A;
    ASSERT_TRUE(TPagerStore(store).save(own));
    ASSERT_TRUE(sim.start(PAGERSIM_PATH,
                          {"--fast", "--link", link, "--store", store, "--serial", "77"}, 20s))
        << sim.error();
    // Checked before any transfer: the new number is already in the store once start() returns,
    // padded from "77" to ten digits.
    EXPECT_EQ(stored(), withSerial(own, "0000000077"));
    TNestLine line(link);
    TNestLine::Read read;
    ASSERT_TRUE(line.read(read));
    EXPECT_EQ(read.serial, "0000000077");
    EXPECT_EQ(read.codeplug, withSerial(own, "0000000077"));
}

// Read, write, read-back: one pager. The next transfer meets a new one from the box.
TEST_F(PagersimProgram, WithFreshPagersEachPagerProgrammedAndReadBackMakesWayForANewOne) {
    ASSERT_TRUE(sim.start(
        PAGERSIM_PATH,
        {"--fast", "--link", link, "--store", store, "--fresh-pagers", "--serial", "0000000041"},
        20s))
        << sim.error();
    TNestLine line(link);
    // Each pass is one pager's life. The read that opens the second pass sends the wake-up byte
    // after a completed read-back, and so meets 0000000042 instead of 0000000041; the first number
    // comes from --serial.
    for (const std::string serial : {"0000000041", "0000000042", "0000000043"}) {
        SCOPED_TRACE(serial);
        const TPagerStore::Codeplug fresh = withSerial(TPagerStore::defaultCodeplug(), serial);
        TNestLine::Read read;
        ASSERT_TRUE(line.read(read));
        EXPECT_EQ(read.serial, serial);
        EXPECT_EQ(read.codeplug, fresh);
        // The new pager is stored as soon as it is met, before anything is programmed into it.
        EXPECT_EQ(stored(), fresh);

        TPagerStore::Codeplug programmed = fresh;
        programmed[10] = 0x77;
        EXPECT_EQ(line.write(programmed),
                  std::vector<uint8_t>(programmed.begin(), programmed.end()));
        ASSERT_TRUE(line.read(read));
        EXPECT_EQ(read.serial, serial);
        EXPECT_EQ(read.codeplug, programmed);
        EXPECT_EQ(stored(), programmed);
    }
    EXPECT_FALSE(
        sim.waitForLine("pagersim: a new pager in the nest: serial 0000000043", 5s).empty());
}

TEST_F(PagersimProgram, FreshPagersNeedASerialNumberToCountFrom) {
    // Ten characters as the field wants them, but no digits, so there is nothing to count up from.
    ASSERT_TRUE(TPagerStore(store).save(withSerial(TPagerStore::defaultCodeplug(), "UNKNOWN   ")));
    EXPECT_FALSE(sim.start(PAGERSIM_PATH,
                           {"--fast", "--link", link, "--store", store, "--fresh-pagers"}, 20s));
    EXPECT_NE(sim.error().find("no number to count new pagers from"), std::string::npos)
        << sim.error();
    // The same simulator object is started again after the refusal, on the same store; now
    // --serial supplies the number, "100" padded to ten digits.
    ASSERT_TRUE(sim.start(
        PAGERSIM_PATH,
        {"--fast", "--link", link, "--store", store, "--fresh-pagers", "--serial", "100"}, 20s))
        << sim.error();
    EXPECT_EQ(TSerialNumber::of(stored()), "0000000100");
}
