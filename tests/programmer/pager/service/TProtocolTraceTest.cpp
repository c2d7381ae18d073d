// The protocol trace on its own: how bursts are cut, the password kept out, and a file that
// only its owner may read and that no planted link can steer.
#include "programmer/pager/service/TProtocolTrace.h"
#include "tests/support/TTempDir.h"

#include "platform/clock/TManualClock.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

class TProtocolTraceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir.empty()) << "no temporary folder";
        file = dir / "trace.txt";
    }
    // The lines after the header, without their times.
    std::vector<std::string> lines() const {
        std::ifstream in(file);
        std::vector<std::string> out;
        std::string line;
        std::getline(in, line); // the header
        while (std::getline(in, line)) {
            // The time takes the first 11 characters of a line. A line no longer than that is kept
            // whole, so something unexpected shows in the comparison instead of vanishing.
            out.push_back(line.size() > 11 ? line.substr(11) : line);
        }
        return out;
    }

    TTempDir temp_{"vp-trace"};
    // Depends on `temp_`, which therefore has to be declared first.
    const fs::path dir = temp_.path();
    fs::path file;
    // Time moves only when a test advances it, so the pauses between bursts are exact and need no
    // real waiting.
    TManualClock clock;
};

} // namespace

TEST_F(TProtocolTraceTest, BurstsAreCutByPausesTurnsAndEvents) {
    std::string error;
    auto trace = TProtocolTrace::open(file, error, clock);
    ASSERT_NE(trace, nullptr) << error;
    const uint8_t wake[] = {0x00};
    const uint8_t answer[] = {0x00, 0x01, 0x0C, 0x43};
    trace->portOpened("COM1", "/dev/ttyS0");
    trace->lineSpeed(2400);
    trace->bytesSent(wake, 1);
    trace->lineSpeed(9600);
    clock.advance(4ms);
    trace->bytesReceived(answer, 2);
    // The 5 ms gap leaves the two received pairs in one burst of 4 bytes; the 50 ms gap below
    // starts another. The sent byte ends up on its own line without any pause, because the speed
    // change follows it.
    clock.advance(5ms); // within one burst
    trace->bytesReceived(answer + 2, 2);
    clock.advance(50ms); // a pause: a new burst
    trace->bytesReceived(answer, 1);
    trace->transferEnds(7);
    trace->portClosed();
    // Destroying the trace before the file is read makes sure that its last lines have been
    // written out and the file is closed.
    trace.reset();
    EXPECT_EQ(lines(), (std::vector<std::string>{
                           "open COM1 on /dev/ttyS0",
                           "speed 2400",
                           ">   1  00",
                           "speed 9600",
                           "<   4  00 01 0C 43",
                           "<   1  00",
                           "status 7: no line-echo: an echo is missing or short",
                           "close",
                       }));
    std::ifstream in(file);
    std::string header;
    std::getline(in, header);
    EXPECT_EQ(header.rfind("# VORPAGER protocol trace", 0), 0u) << header;
}

TEST_F(TProtocolTraceTest, ThePasswordAndItsEchoAreStars) {
    std::string error;
    auto trace = TProtocolTrace::open(file, error, clock);
    ASSERT_NE(trace, nullptr) << error;
    const uint8_t encoded[] = {'Q', 'W', 'E', 'R', 'T', 'Z', 'U', 'I', 'O', 'P'};
    const uint8_t reply[] = {0xC1};
    trace->secret(true);
    trace->bytesSent(encoded, 10);
    trace->bytesReceived(encoded, 10);
    // The stars follow the state at the moment the bytes arrive, not their content: this reply is
    // hidden with the 10 echoed bytes, giving 11. The same byte after secret(false) shows as C1,
    // on a line of its own although no time has passed.
    trace->bytesReceived(reply, 1); // arrives with the echo: kept out as well
    trace->secret(false);
    trace->bytesReceived(reply, 1);
    trace.reset();
    const std::string stars = " ** ** ** ** ** ** ** ** ** **";
    EXPECT_EQ(lines(), (std::vector<std::string>{
                           "password: 10 bytes and their echo follow, written as **",
                           ">  10 " + stars,
                           "<  11 " + stars + " **",
                           "<   1  C1",
                       }));
}

