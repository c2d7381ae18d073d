// What the application answers and decides beside its commands: the broadcasts it answers,
// the help key, low memory, and the palette it takes from the configuration.
#include "platform/views/Commands.h"
#include "platform/views/TDeskTop.h"
#include "platform/views/TWindow.h"
#include "programmer/codeplug/model/TFieldList.h"
#include "programmer/codeplug/tables/TableQueries.h"
#include "programmer/shell/data/Commands.h"
#include "programmer/shell/data/MessageTable.h"
#include "programmer/shell/views/MessageBox.h"
#include "programmer/shell/views/TTitleView.h"
#include "tests/programmer/shell/TRecordingApp.h"
#include "tests/programmer/shell/TShellFixture.h"

#include <string>

namespace {

class ApplicationTest : public TShellFixture {};

// A window that notes the general-help broadcast.
class TListener : public TWindow {
public:
    TListener() : TWindow(TRect(0, 0, 20, 6), "Listener", wnNoNumber) {}
    void handleEvent(TEvent& e) override {
        // The event is noted but not cleared, and still goes on to TWindow. Each broadcast adds
        // one entry, so a test can count them as well as read the topic.
        if (e.what == evBroadcast && e.message.command == cmGeneralHelp) {
            generalHelp.push_back(e.message.infoWord);
        }
        TWindow::handleEvent(e);
    }
    std::vector<ushort> generalHelp;
};

// F1 opens a help window that runs modally until Esc; F1 inside it asks for the general topic.
class THelpApp : public TRecordingApp {
public:
    using TRecordingApp::TRecordingApp;

protected:
    void openHelp(ushort helpCtx) override {
        // Recorded before the modal text opens, because showText returns only once the window is
        // closed; a step running inside the help window already finds the entry in calls.
        TRecordingApp::openHelp(helpCtx);
        showText("\x03 help ", mkNone);
    }
};

} // namespace

TEST_F(ApplicationTest, TheGroupTableAndTheFieldListAreAnsweredToAnyView) {
    makeApp();
    closeAbout().check([&] {
        TView dummy(TRect(0, 0, 1, 1));
        EXPECT_EQ(askGroupTable(*TProgram::application, &dummy), &app->optionGroups());
        const TFieldList* fields = askFieldList(*TProgram::application, &dummy);
        ASSERT_NE(app->fieldList(), nullptr);
        EXPECT_EQ(fields, app->fieldList());
        EXPECT_NE(app->fieldList()->find(3053), nullptr); // Code A: the list was built
        // Not answered: nothing clears the event.
        EXPECT_EQ(message(TProgram::application, evBroadcast, 2003, &dummy), nullptr);
    });
    h.run(*app);
}

// Before the start-up has built the field list, the question gets no answer rather than a
// list that is not there.
TEST_F(ApplicationTest, BeforeTheStartUpTheFieldListIsAnsweredAsNone) {
    makeApp();
    ASSERT_EQ(app->fieldList(), nullptr);
    TView dummy(TRect(0, 0, 1, 1));
    EXPECT_EQ(askFieldList(*TProgram::application, &dummy), nullptr);
    EXPECT_EQ(askGroupTable(*TProgram::application, &dummy), &app->optionGroups());
}

TEST_F(ApplicationTest, HelpOpensForTheFocusedContextAndInsideHelpAsksForTheGeneralTopic) {
    auto& helpApp = makeAppOf<THelpApp>();
    // Null until the act step makes the window during h.run. That step follows the closing of the
    // first help window, so the two F1 presses in there are not noted, and exactly one
    // hcHelpGeneral is expected from the second.
    TListener* listener = nullptr;
    closeAbout()
        .press(kb::F1)
        .check([&] { EXPECT_EQ(helpApp.calls, (std::vector<std::string>{"help 0"})); })
        .press(kb::F1) // inside the help window: no second window
        .press(kb::F1)
        .check([&] { EXPECT_EQ(helpApp.calls.size(), 1u); })
        .press(kb::Esc)
        .act([&] {
            listener = new TListener;
            TProgram::deskTop->insert(listener);
            listener->select();
        })
        .press(kb::F1)
        .press(kb::F1)
        .check([&] { EXPECT_EQ(listener->generalHelp, (std::vector<ushort>{hcHelpGeneral})); })
        .press(kb::Esc)
        .act([&] { showQuery(Msg::quit); }) // F1 works inside a message box too, with its context
        .press(kb::F1)
        .press(kb::Esc)
        .press(kb::Esc)
        .check([&] {
            EXPECT_EQ(helpApp.calls, (std::vector<std::string>{"help 0", "help 0", "help 1041"}));
        });
    h.run(helpApp);
}

