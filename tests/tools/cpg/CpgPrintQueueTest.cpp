// sheet --print to a CUPS queue named on the command line, through a private cupsd of the
// test's own and the real lp.
#include "tests/support/TPrivateCups.h"
#include "tests/support/TTempDir.h"
#include "tests/tools/cpg/TCpgRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

const fs::path defaultCodeplug = fs::path(VORPAGER_RUN_DIR) / "Vorpager.ini";

std::string golden(const char* name) {
    std::ifstream in(fs::path(VP_SHEET_GOLDEN_DIR) / name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class CpgPrintQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        unsetenv("VORPAGER_LPT1");
        unsetenv("VORPAGER_LPT2");
    }
    void TearDown() override { SetUp(); }
};

// The queue is not the default destination and no LPTn names it: only --print does.
TEST_F(CpgPrintQueueTest, TheSheetGoesToTheQueueNamed) {
    TPrivateCups cups(false);
    ASSERT_TRUE(cups.ready()) << cups.why();
    const TCpgRun r = runCpg({"sheet", defaultCodeplug.string(), "--print", TPrivateCups::queue});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "");
    const std::string expected = golden("default.prn");
    ASSERT_GT(expected.size(), 1000u) << "the golden sheet is missing";
    ASSERT_TRUE(cups.waitForJob(expected.size()));
    EXPECT_EQ(cups.printed(), expected);
    const std::string serial = shownValue(runCpg({"show", defaultCodeplug.string()}).out, 3065);
    EXPECT_EQ(cups.titles(), "VORPAGER data sheet, pager " + serial + "\n");
}

TEST_F(CpgPrintQueueTest, AQueueCupsDoesNotKnowIsAPrinterError) {
    TPrivateCups cups;
    ASSERT_TRUE(cups.ready()) << cups.why();
    const TCpgRun r = runCpg({"sheet", defaultCodeplug.string(), "--print=no-such-queue"});
    EXPECT_EQ(r.code, 4);
    EXPECT_NE(r.err.find("vorpager-cpg: no-such-queue: *** Printer Error *** An error has "
                         "occurred at the printer!"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("does not exist"), std::string::npos) << r.err;
}

} // namespace
