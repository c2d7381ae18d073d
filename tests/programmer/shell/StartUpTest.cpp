// The start-up sequence: the messages in their order, the default codeplug, and the command
// states it leaves; and what exit leaves in Vorpager.cfg.
#include "platform/views/Commands.h"
#include "programmer/codeplug/model/TByteBuffer.h"
#include "programmer/codeplug/model/TFieldList.h"
#include "programmer/shell/data/Commands.h"
#include "tests/programmer/shell/TShellFixture.h"

#include <algorithm>
#include <string>

namespace {

// Where the lines of a 42 by 11 box start: its frame title on row 7, its text from row 9.
bool boxShows(const TScreenHarness& h, const std::string& title, const std::string& text) {
    // The blanks around the title keep a longer title that only contains the word from matching.
    // Separate row ranges stop the body text from standing in for the title.
    return h.shows(" " + title + " ", 7, 8) && h.shows(text, 9, 16);
}

// The About box has its title on row 5, while boxShows looks for one on row 7. That tells it apart
// from the invalid-arguments box, which is titled "Information" too.
bool aboutShows(const TScreenHarness& h) {
    return h.shows(" Information ", 5, 6) && h.shows("VORELLA Pager Programming Software", 7, 8);
}

class StartUpTest : public TShellFixture {};

} // namespace

// The steps are queued first and played when h.run starts the program, so the checks inside the
// lambdas see the screen as it is between two key presses.
TEST_F(StartUpTest, WithoutAHelpFileMessageFourComesBeforeTheAboutBox) {
    // The fixture supplies the help file. Taking it away adds one box ahead of the About box,
    // which is why this script needs two Enters where closeAbout presses one.
    dir.remove("Vorpager.hlp");
    makeApp();
    h.check([&] {
         EXPECT_TRUE(boxShows(h, "Error", "*** Help Disabled ***"));
         EXPECT_TRUE(boxShows(h, "Error", "Help file was not found!  Help will"));
         EXPECT_FALSE(TView::commandEnabled(cmHelp));
     })
        .press(kb::Enter)
        .check([&] { EXPECT_TRUE(aboutShows(h)); })
        .press(kb::Enter)
        .check([&] {
            // A null TheTopView means that no modal box is left, so the start-up sequence has
            // ended. The lock on cmHelp then keeps a later enable from switching Help back on.
            EXPECT_EQ(TView::TheTopView, nullptr);
            EXPECT_TRUE(app->commands().isLocked(cmHelp));
        });
    h.run(*app);
}

TEST_F(StartUpTest, WithTheHelpFileTheAboutBoxComesFirstAndHelpStaysOn) {
    makeApp();
    h.check([&] { EXPECT_TRUE(aboutShows(h)); })
        .expectGolden("about")
        .press(kb::Esc) // Esc closes it as well as Ok
        .check([&] {
            EXPECT_EQ(TView::TheTopView, nullptr);
            EXPECT_TRUE(TView::commandEnabled(cmHelp));
            EXPECT_FALSE(app->commands().isLocked(cmHelp));
        });
    h.run(*app);
    EXPECT_EQ(h.terminal().bellCount(), 1); // the About box
}

TEST_F(StartUpTest, TheDefaultCodeplugIsLoadedIntoTheImageAndTheFieldList) {
    makeApp();
    closeAbout().check([&] {
        // A second pager service loads the same default codeplug by itself and gives the bytes to
        // expect. A failed ASSERT in here leaves only the lambda; the rest of the script still
        // plays.
        TPagerService reference(TPagerService::codeplugSize);
        ASSERT_EQ(reference.loadDefaultCodeplug(), 0);
        EXPECT_TRUE(std::equal(reference.data(), reference.data() + 256, app->pager().data()));

        // Every descriptor holds the image's value: both lists store the same bits.
        TFieldList fromImage;
        ASSERT_EQ(fromImage.build(&reference), TFieldList::stOk);
        // Both buffers start as zeros, so bits that no descriptor stores are equal on both sides
        // and only stored values can make the comparison fail.
        TByteBuffer expected(256, 0);
        TByteBuffer actual(256, 0);
        fromImage.storeAll(expected);
        app->fieldList()->storeAll(actual);
        EXPECT_TRUE(std::equal(expected.data(), expected.data() + 256, actual.data()));

        // The codeplug is loaded but not on the desktop.
        EXPECT_TRUE(TView::commandEnabled(cmNewCodeplug));
        // These four are disabled but not locked, so a plain enable can still turn them on later.
        // A locked command would ignore it.
        for (ushort c : {cmSaveCodeplug, cmPrintCodeplug, cmProgramSingle, cmProgramSequential}) {
            EXPECT_FALSE(TView::commandEnabled(c)) << c;
            EXPECT_FALSE(app->commands().isLocked(c)) << c;
        }
    });
    h.run(*app);
}

