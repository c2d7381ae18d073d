// Program Pager Single and Sequential from the desktop with the registry of programmed pagers
// on a real SQLite file in the test's run directory: the question before numbers another pager
// holds, the sequence stepping over them with the desktop following, the run and the archive
// in the rows, and a registry that cannot be opened, which stops the programming alone.
#include "programmer/codeplug/model/FieldIds.h"
#include "programmer/codeplug/model/TFieldList.h"
#include "programmer/options/TOptionDialog.h"
#include "programmer/options/TOptionWindows.h"
#include "programmer/pager/service/TPagerService.h"
#include "programmer/pager/window/TRegistryAccess.h"
#include "programmer/registry/open/OpenRegistry.h"
#include "programmer/shell/data/Commands.h"
#include "tests/programmer/registry/TOtherStation.h"
#include "tests/programmer/shell/TShellFixture.h"
#include "tests/support/TSimulatedPager.h"

#include <fstream>
#include <string>
#include <vector>

namespace {

class PagerRegistryCommandsTest : public TShellFixture {
protected:
    void SetUp() override {
        makeApp();
        useRegistry(registryFile);
        ASSERT_TRUE(pager.start()) << pager.error();
    }
    void useRegistry(const std::filesystem::path& file) {
        TRegistrySettings settings;
        settings.file = file;
        settings.identity = {"BENCH-1", "ann", "vorpager", "1.0.0"};
        app->setRegistry(std::make_unique<TRegistryAccess>(settings, &openRegistry));
    }
    std::string field(uint16_t id) const { return app->fieldList()->find(id)->text(); }
    std::string addressWindowShows(uint16_t id) const {
        TOptionDialog* address = app->optionWindows().find(gpAddress);
        return address != nullptr ? address->controlText(id) : "(no Address window)";
    }
    uint32_t programmedCodeA() const {
        TByteBuffer image(256, 0);
        const TPagerStore::Codeplug codeplug = pager.stored();
        std::copy(codeplug.begin(), codeplug.end(), image.data());
        TPagerNumbers numbers;
        EXPECT_TRUE(TPagerNumbers::fromImage(image, numbers));
        return numbers.codeA;
    }
    // File, New Codeplug: the default codeplug (Code A 1, no inventory number).
    TScreenHarness& newCodeplug() { return closeAbout().press(kb::AltF).press('n').idle(); }

    std::filesystem::path registryFile = dir.path() / "registry.sqlite";
    TOtherStation bench2{registryFile};
    TSimulatedPager pager{dir.path()};
};

} // namespace

// Addresses 1 and 2 are in other pagers: the pager gets 3, two steps on, the inventory number
// stepping with it (blank, "0", then "1"), which the Address window shows with the notice;
// then the count goes on from there. Both presses are one run.
TEST_F(PagerRegistryCommandsTest, ShiftF4StepsOverHeldNumbersAndCountsOnFromWhatItProgrammed) {
    ASSERT_TRUE(bench2.programmed("4711000815", codeANumbers(1)));
    ASSERT_TRUE(bench2.programmed("4711000816", codeANumbers(2)));
    newCodeplug()
        .press(kb::ShiftF4)
        .check([&] {
            EXPECT_TRUE(h.shows(" Codeplug Programmed Successfully! "));
            EXPECT_TRUE(h.shows("2 steps of the sequence held by"));
            EXPECT_EQ(programmedCodeA(), 3u);
            EXPECT_EQ(field(fieldId::codeA), "0000003");
            EXPECT_EQ(addressWindowShows(fieldId::codeA), "0000003");
            EXPECT_EQ(addressWindowShows(fieldId::inventory), "         1");
        })
        .press(kb::Enter)
        .idle()
        .check([&] {
            EXPECT_EQ(field(fieldId::codeA), "0000004");
            EXPECT_EQ(addressWindowShows(fieldId::codeA), "0000004");
            EXPECT_EQ(field(fieldId::inventory), "         2");
            TFieldList fromImage;
            ASSERT_EQ(fromImage.build(TGlobals::pager()), TFieldList::stOk);
            EXPECT_EQ(fromImage.find(fieldId::codeA)->text(), "0000004");
        })
        .press(kb::ShiftF4)
        .check([&] {
            EXPECT_TRUE(h.shows(" Codeplug Programmed Successfully! "));
            EXPECT_FALSE(h.shows("steps of the sequence")); // nothing in the way of 4
            EXPECT_EQ(programmedCodeA(), 4u);
        })
        .press(kb::Enter);
    h.run(*app);

    const auto rows = bench2.history("0012345678");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].numbers.codeA, 4u);
    EXPECT_EQ(rows[1].numbers.codeA, 3u);
    EXPECT_FALSE(rows[0].runId.empty());
    EXPECT_EQ(rows[0].runId, rows[1].runId);
    EXPECT_EQ(rows[0].archive, "Vorpager.ini");
    // The pager programmed again keeps only its new numbers.
    EXPECT_EQ(bench2.holders(),
              (std::vector<std::string>{"address 000000001 codeA 4711000815 programmed",
                                        "address 000000002 codeA 4711000816 programmed",
                                        "address 000000004 codeA 0012345678 programmed",
                                        "inventory 2 inventory 0012345678 programmed"}));
}

