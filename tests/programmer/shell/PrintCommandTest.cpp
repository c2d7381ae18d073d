// Print Codeplug (Shift-F5) from the programmer's desktop: the data sheet of the codeplug as
// last stored, on the configured printer port, with message 30 or 33 when the port fails.
#include "programmer/options/TOptionDialog.h"
#include "programmer/options/TOptionWindows.h"
#include "programmer/setup/config/TProgrammerConfig.h"
#include "programmer/shell/data/Commands.h"
#include "tests/programmer/shell/TShellFixture.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace {

class PrintCommandTest : public TShellFixture {
protected:
    // Both port variables start unset, so neither the surrounding environment nor an earlier test
    // decides where a job goes. TearDown runs the same lines because a variable set with setenv
    // outlives the fixture.
    void SetUp() override {
        unsetenv("VORPAGER_LPT1");
        unsetenv("VORPAGER_LPT2");
    }
    void TearDown() override { SetUp(); }

    static std::string readFile(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    std::filesystem::path lpt1OnFile() {
        const auto path = dir.path() / "lpt1.prn";
        setenv("VORPAGER_LPT1", path.c_str(), 1);
        return path;
    }
    void choosePrinter(uint16_t printer) {
        TProgrammerSettings settings = app->config().getSettings();
        settings.printer = printer;
        app->config().setSettings(settings);
    }
    TScreenHarness& newCodeplug() { return h.press(kb::AltF).press('n'); }
    // The Error box of a printer failure; Enter closes it, and no success notice follows.
    TScreenHarness& printerError(const char* body) {
        return h
            .check([=, this] {
                EXPECT_TRUE(h.shows(" Error "));
                EXPECT_TRUE(h.shows(" *** Printer Error *** "));
                EXPECT_TRUE(h.shows(body));
                EXPECT_FALSE(h.shows("Retry"));
            })
            .press(kb::Enter)
            .check([&] { EXPECT_FALSE(h.shows("sent to the Printer")); });
    }
};

const std::string defaultSheet = [] {
    std::ifstream in(std::string(VP_SHEET_GOLDEN_DIR) + "/default.prn", std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}();

} // namespace

TEST_F(PrintCommandTest, ShiftF5PrintsTheStoredCodeplugNotAnUnsavedEdit) {
    ASSERT_GT(defaultSheet.size(), 1000u);
    makeApp();
    const auto printed = lpt1OnFile();
    closeAbout();
    newCodeplug()
        .press(' ') // Time and Date is on top: Time unmarked, not stored
        .check([&] {
            TOptionDialog* timeDate = app->optionWindows().find(gpTimeDate);
            ASSERT_NE(timeDate, nullptr);
            EXPECT_TRUE(timeDate->modified());
        })
        .press(kb::ShiftF5)
        .check([&] {
            EXPECT_TRUE(h.shows(" Information "));
            EXPECT_TRUE(h.shows("Codeplug has been sent to the"));
            EXPECT_EQ(readFile(printed), defaultSheet);
        })
        .press(kb::Enter)
        .press(kb::Esc) // the Time and Date window goes without storing
        .press(kb::F10)
        .press('y');
    h.run(*app);
}

TEST_F(PrintCommandTest, FileMenuPrintCodeplugDoesTheSame) {
    makeApp();
    const auto printed = lpt1OnFile();
    closeAbout();
    newCodeplug()
        .press(kb::AltF)
        .press('p')
        .check([&] { EXPECT_TRUE(h.shows("Codeplug has been sent to the")); })
        .press(kb::Enter)
        .check([&] { EXPECT_EQ(readFile(printed), defaultSheet); })
        .press(kb::F10)
        .press('y');
    h.run(*app);
}

TEST_F(PrintCommandTest, Lpt2WithNothingConfiguredIsMessage30) {
    makeApp();
    lpt1OnFile();
    choosePrinter(1);
    closeAbout();
    newCodeplug().press(kb::ShiftF5);
    printerError("Specified printer port is not")
        .check([&] { EXPECT_FALSE(h.shows("Pager Interface")) << "the window has ended"; })
        .press(kb::F10)
        .press('y');
    h.run(*app);
}

TEST_F(PrintCommandTest, ADeviceThatFailsDuringTheJobIsMessage33) {
    makeApp();
    // On Linux this device opens normally and then fails each write with "no space left", which
    // gives an error within the job instead of a missing port.
    setenv("VORPAGER_LPT1", "/dev/full", 1);
    closeAbout();
    newCodeplug().press(kb::ShiftF5);
    printerError("An error has occurred at the").press(kb::F10).press('y');
    h.run(*app);
}
