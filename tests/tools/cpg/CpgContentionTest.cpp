// Eight nests at once, each a sequential run of vorpager-cpg started from one archive against
// a simulator of its own that puts a new pager in the nest after each one programmed: through
// the one registry file they share, the runs take the steps of one sequence between them,
// each step once, none skipped.
#include "programmer/codeplug/model/TSequentialNumbers.h"
#include "tests/tools/cpg/CpgPagerFixture.h"

#include <set>

namespace {

constexpr int nests = 8;
constexpr int pagersEach = 5;

class CpgContentionTest : public CpgPagerFixture {};

} // namespace

TEST_F(CpgContentionTest, EightRunsFromOneArchiveShareOneSequence) {
    TByteBuffer image = toBuffer(withFields(desktop, {{fieldId::inventory, "0000000100"}}));
    {
        TFieldList fields;
        ASSERT_EQ(fields.build(&image), TFieldList::stOk);
        TFieldDescriptor* second = fields.find(fieldId::secondAddress);
        second->setItemMask(1);
        second->setWord(1); // an individual Code B, 0000002
        fields.storeAll(image);
    }
    const fs::path in = dir / "batch.cpg";
    archive(in, fromBuffer(image));

    std::vector<std::unique_ptr<TSimulatedPager>> sims;
    for (int i = 0; i < nests; ++i) {
        const fs::path folder = dir / ("nest" + std::to_string(i));
        fs::create_directories(folder);
        sims.push_back(std::make_unique<TSimulatedPager>(folder, i + 1));
        ASSERT_TRUE(
            sims.back()->start({"--fresh-pagers", "--serial", std::to_string(i + 1) + "000000000"}))
            << sims.back()->error();
    }
    // Each run has its own nest behind its COM1.
    std::vector<TChildProcess*> runs;
    for (int i = 0; i < nests; ++i) {
        ::setenv("VORPAGER_COM1", sims[i]->link().c_str(), 1);
        runs.push_back(&start({"program", "--sequential", std::to_string(pagersEach), "--no-prompt",
                               "--quiet", in.string()}));
    }
    std::multiset<std::string> granted;
    for (int i = 0; i < nests; ++i) {
        const TRun r = finish(*runs[i]);
        ASSERT_EQ(r.code, 0) << "nest " << i << ": " << r.err;
    }
    for (const auto& child : children) {
        // --quiet keeps the lines from a script; the log has them all.
        EXPECT_EQ(child->output(), "");
    }
    std::set<std::string> runIds;
    std::set<std::string> serials;
    for (const TRegistryRecord& row : historyOf("")) {
        EXPECT_EQ(row.result, TRecordResult::programmed) << row.serial;
        runIds.insert(row.runId);
        serials.insert(row.serial);
        const TPagerNumbers& n = row.numbers;
        granted.insert(n.inventory + " " + std::to_string(n.codeA) + " " + std::to_string(n.codeB));
    }
    EXPECT_EQ(runIds.size(), std::size_t{nests});
    EXPECT_EQ(serials.size(), std::size_t{nests * pagersEach});

    // The first nests * pagersEach steps of the archive's sequence, each once.
    std::multiset<std::string> expected;
    for (int step = 0; step < nests * pagersEach; ++step) {
        TPagerNumbers n;
        ASSERT_TRUE(TPagerNumbers::fromImage(image, n));
        expected.insert(n.inventory + " " + std::to_string(n.codeA) + " " +
                        std::to_string(n.codeB));
        TFieldList fields;
        fields.build(&image);
        TSequentialNumbers::advance(fields);
        fields.storeAll(image);
    }
    EXPECT_EQ(granted, expected);
    EXPECT_EQ(holders().size(), std::size_t{3 * nests * pagersEach});

    // What each pager holds is what its record says: the pagers in the nests now are the last
    // of each run, so compare those.
    for (int i = 0; i < nests; ++i) {
        const Codeplug last = sims[i]->stored();
        const std::string serial = fieldText(last, fieldId::serialNumber);
        const auto rows = historyOf(serial);
        ASSERT_EQ(rows.size(), 1u) << serial;
        EXPECT_EQ(rows[0].image, std::vector<uint8_t>(last.begin(), last.end())) << serial;
    }
    // programming.log has a line per pager, the run's id in each.
    const auto lines = programmingLog();
    EXPECT_EQ(lines.size(), std::size_t{nests * pagersEach});
    std::set<std::string> loggedNumbers;
    for (const std::string& line : lines) {
        const auto from = line.find("\"inventory\":");
        loggedNumbers.insert(line.substr(from, line.find(",\"result\"") - from));
    }
    EXPECT_EQ(loggedNumbers.size(), lines.size());
}
