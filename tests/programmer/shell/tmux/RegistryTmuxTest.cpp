// The real programmer in tmux against the pager simulator, with the registry of programmed
// pagers where a local run keeps it (registry.sqlite in the copy of the run directory, beside
// backups/): Shift-F4 on a bench where a new pager takes the nest after each one, and F4 of
// a codeplug whose Code A another pager holds.
#include "tests/platform/terminal/tmux/TTmuxSession.h"
#include "tests/programmer/registry/TOtherStation.h"
#include "tests/support/TSimulatedPager.h"
#include "tools/instruments/TRunCopy.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string statusKeys =
    " F1 Help  F3 Read  F4 Program  F5 Menu  F7 Save  F8 Load  F9 Setup  F10 Exit";

class RegistryTmuxTest : public testing::Test {
protected:
    void SetUp() override {
        if (!TTmuxSession::available()) {
            GTEST_SKIP() << "tmux is not installed";
        }
        ASSERT_TRUE(run.ok()) << "no copy of the run directory";
    }

    // The programmer with the simulator behind COM1, VORPAGER_REGISTRY unset.
    void start() {
        ASSERT_TRUE(session.start(run.command("", "tmux-256color", "",
                                              "VORPAGER_COM1=" + pager.link().string() +
                                                  " VORPAGER_STATION=TMUX-1 VORPAGER_REGISTRY=")))
            << "tmux new-session";
        ASSERT_TRUE(see("Copyright")) << session.lastScreen();
        key("Enter");
        ASSERT_TRUE(see(statusKeys)) << session.lastScreen();
    }
    bool see(const std::string& text) { return session.waitForText(text); }
    bool gone(const std::string& text) { return session.waitUntilGone(text); }
    void key(const std::string& name) { session.sendKeys({name}); }
    // File, New Codeplug: Code A 1, no inventory number.
    void newCodeplug() {
        key("F5");
        ASSERT_TRUE(see("File retrieval, archival")) << session.lastScreen();
        key("Down");
        ASSERT_TRUE(see("Create a default pager personality")) << session.lastScreen();
        key("Enter");
        ASSERT_TRUE(see("Time and Date Options")) << session.lastScreen();
    }
    fs::path registryFile() const { return run.path() / "registry.sqlite"; }

    TRunCopy run;
    TTmuxSession session;
    TSimulatedPager pager{run.path()};
};

} // namespace

// Three presses, three pagers (each programmed pager makes way for a new one with the next
// serial number): three rows of one run, each pager with numbers of its own.
TEST_F(RegistryTmuxTest, ShiftF4ThreeTimesLeavesThreeRecordsWithDistinctNumbers) {
    ASSERT_TRUE(pager.start({"--fresh-pagers", "--serial", "4711000001"})) << pager.error();
    start();
    newCodeplug();
    for (int n = 0; n < 3; ++n) {
        key("S-F4");
        ASSERT_TRUE(see("Codeplug Programmed Successfully!")) << session.lastScreen();
        key("Enter");
        ASSERT_TRUE(gone("Codeplug Programmed Successfully!")) << session.lastScreen();
    }
    key("F10");
    ASSERT_TRUE(see("Are you sure you wish to Quit?")) << session.lastScreen();
    key("Enter");
    ASSERT_TRUE(see("exit=0")) << session.lastScreen();

    ASSERT_TRUE(fs::exists(registryFile()));
    TOtherStation reader(registryFile());
    ASSERT_TRUE(reader.ok());
    const std::vector<TRegistryRecord> rows = reader.history();
    ASSERT_EQ(rows.size(), 3u);
    std::set<std::string> serials;
    std::set<uint32_t> codes;
    std::set<std::string> inventories;
    for (const TRegistryRecord& r : rows) {
        SCOPED_TRACE(r.serial);
        EXPECT_EQ(r.result, TRecordResult::programmed);
        EXPECT_EQ(r.station, "TMUX-1");
        EXPECT_EQ(r.program, "vorpager");
        EXPECT_EQ(r.runId, rows[0].runId);
        EXPECT_EQ(r.image.size(), 256u);
        serials.insert(r.serial);
        codes.insert(r.numbers.codeA);
        inventories.insert(r.numbers.inventory);
    }
    EXPECT_FALSE(rows[0].runId.empty());
    EXPECT_EQ(serials, (std::set<std::string>{"4711000001", "4711000002", "4711000003"}));
    EXPECT_EQ(codes, (std::set<uint32_t>{1, 2, 3}));
    EXPECT_EQ(inventories.size(), 3u);
    EXPECT_EQ(reader.holders().size(), 3u + 2u); // three addresses, inventories "0" and "1"
}

// Another pager holds Code A 1: F4 asks, and No (Enter, the default) programs nothing.
TEST_F(RegistryTmuxTest, F4OfACodeplugWhoseCodeAAnotherPagerHoldsAsksAndNoProgramsNothing) {
    {
        TOtherStation bench2(registryFile());
        ASSERT_TRUE(bench2.programmed("4711000815", codeANumbers(1)));
    }
    ASSERT_TRUE(pager.start()) << pager.error();
    const auto before = pager.stored();
    start();
    newCodeplug();
    key("F4");
    ASSERT_TRUE(see("*** Address In Use ***")) << session.lastScreen();
    EXPECT_TRUE(see("Code A 000000001 is already in pager")) << session.lastScreen();
    EXPECT_TRUE(see("4711000815, programmed 2027-01-02 at")) << session.lastScreen();
    EXPECT_TRUE(see("station BENCH-2. Program anyway?")) << session.lastScreen();
    EXPECT_TRUE(see("Press to acknowledge but reject conditions of message"))
        << session.lastScreen();
    key("Enter");
    ASSERT_TRUE(gone("Address In Use")) << session.lastScreen();
    ASSERT_TRUE(see("Time and Date Options")) << session.lastScreen();
    EXPECT_FALSE(session.shows("Programmed Successfully"));
    EXPECT_EQ(pager.stored(), before);
    EXPECT_EQ(pager.count("command write"), 0);

    TOtherStation reader(registryFile());
    EXPECT_EQ(reader.holders(),
              std::vector<std::string>{"address 000000001 codeA 4711000815 programmed"});
}
