// The pagersim program as scripts/run and the tests start it.
#include "platform/pc/ProcessTable.h"
#include "platform/pc/TSerialDevice.h"
#include "tools/pagersim/TPagerStore.h"
#include "tools/pagersim/TSimulatorProcess.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/stat.h>

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

// Runs the real pagersim program with a temporary directory for each test, which holds both the
// link used as COM1 and the store.
class PagersimProgram : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = testing::TempDir() + "pagersim-program-XXXXXX";
        // mkdtemp replaces the XXXXXX in place, so the pattern must be a writable string, and dir
        // is taken from it afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        link = (dir / "COM1").string();
        store = (dir / "simulated-pager.cpg").string();
    }
    void TearDown() override {
        // The program has to be down before its directory goes, since the link and the store lie
        // in it. The error_code overload below keeps a failed removal from throwing.
        sim.stop();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    static std::string contents(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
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
    // symlink_status looks at the link itself. A plain exists(link) follows it and would also be
    // false for a link left dangling, so a leftover would go unnoticed.
    EXPECT_FALSE(fs::exists(fs::symlink_status(link)));
}

TEST_F(PagersimProgram, RefusesAStoreThatIsNoArchiveAndLeavesItAlone) {
    {
        // The inner block closes the stream, so the text is in the file before the program starts.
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
    // A link whose target does not exist is still a link, so it may be replaced, unlike the
    // ordinary file in the test before.
    fs::create_symlink("/dev/pts/none", link);
    ASSERT_TRUE(sim.start(PAGERSIM_PATH, {"--link", link}, 20s)) << sim.error();
    EXPECT_EQ(fs::read_symlink(link).string(), sim.devicePath());
}

// A pager holds no port open: once the simulator has made its line, nobody but the
// programmer has the device, which it may open and close again and again.
TEST_F(PagersimProgram, HoldsNoPortOpenAndAnswersEachNewOpenOfTheLine) {
    ASSERT_TRUE(sim.start(PAGERSIM_PATH, {"--fast", "--link", link}, 20s)) << sim.error();
    struct stat line {};
    ASSERT_EQ(::stat(sim.devicePath().c_str(), &line), 0);
    // st_rdev identifies the terminal device itself, and 0 means that no other process was found
    // holding it.
    EXPECT_EQ(pc::ProcessTable::otherHolderOf(line.st_rdev), 0);
    for (int session = 0; session < 3; ++session) {
        SCOPED_TRACE(session);
        pc::TSerialDevice device;
        ASSERT_EQ(device.open(link), pc::TSerialDevice::OpenResult::ok);
        device.flush();
        const uint8_t marker = 0x5A; // echoed; neither a wake-up byte nor in any answer
        ASSERT_EQ(device.writeSome(&marker, 1), 1u);
        bool echoed = false;
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        // The echo may come late or among other bytes, so the loop waits up to 100 ms at a time
        // and searches each piece for the marker. The deadline ends it if the marker does not
        // come.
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