// Each case in a run directory and with globals of its own.
TEST(StartUpFailureTest, AMissingOrBrokenDefaultCodeplugDisablesNewForTheSession) {
    // The two cases fail at different points: without a file the open fails, while "hello" opens
    // but does not start with a valid record. Both must end in the same disabled state.
    struct Case {
        const char* contents; // null: no file
        const char* fileError;
    } cases[] = {
        {nullptr, " File could not be opened! "},
        {"hello\n", " Invalid record type found! "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileError);
        // Locals are destroyed in reverse order: the objects go first, then the screen they draw
        // on, and the run directory last, so it is still current while the objects are torn down.
        TRunDirectory run(true);
        if (c.contents == nullptr) {
            run.remove("Vorpager.ini");
        } else {
            run.write("Vorpager.ini", c.contents);
        }
        TScreenHarness screen;
        TGlobals objects;
        objects.createConfig();
        objects.createPager();
        TProgrammerApp& started = objects.createApp(screen.context(), true);
        // This is a copy and not a pointer, because the image is later compared with its own
        // earlier state. It is taken before the script runs.
        const std::vector<std::uint8_t> before(TGlobals::pager()->data(),
                                               TGlobals::pager()->data() + 256);
        // Three Enters for three boxes in a fixed order: About, the file error, then the notice
        // that New Codeplug is disabled.
        screen.press(kb::Enter)
            .check([&] { EXPECT_TRUE(boxShows(screen, "Error", c.fileError)); })
            .press(kb::Enter)
            .check([&] { EXPECT_TRUE(boxShows(screen, "Error", "*** New Codeplug Disabled ***")); })
            .press(kb::Enter)
            .check([&] {
                EXPECT_EQ(TView::TheTopView, nullptr);
                EXPECT_FALSE(TView::commandEnabled(cmNewCodeplug));
                EXPECT_TRUE(started.commands().isLocked(cmNewCodeplug));
                // Calling enable on purpose shows that the command is locked and not merely
                // disabled: without the lock, the next expectation would find it enabled.
                started.commands().enable(cmNewCodeplug);
                EXPECT_FALSE(TView::commandEnabled(cmNewCodeplug));
                EXPECT_FALSE(TView::commandEnabled(cmSaveCodeplug));
                // The image is as the pager service made it.
                EXPECT_TRUE(std::equal(before.begin(), before.end(), TGlobals::pager()->data()));
            });
        screen.run(started);
    }
}

TEST_F(StartUpTest, LockProgrammerIsOnlyOfferedWithAStoredPassword) {
    makeApp();
    closeAbout().check([&] { EXPECT_FALSE(TView::commandEnabled(cmLockProgrammer)); });
    h.run(*app);
    // The first application and its globals must be gone before a second set is made. From here on
    // app must not be used; the second run has its own reference and its own harness.
    globals.destroyAll();

    TScreenHarness again;
    globals.createConfig();
    // The settings are edited in a local copy and handed back with setSettings. This has to happen
    // before createApp, so that the start-up sequence finds the password.
    TProgrammerSettings settings = TGlobals::config()->getSettings();
    // Stored in capitals but typed in lower case below: the test relies on the password being
    // accepted whatever its case.
    settings.setPassword("ABC");
    TGlobals::config()->setSettings(settings);
    globals.createPager();
    TProgrammerApp& locked = globals.createApp(again.context(), true);
    // The About box, then the start-up password.
    again.press(kb::Enter).type("abc").press(kb::Enter).idle().check(
        [&] { EXPECT_TRUE(TView::commandEnabled(cmLockProgrammer)); });
    again.run(locked);
}

TEST_F(StartUpTest, InvalidArgumentsShowMessageThirtyEightOnceBeforeEverythingElse) {
    dir.remove("Vorpager.hlp");
    int shown = 0;
    // The script is queued before makeApp because the constructor already shows the first box and
    // needs the Enter. The member app is still null at that time, so these lambdas must not use
    // it.
    h.check([&] {
         shown += boxShows(h, "Information", "*** Invalid Argument(s) ***");
         EXPECT_TRUE(boxShows(h, "Information", "One or more of the arguments passed"));
     })
        .press(kb::Enter)
        .check([&] {
            // Adds 0 when the message has not come back, so the total stays at the 1 counted in
            // the first step. A repeat would make it 2.
            shown += boxShows(h, "Information", "*** Invalid Argument(s) ***");
            EXPECT_TRUE(boxShows(h, "Error", "*** Help Disabled ***"));
        })
        .press(kb::Enter)
        .check([&] { EXPECT_TRUE(aboutShows(h)); })
        .press(kb::Enter)
        .check([&] { EXPECT_EQ(TView::TheTopView, nullptr); });
    makeApp(false); // the constructor shows it
    h.run(*app);
    EXPECT_EQ(shown, 1);
}

TEST_F(StartUpTest, ExitWritesTheConfigurationWithWhatTheRunChanged) {
    makeApp();
    closeAbout()
        .act([&] { EXPECT_TRUE(TGlobals::config()->setFileMask("*.S19")); })
        .press(kb::F10)
        .press(kb::Enter);
    h.run(*app);
    // The file is read only after the objects are destroyed, so that anything written during their
    // destruction is included.
    globals.destroyAll();

    const std::string file = dir.read("Vorpager.cfg");
    const std::string head = "0\n0\n1\n*.S19\n\n"; // port, printer, sound, mask, no password
    EXPECT_EQ(file.substr(0, head.size()), head);
    // Three palettes of a count byte, 106 entries and a line feed each.
    ASSERT_EQ(file.size(), head.size() + 3 * 108u);
    const TPaletteSet defaults;
    // The head is 13 bytes long, so the palettes start at 13, 121 and 229 and the file has 13 +
    // 324 = 337 bytes. The size assertion above keeps the indexing below inside the string.
    for (int kind = 0; kind < 3; ++kind) {
        const size_t at = head.size() + static_cast<size_t>(kind) * 108;
        EXPECT_EQ(static_cast<unsigned char>(file[at]), 106u);
        // Compared as unsigned bytes: where char is signed, an entry of 0x80 or more would turn
        // negative and never match.
        EXPECT_TRUE(std::equal(defaults.palette(kind).begin(), defaults.palette(kind).end(),
                               reinterpret_cast<const unsigned char*>(file.data() + at + 1)));
        EXPECT_EQ(file[at + 107], '\n');
    }

    // The next start reads it back.
    globals.createConfig();
    // destroyAll removed the object that held the mask, so this value can only have come from the
    // file.
    EXPECT_EQ(TGlobals::config()->fileMask(), "*.S19");
}