TEST_F(ApplicationTest, WithoutAHelpFileF1DoesNothing) {
    dir.remove("Vorpager.hlp");
    auto& helpApp = makeAppOf<THelpApp>();
    // Two Enters instead of closeAbout: without the help file, the About box is not the only
    // start-up box to close.
    h.press({kb::Enter, kb::Enter})
        .press(kb::F1)
        .act([&] { app->commands().enable(cmHelp); }) // locked: stays disabled
        .idle()
        .press(kb::F1)
        .check([&] {
            EXPECT_TRUE(helpApp.calls.empty());
            EXPECT_TRUE(app->commands().isLocked(cmHelp));
        });
    h.run(helpApp);
}

TEST_F(ApplicationTest, AViewThatCannotBeMadeForLowMemoryShowsMessageZero) {
    makeApp();
    auto* refused = reinterpret_cast<TView*>(1);
    closeAbout()
        .act([&] {
            TProgram::lowMemoryForTesting = true;
            refused = app->validView(new TWindow(TRect(0, 0, 20, 6), "x", wnNoNumber));
            TProgram::lowMemoryForTesting = false;
        })
        // Shown while validView runs.
        .expectText(22, 9, "   *** Memory Allocation Error *** ")
        .expectText(36, 7, " Error ")
        .press(kb::Enter)
        .check([&] { EXPECT_EQ(refused, nullptr); });
    h.run(*app);
}

TEST_F(ApplicationTest, TheScreenTakesTheConfigurationsPalette) {
    makeApp();
    closeAbout()
        .expectAttr(0, 0, 0x1F)
        .act([&] {
            // Index 7 counts from 0, so this is palette entry 8. The write draws nothing by
            // itself; drawView repaints the title line, which goes from 0x1F to 0x4E.
            TGlobals::config()->palette(0)[7] = 0x4E; // "Title Bar"
            app->titleView()->drawView();
        })
        .expectAttr(0, 0, 0x4E)
        .expectAttr(0, 2, 0x71);
    h.run(*app);
}

TEST(ApplicationPaletteTest, AMonochromeTerminalGetsTheMonochromePaletteAndNoSetupColor) {
    // Locals are destroyed in reverse order: the globals go before the harness whose context the
    // application was given, and the run directory goes last.
    TRunDirectory dir(true);
    TScreenHarness h(80, 25, 1);
    TGlobals globals;
    globals.createConfig();
    globals.createPager();
    TProgrammerApp& app = globals.createApp(h.context(), true);
    // Checked before h.run, so the palette and the disabled command are already settled when
    // createApp returns.
    EXPECT_EQ(TProgram::appPalette, apMonochrome);
    EXPECT_FALSE(TView::commandEnabled(cmSetupColor));
    h.press(kb::Enter)
        .check([&] {
            const auto& mono = TGlobals::config()->palette(apMonochrome);
            EXPECT_EQ(app.getPalette().size(), 106);
            // The application's palette is read from 1 and the configuration's from 0: entry 8 is
            // compared with mono[7].
            for (int i = 1; i <= 106; ++i) {
                EXPECT_EQ(app.getPalette()[i], mono[static_cast<size_t>(i - 1)]) << i;
            }
        })
        .expectAttr(0, 0, 0x07) // monochrome "Title Bar"
        .expectAttr(0, 2, 0x70)
        .press(kb::ShiftF9)
        .idle()
        .check([&] { EXPECT_EQ(TView::TheTopView, nullptr); });
    h.run(app);
}