// F4 of a codeplug whose Code A another pager holds: No programs nothing and shows no notice,
// Yes programs it; neither starts a run.
TEST_F(PagerRegistryCommandsTest, F4AsksAboutAHeldCodeAAndNoProgramsNothing) {
    ASSERT_TRUE(bench2.programmed("4711000815", codeANumbers(1)));
    const TPagerStore::Codeplug before = pager.stored();
    newCodeplug()
        .press(kb::F4)
        .check([&] {
            EXPECT_TRUE(h.shows("*** Address In Use ***"));
            EXPECT_TRUE(h.shows("Code A 000000001 is already in pager"));
        })
        .press(kb::Enter)
        .idle()
        .check([&] {
            EXPECT_FALSE(h.shows("Address In Use"));
            EXPECT_FALSE(h.shows("Programmed Successfully"));
            EXPECT_EQ(pager.stored(), before);
            EXPECT_EQ(field(fieldId::codeA), "0000001");
        })
        .press(kb::F4)
        .press('y')
        .check([&] { EXPECT_TRUE(h.shows(" Codeplug Programmed Successfully! ")); })
        .press(kb::Enter)
        .idle()
        .check([&] { EXPECT_EQ(field(fieldId::codeA), "0000001"); }); // no count-up
    h.run(*app);

    EXPECT_NE(pager.stored(), before);
    const auto rows = bench2.history("0012345678");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].result, TRecordResult::programmed);
    EXPECT_EQ(rows[0].reused, "address 000000001 from 4711000815 (programmed)");
    EXPECT_EQ(rows[1].result, TRecordResult::failed);
    EXPECT_EQ(rows[0].runId, "");
}

// A registry that cannot be opened does not stop the start or a read; it stops a
// programming, with its box, before the pager is touched, and is tried again by the next.
TEST_F(PagerRegistryCommandsTest, ARegistryThatCannotBeOpenedStopsOnlyTheProgramming) {
    const auto damaged = dir.path() / "damaged.sqlite";
    std::ofstream(damaged) << std::string(4096, 'x');
    useRegistry(damaged);
    std::string codeA;
    newCodeplug()
        .press(kb::F3)
        .check([&] { EXPECT_TRUE(h.shows(" Codeplug has been Read! ")); })
        .press(kb::Enter)
        .idle()
        .act([&] { codeA = field(fieldId::codeA); })
        .press(kb::ShiftF4)
        .check([&] {
            EXPECT_TRUE(h.shows("*** Registry Error ***"));
            EXPECT_TRUE(h.shows("The pager has not been touched."));
        })
        .press(kb::Enter)
        .idle()
        .check([&] {
            EXPECT_FALSE(h.shows("Programmed Successfully"));
            EXPECT_EQ(field(fieldId::codeA), codeA); // nothing counted on
            EXPECT_EQ(pager.count("command write", std::chrono::milliseconds(0)), 0);
        })
        // Once the file is out of the way the next programming opens the registry anew.
        .act([&] { std::filesystem::remove(damaged); })
        .press(kb::ShiftF4)
        .check([&] { EXPECT_TRUE(h.shows(" Codeplug Programmed Successfully! ")); })
        .press(kb::Enter);
    h.run(*app);
    EXPECT_EQ(TOtherStation(damaged).history().size(), 1u);
}
