// Read Pager, Program Pager Single and Program Pager Sequential from the programmer's
// desktop, against the simulated pager: what each puts on the desktop, the unsaved-data
// check before programming, the port of the configuration, and the numbers sequential
// programming counts on (or, after a failure, does not).
#include "platform/views/Commands.h"
#include "platform/views/TDeskTop.h"
#include "programmer/codeplug/model/FieldIds.h"
#include "programmer/codeplug/model/TFieldList.h"
#include "programmer/options/TOptionDialog.h"
#include "programmer/options/TOptionWindows.h"
#include "programmer/pager/service/TMaskTable.h"
#include "programmer/pager/service/TPagerService.h"
#include "programmer/setup/config/TProgrammerConfig.h"
#include "programmer/shell/data/Commands.h"
#include "tests/programmer/shell/TShellFixture.h"
#include "tests/support/TSimulatedPager.h"

#include <string>
#include <vector>

namespace {

class PagerCommandsTest : public TShellFixture {
protected:
    void startPager(const std::vector<std::string>& options = {}) {
        ASSERT_TRUE(pager.start(options)) << pager.error();
    }
    std::vector<uint8_t> imageBytes() const {
        const TPagerService& image = *TGlobals::pager();
        return {image.data(), image.data() + 256};
    }
    std::string field(uint16_t id) const { return app->fieldList()->find(id)->text(); }
    // The default codeplug with some values of a pager of its own.
    TPagerStore::Codeplug pagerCodeplug(const std::string& codeA, const std::string& inventory) {
        TByteBuffer image(256, 0);
        EXPECT_EQ(TGlobals::pager()->loadDefaultCodeplug(), 0);
        std::copy_n(TGlobals::pager()->data(), 256, image.data());
        TFieldList fields;
        EXPECT_EQ(fields.build(&image), TFieldList::stOk);
        fields.find(fieldId::codeA)->setText(codeA);
        fields.find(fieldId::inventory)->setText(inventory);
        fields.storeAll(image);
        image[92] = '7'; // a serial number of its own
        TPagerStore::Codeplug codeplug{};
        std::copy_n(image.data(), 256, codeplug.begin());
        return codeplug;
    }
    // File, New Codeplug: the default codeplug in the four windows.
    TScreenHarness& newCodeplug() { return h.press(kb::AltF).press('n'); }
    TScreenHarness& programmedNotice() {
        return h.check([&] { EXPECT_TRUE(h.shows(" Codeplug Programmed Successfully! ")); })
            .press(kb::Enter);
    }

    // The base class with its directory is built before this member and torn down after it, so the
    // directory exists as long as the simulator does.
    TSimulatedPager pager{dir.path()};
};

} // namespace

TEST_F(PagerCommandsTest, F3ReadsThePagerAndPutsItsCodeplugInFourWindows) {
    makeApp();
    const TPagerStore::Codeplug read = pagerCodeplug("1234567", "PAGER 42");
    ASSERT_TRUE(pager.preset(read));
    startPager();
    closeAbout()
        .press(kb::F3)
        .check([&] {
            EXPECT_TRUE(h.shows(" Information "));
            EXPECT_TRUE(h.shows(" Codeplug has been Read! "));
            EXPECT_EQ(app->optionWindows().find(gpAddress), nullptr); // not before the notice
        })
        .press(kb::Enter)
        .idle()
        .check([&] {
            EXPECT_EQ(imageBytes(), std::vector<uint8_t>(read.begin(), read.end()));
            EXPECT_EQ(field(fieldId::codeA), "1234567");
            for (ushort g : {gpStandard, gpTimeDate, gpAlert, gpAddress}) {
                EXPECT_NE(app->optionWindows().find(g), nullptr) << g;
            }
            TOptionDialog* address = app->optionWindows().find(gpAddress);
            ASSERT_NE(address, nullptr);
            EXPECT_EQ(address->controlText(fieldId::codeA), "1234567");
            EXPECT_EQ(address->controlText(fieldId::inventory), "PAGER 42  ");
            for (ushort c :
                 {cmSaveCodeplug, cmPrintCodeplug, cmProgramSingle, cmProgramSequential}) {
                EXPECT_TRUE(TView::commandEnabled(c)) << c;
            }
        });
    h.run(*app);
}

TEST_F(PagerCommandsTest, AnAbortedReadChangesNothingOnTheDesktop) {
    makeApp();
    startPager({"--empty-nest"});
    std::vector<uint8_t> before;
    closeAbout()
        .act([&] { before = imageBytes(); })
        .press(kb::F3)
        .check([&] {
            EXPECT_TRUE(h.shows("*** Protocol Error ***"));
            EXPECT_TRUE(h.shows("No acknowledgment received!"));
        })
        .press(kb::Esc)
        .idle()
        .check([&] {
            EXPECT_FALSE(h.shows("Codeplug has been Read!"));
            EXPECT_EQ(app->optionWindows().find(gpAddress), nullptr);
            EXPECT_FALSE(TView::commandEnabled(cmProgramSingle));
            EXPECT_EQ(imageBytes(), before);
        });
    h.run(*app);
}

TEST_F(PagerCommandsTest, TheHardContactPortComesFromTheConfiguration) {
    makeGlobals();
    TProgrammerSettings settings = TGlobals::config()->getSettings();
    settings.port = 2;
    TGlobals::config()->setSettings(settings);
    globals.destroyAll();
    TSimulatedPager com3(dir.path(), 3);
    ASSERT_TRUE(com3.start()) << com3.error();
    makeApp();
    closeAbout()
        .press(kb::F3)
        .check([&] { EXPECT_TRUE(h.shows(" Codeplug has been Read! ")); })
        .press(kb::Enter);
    h.run(*app);
    EXPECT_EQ(com3.count("codeplug sent"), 1);
}