TEST_F(TProtocolTraceTest, AnEchoCutShortStaysSecretUntilThePortCloses) {
    std::string error;
    auto trace = TProtocolTrace::open(file, error, clock);
    ASSERT_NE(trace, nullptr) << error;
    const uint8_t late[] = {'Z', 'U'};
    trace->secret(true);
    // The end of the transfer does not lift the secrecy, as the rest of the echo may still come
    // in. Closing the port does: the same two bytes are stars before it and 5A 55 after it.
    trace->transferEnds(7);
    trace->bytesReceived(late, 2);
    trace->portClosed();
    trace->bytesReceived(late, 2);
    trace.reset();
    const auto seen = lines();
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[2], "<   2  ** **");
    EXPECT_EQ(seen[4], "<   2  5A 55");
}

TEST_F(TProtocolTraceTest, TheFileIsPrivateAndAppendedTo) {
    // With a umask of 0 nothing is masked out, so the mode 0600 found below must come from the
    // trace itself and not from the settings of whoever runs the test.
    const mode_t previous = ::umask(0);
    for (int run = 0; run < 2; ++run) {
        std::string error;
        auto trace = TProtocolTrace::open(file, error, clock);
        ASSERT_NE(trace, nullptr) << error;
        trace->note("run " + std::to_string(run));
    }
    ::umask(previous);
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    const auto seen = lines();
    // lines() drops only the first header. The second open adds a line of its own between the two
    // notes, which makes three.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], "run 0");
    EXPECT_EQ(seen[2], "run 1");

    // One that others could read is made private before anything goes in.
    ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
    std::string error;
    // The returned trace is destroyed at once; opening alone must already have narrowed the mode
    // from 0644 to 0600.
    ASSERT_NE(TProtocolTrace::open(file, error, clock), nullptr) << error;
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// In a folder everyone may write to (/tmp), another user's link or file never gets the
// trace, which holds serial numbers.
TEST_F(TProtocolTraceTest, RefusesWhatAnotherUserPlanted) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to plant files of another user";
    }
    // The sticky, world-writable mode makes this a folder like /tmp, where other users can place
    // entries.
    ASSERT_EQ(::chmod(dir.c_str(), 01777), 0);
    const fs::path target = dir / "victim";
    std::ofstream(target) << "the user's own file\n";
    const fs::path link = dir / "planted-link";
    fs::create_symlink(target, link);
    ASSERT_EQ(::lchown(link.c_str(), 65534, 65534), 0);
    // A link to the user's folder, in the middle of the path.
    const fs::path mine = dir / "mine";
    fs::create_directory(mine);
    const fs::path folderLink = dir / "planted-folder";
    fs::create_symlink(mine, folderLink);
    ASSERT_EQ(::lchown(folderLink.c_str(), 65534, 65534), 0);
    const fs::path foreign = dir / "planted-file";
    std::ofstream(foreign) << "";
    // The file belongs to another user but its mode lets anyone write, so permissions alone would
    // not stop the trace. The refusal has to rest on the owner.
    ASSERT_EQ(::chown(foreign.c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(foreign.c_str(), 0666), 0);

    struct Case {
        fs::path path;
        const char* error;
    };
    // The links are tried both as the last part of the path and in its middle. The directory is
    // the plain error case: it belongs to the user and fails with the system's own message.
    for (const Case& c : {Case{link, "a link that may not be followed"},
                          Case{folderLink / "trace.txt", "a link that may not be followed"},
                          Case{foreign, "owned by another user"}, Case{dir, "Is a directory"}}) {
        SCOPED_TRACE(c.path.string());
        std::string error;
        EXPECT_EQ(TProtocolTrace::open(c.path, error, clock), nullptr);
        EXPECT_EQ(error, c.error);
    }
    // A null result is not enough: the link's target must keep its text, the foreign file stay
    // empty and the linked folder gain no entry, so nothing was written before the refusal.
    std::ifstream in(target);
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "the user's own file");
    EXPECT_EQ(fs::file_size(foreign), 0u);
    EXPECT_TRUE(fs::is_empty(mine));
}