// A port chosen in Setup General serves the very next read, without a restart.
TEST_F(PagerCommandsTest, APortChosenInSetupGeneralActsAtOnce) {
    TSimulatedPager com3(dir.path(), 3);
    ASSERT_TRUE(com3.start()) << com3.error();
    makeApp();
    closeAbout()
        .press(kb::F9)
        .press({kb::Down, kb::Down}) // COM3
        .press(kb::Enter)
        .press(kb::F3)
        .check([&] { EXPECT_TRUE(h.shows(" Codeplug has been Read! ")); })
        .press(kb::Enter);
    h.run(*app);
    EXPECT_EQ(com3.count("codeplug sent"), 1);
}

// Unsaved changes in a window are asked about before anything is sent: Abort programs
// nothing, Continue stores them and programs them.
TEST_F(PagerCommandsTest, ProgrammingAsksAboutUnsavedWindowsFirst) {
    makeApp();
    startPager();
    const TPagerStore::Codeplug before = pager.stored();
    const auto warned = [&] {
        EXPECT_TRUE(h.shows(" Warning "));
        EXPECT_TRUE(h.shows("Codeplug data on the desktop"));
    };
    uint8_t changedByte1 = 0;
    closeAbout();
    newCodeplug()
        .press(' ') // Time and Date, on top: its first check box
        .check([&] {
            ASSERT_NE(app->optionWindows().find(gpTimeDate), nullptr);
            EXPECT_TRUE(app->optionWindows().find(gpTimeDate)->modified());
        })
        .press(kb::F4)
        .check(warned)
        .press(kb::Esc) // Abort
        .check([&] {
            EXPECT_EQ(pager.count("wake-up"), 0);
            EXPECT_EQ(pager.stored(), before);
        })
        .press(kb::F4)
        .check(warned)
        .press(kb::Enter) // Continue
        .act([&] { changedByte1 = (*TGlobals::pager())[1]; });
    programmedNotice().check([&] {
        const TPagerStore::Codeplug after = pager.stored();
        EXPECT_EQ(after[1], changedByte1);
        EXPECT_NE(after[1], before[1]);
    });
    h.run(*app);
}

// Both numbers go up only after a pager has been programmed, so the pager holds 0000001 while the
// desktop already shows 0000002. The blank inventory counts on to 0 and then to 1, set to the
// right in its ten columns.
TEST_F(PagerCommandsTest, ProgramSequentialCountsOnAfterEachProgrammedPager) {
    makeApp();
    startPager();
    closeAbout();
    newCodeplug()
        .idle()
        .check([&] {
            EXPECT_EQ(field(fieldId::codeA), "0000001");
            EXPECT_EQ(field(fieldId::inventory), "          ");
        })
        .press(kb::ShiftF4);
    programmedNotice()
        .idle()
        .check([&] {
            EXPECT_EQ(field(fieldId::codeA), "0000002");
            EXPECT_EQ(field(fieldId::inventory), "         0");
            // The Address window shows them; the image holds them for the next pager.
            TOptionDialog* address = app->optionWindows().find(gpAddress);
            ASSERT_NE(address, nullptr);
            EXPECT_EQ(address->controlText(fieldId::codeA), "0000002");
            TFieldList fromImage;
            // Reads the fields afresh from the image, because the next pager is programmed from
            // there and not from the field list or the window.
            ASSERT_EQ(fromImage.build(TGlobals::pager()), TFieldList::stOk);
            EXPECT_EQ(fromImage.find(fieldId::codeA)->text(), "0000002");
            // What the pager got is the number before.
            TFieldList programmed;
            // The stored codeplug is copied into a buffer since build reads the fields from one.
            TByteBuffer stored(256, 0);
            const TPagerStore::Codeplug codeplug = pager.stored();
            std::copy(codeplug.begin(), codeplug.end(), stored.data());
            ASSERT_EQ(programmed.build(&stored), TFieldList::stOk);
            EXPECT_EQ(programmed.find(fieldId::codeA)->text(), "0000001");
        })
        .press(kb::ShiftF4);
    programmedNotice().idle().check([&] {
        EXPECT_EQ(field(fieldId::codeA), "0000003");
        EXPECT_EQ(field(fieldId::inventory), "         1");
    });
    h.run(*app);
}

// A failed programming, and one abandoned at the unsaved-data warning, count nothing on.
TEST_F(PagerCommandsTest, ProgramSequentialCountsNothingWhenNothingWasProgrammed) {
    makeApp();
    startPager({"--dead-line"});
    std::vector<uint8_t> before;
    closeAbout();
    newCodeplug()
        .act([&] { before = imageBytes(); })
        .press(kb::ShiftF4)
        .check([&] { EXPECT_TRUE(h.shows("No line-echo detected!")); })
        .press(kb::Esc)
        .idle()
        .check([&] {
            EXPECT_FALSE(h.shows("Programmed Successfully"));
            EXPECT_EQ(field(fieldId::codeA), "0000001");
            EXPECT_EQ(field(fieldId::inventory), "          ");
            EXPECT_EQ(imageBytes(), before);
        })
        .press(' ')
        .press(kb::ShiftF4)
        .check([&] { EXPECT_TRUE(h.shows("Codeplug data on the desktop")); })
        .press(kb::Esc)
        .idle()
        .check([&] {
            EXPECT_EQ(field(fieldId::codeA), "0000001");
            EXPECT_EQ(imageBytes(), before);
        });
    h.run(*app);
}
