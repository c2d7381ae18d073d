// Setup Color from Shift-F9 in the programmer on the headless terminal: its layout, hints and
// Tab order, the groups and the entries their items edit, Ok on the screen and in
// Vorpager.cfg, Cancel, Reset by screen mode, and the colours of later boxes and windows.
#include "programmer/setup/dialogs/SetupColor.h"
#include "platform/views/Commands.h"
#include "platform/views/TColorDisplay.h"
#include "platform/views/TColorGroup.h"
#include "platform/views/TColorGroupList.h"
#include "platform/views/TColorItem.h"
#include "platform/views/TColorItemList.h"
#include "platform/views/TColorSelector.h"
#include "platform/views/TDeskTop.h"
#include "platform/views/TScreen.h"
#include "platform/views/TScrollBar.h"
#include "programmer/pager/service/TPagerBackup.h"
#include "programmer/pager/service/TTickTimer.h"
#include "programmer/pager/window/TPagerWindow.h"
#include "programmer/setup/config/TConfigFileFormat.h"
#include "programmer/setup/config/TPaletteSet.h"
#include "programmer/setup/dialogs/TSetupColorDialog.h"
#include "programmer/shell/data/Commands.h"
#include "programmer/shell/data/MessageTable.h"
#include "programmer/shell/views/MessageBox.h"
#include "tests/programmer/setup/dialogs/SetupFixture.h"
#include "tests/support/TTestEvents.h"

#include <optional>
#include <string>
#include <vector>

namespace {

// The dialog, 61 by 18, centred in the desktop (rows 2 to 23): screen (9, 4) to (70, 22).
constexpr int left = 9;
// Screen row; the desktop starts at row 2, so bounds inside it use top - 2. The dialog is 18 of
// the desktop's 22 rows high, which leaves 4 to split: 2 + 2 = 4.
constexpr int top = 4;
const std::string hintPrefix = " F1 Help \xB3 ";

// Null both when no modal view is up and when the top view is some other dialog, which the menu
// test uses to tell the two setup dialogs apart.
TSetupColorDialog* shownDialog() {
    return dynamic_cast<TSetupColorDialog*>(TView::TheTopView);
}

// The three palettes as Vorpager.cfg holds them, after its first five lines.
std::string palettesOf(const std::string& config) {
    // Each pass moves just past one line feed, so after five passes the offset is at the first
    // palette's count byte. The text must hold at least five line feeds: a failed find gives npos,
    // and npos + 1 wraps to 0, which would start over at the beginning.
    std::size_t at = 0;
    for (int line = 0; line < 5; ++line) {
        at = config.find('\n', at) + 1;
    }
    return config.substr(at);
}

// Formats a default-constructed record and cuts it the same way as the real file, so both sides of
// a comparison start at the first count byte.
std::string defaultPalettes() {
    return palettesOf(TConfigFileFormat::format(TConfigRecord{}));
}

// The scripted tests queue their keys and checks first, and h.run plays them. The lambdas capture
// locals by reference, so those locals must live until h.run returns.
class SetupColorTest : public SetupFixture {
protected:
    // The screen mode is static and outlives the test; the screen mode test leaves it changed, and
    // Reset picks its default palette from it.
    void TearDown() override { TScreen::screenMode = TScreen::smCO80; }

    // The program's own colour entries, not the dialog's working copy. They count from 0 while
    // palette entries count from 1, so entry 8, the title bar, is colors()[7].
    TPaletteSet::Entries& colors() { return TGlobals::config()->palette(TPaletteSet::color); }
};

} // namespace

TEST_F(SetupColorTest, OpensWithItsViewsAndTheFocusOnTheGroups) {
    makeApp();
    closeAbout()
        .press(kb::ShiftF9)
        .expectGolden("setup-color")
        .check([&] {
            TSetupColorDialog* d = shownDialog();
            ASSERT_NE(d, nullptr);
            // The bounds are relative to the desktop, hence top - 2, while the text checks further
            // down use screen rows.
            EXPECT_EQ(d->getBounds(), TRect(left, top - 2, left + 61, top + 16));
            EXPECT_EQ(d->dragMode, dmLimitAll | dmDragMove);
            // One count byte followed by 106 palette entries.
            EXPECT_EQ(d->dataSize(), 107);
            EXPECT_EQ(d->current, d->groupList());
            EXPECT_EQ(d->groupList()->getBounds(), TRect(3, 3, 18, 14));
            EXPECT_EQ(d->itemList()->getBounds(), TRect(21, 3, 41, 14));
            EXPECT_EQ(d->foreground()->getBounds(), TRect(45, 3, 57, 7));
            EXPECT_EQ(d->background()->getBounds(), TRect(45, 9, 57, 11));
            EXPECT_EQ(d->display()->getBounds(), TRect(44, 12, 54, 14));
            EXPECT_EQ(d->foreground()->colorCount(), 16);
            EXPECT_EQ(d->background()->colorCount(), 8);
            ASSERT_NE(d->groupList()->vScrollBar, nullptr);
            EXPECT_EQ(d->groupList()->vScrollBar->getBounds(), TRect(18, 3, 19, 14));
            EXPECT_EQ(d->itemList()->vScrollBar->getBounds(), TRect(41, 3, 42, 14));
            // The sample shows the first item of the first group: "Background Color".
            EXPECT_EQ(d->display()->color, &const_cast<TPalette&>(d->palette())[1]);
        })
        .expectText(left + 24, top, " Setup Color ")
        .expectText(left + 3, top + 2, "Group")
        .expectText(left + 21, top + 2, "Item")
        .expectText(left + 46, top + 2, "Foreground")
        .expectText(left + 46, top + 8, "Background")
        .expectText(left + 44, top + 12, "Item Color")
        .expectAttrs(left + 44, top + 13, 10, 0x71)
        .expectText(left + 27, top + 15, "Reset")
        .expectRow(24, hintPrefix + "Choose general color group to modify")
        .press(kb::Tab)
        .expectRow(24, hintPrefix + "Choose specific item in color group to modify")
        .press(kb::Tab)
        .expectRow(24, hintPrefix + "Set the foreground color for selected item")
        .press(kb::Tab)
        .expectRow(24, hintPrefix + "Set the background color for selected item")
        .press(kb::Tab)
        .expectRow(24, hintPrefix + "Reset to the default color palette")
        .press(kb::Tab)
        .expectRow(24, hintPrefix + "Close and accept the settings in this dialog box")
        .press(kb::Tab)
        .expectRow(24, hintPrefix + "Close this dialog box, without accepting the settings")
        .press(kb::Tab)
        .check([&] { EXPECT_EQ(shownDialog()->current, shownDialog()->groupList()); })
        .press(kb::AltF)
        .check([&] { EXPECT_EQ(shownDialog()->current, shownDialog()->foreground()); })
        .press(kb::AltI)
        .check([&] { EXPECT_EQ(shownDialog()->current, shownDialog()->itemList()); })
        .press(kb::AltB)
        .check([&] { EXPECT_EQ(shownDialog()->current, shownDialog()->background()); })
        .press(kb::AltG)
        .check([&] { EXPECT_EQ(shownDialog()->current, shownDialog()->groupList()); })
        .press(kb::Esc);
    // Nothing above has been played until here; the last Esc closes the dialog so that the modal
    // loop inside the script can end.
    h.run(*app);
}

// Every group in list order, and for each item the palette entry the sample then shows.
TEST_F(SetupColorTest, EachItemEditsItsPaletteEntry) {
    // An item's number is its palette entry counted from 1, the index TPalette itself takes, with
    // the count byte at 0.
    struct Group {
        const char* name;
        std::vector<std::pair<std::string, int>> items;
    };
    // The numbers have gaps, as 44 and 60 have no item. The two later box groups repeat places of
    // "Dialogs" at an offset: active frame 33, icons 34 and static text 37 become 65, 66 and 69
    // (plus 32) for "Popup Message", and 81, 82 and 85 (plus 48) for "Pager Contact".
    const std::vector<Group> expected = {
        {"Desktop", {{"Background Color", 1}, {"Title Bar", 8}}},
        {"Desktop Menus",
         {{"Normal enabled", 2},
          {"Normal disabled", 3},
          {"Shortcut character", 4},
          {"Selected enabled", 5},
          {"Selected disabled", 6},
          {"Shortcut selected", 7}}},
        {"Dialogs", {{"Frame passive", 32},    {"Frame active", 33},     {"Frame icons", 34},
                     {"Scroll bar", 35},       {"Scroll bar icons", 36}, {"Static text", 37},
                     {"Label deselected", 38}, {"Label selected", 39},   {"Label shortcut", 40},
                     {"Button normal", 41},    {"Button default", 42},   {"Button selected", 43},
                     {"Button shortcut", 45},  {"Button shadow", 46},    {"Cluster normal", 47},
                     {"Cluster selected", 48}, {"Cluster shortcut", 49}, {"Input normal", 50},
                     {"Input selected", 51},   {"Input arrow", 52},      {"History button", 53},
                     {"History sides", 54},    {"History bar", 55},      {"History bar icons", 56},
                     {"List normal", 57},      {"List focused", 58},     {"List selected", 59},
                     {"Information pane", 61}, {"Read only", 62}}},
        {"Help Screen",
         {{"Frame", 9},
          {"Frame icons", 10},
          {"Scroll bar", 11},
          {"Scroll bar icons", 12},
          {"Help text", 13}}},
        {"Popup Message",
         {{"Frame", 65},
          {"Frame icons", 66},
          {"Message Text", 69},
          {"Button normal", 73},
          {"Button selected", 75},
          {"Button shortcut", 77},
          {"Button shadow", 78}}},
        {"Pager Contact", {{"Frame", 81}, {"Frame icons", 82}, {"Message Text", 85}}},
    };
    makeApp();
    // Driven by hand instead of by a script: the dialog is inserted without being run modally, and
    // each key goes straight to its handleEvent.
    auto* dialog = new TSetupColorDialog;
    TProgram::deskTop->insert(dialog);
    dialog->setData(app->getPalette().data());
    auto key = [&](ushort code) {
        TEvent e = TTestEvents::key(code);
        dialog->handleEvent(e);
    };
    // Stops the test here on a mismatch, because the loop below indexes expected and the list by
    // the same number.
    ASSERT_EQ(dialog->groupList()->groupCount(), static_cast<int>(expected.size()));
    for (std::size_t g = 0; g < expected.size(); ++g) {
        // The previous pass left the item list current, and Down goes to the current view, so the
        // group list must take the focus back before it can step to the next group.
        dialog->groupList()->select();
        // The first group is already focused when the dialog opens; a Down here would shift every
        // later comparison by one.
        if (g > 0) {
            key(kb::Down);
        }
        char name[32];
        dialog->groupList()->getText(name, static_cast<int>(g), 31);
        EXPECT_STREQ(name, expected[g].name);
        const auto& items = expected[g].items;
        ASSERT_EQ(dialog->itemList()->range, static_cast<int>(items.size())) << name;
        dialog->itemList()->select();
        // Goes to the first item whatever the list's position was, so that i Downs lead to item i.
        key(kb::CtrlPgUp);
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (i > 0) {
                key(kb::Down);
            }
            char text[32];
            dialog->itemList()->getText(text, static_cast<int>(i), 31);
            EXPECT_EQ(text, items[i].first) << name;
            // Compares addresses, not colours: two entries may hold the same attribute, and only
            // the address proves which entry the selectors would change.
            EXPECT_EQ(dialog->display()->color,
                      &const_cast<TPalette&>(dialog->palette())[items[i].second])
                << name << " " << text;
        }
    }
    // No modal loop owns this dialog's end, so the test removes it itself.
    TView::destroy(dialog);
}

TEST_F(SetupColorTest, OkShowsTheTitleBarInItsNewColourAtOnceAndWritesTheFile) {
    makeApp();
    closeAbout()
        .expectAttrs(0, 0, 80, 0x1F)
        .press(kb::ShiftF9)
        .press(kb::Tab)  // the items of "Desktop"
        .press(kb::Down) // "Title Bar"
        .check([&] {
            // An attribute keeps the foreground in its low four bits and the background above
            // them: 0x1F splits into 0x0F and 0x01.
            EXPECT_EQ(shownDialog()->foreground()->color, 0x0F);
            EXPECT_EQ(shownDialog()->background()->color, 0x01);
        })
        .press({kb::Tab, kb::Tab}) // the background selector
        .press(kb::Right)          // blue to green
        .expectAttrs(left + 44, top + 12, 10, 0x2F)
        .check([&] { EXPECT_EQ(colors()[7], 0x1F); }) // nothing reaches the program yet
        .expectAttrs(0, 0, 80, 0x1F)
        .press(kb::Enter)
        .check([&] { EXPECT_EQ(TView::TheTopView, nullptr); })
        .expectAttrs(0, 0, 80, 0x2F)
        .expectAttr(0, 2, 0x71)
        .check([&] {
            // Only the background moved, from 1 to 2, so 0x1F became 0x2F.
            EXPECT_EQ(colors()[7], 0x2F);
            // Starts from the default text and changes one byte, so the comparison also proves
            // that no other entry of the three palettes was touched.
            std::string expected = defaultPalettes();
            expected[1 + 7] = '\x2F'; // colour palette: count byte, then entry 8
            EXPECT_EQ(palettesOf(config()), expected);
        });
    h.run(*app);
    // The next start shows it too.
    globals.destroyAll();
    // The globals are built anew and nothing sets a colour in between, so 0x2F can only come from
    // the file.
    makeApp();
    closeAbout().expectAttrs(0, 0, 80, 0x2F);
    h.run(*app);
}

// Everything the palette colours shows the new colours as soon as the dialog is gone: the
// menu bar too, without waiting for a menu to be opened, with option windows open (whose
// commands leave the menus as they were, so nothing else redraws the bar).
TEST_F(SetupColorTest, OkRedrawsTheMenuBarAndTheStatusLineAtOnce) {
    makeApp();
    closeAbout()
        .press(kb::AltF)
        .press('n') // New: the option windows
        .expectAttrs(0, 1, 2, 0x70)
        .expectAttr(0, 24, 0x70)
        .press(kb::ShiftF9)
        .press(kb::Down) // "Desktop Menus"
        .press(kb::Tab)  // "Normal enabled"
        .check([&] {
            // "Normal enabled" is entry 2, 0x70: black on light grey. One step left takes the
            // background from 7 to 6, which gives 0x60.
            EXPECT_EQ(shownDialog()->foreground()->color, 0x00);
            EXPECT_EQ(shownDialog()->background()->color, 0x07);
        })
        .press({kb::Tab, kb::Tab}) // the background selector
        .press(kb::Left)           // light grey to brown
        .expectAttrs(0, 1, 2, 0x70)
        .press(kb::Enter)
        .check([&] {
            EXPECT_EQ(TView::TheTopView, nullptr);
            EXPECT_EQ(colors()[1], 0x60);
        })
        .expectAttrs(0, 1, 2, 0x60)
        .expectAttr(0, 24, 0x60);
    h.run(*app);
}

// Leaves the dialog in three ways after a change: Esc, Alt-F3 and the Cancel button. From the
// foreground selector the four Tabs pass the background, Reset and Ok before they reach Cancel.
TEST_F(SetupColorTest, CancelLeavesTheScreenAndTheFileAsTheyWere) {
    makeApp();
    // Filled by a step of the script, once the About box is closed, and read by later steps; it is
    // empty while the script is being queued.
    std::optional<Stamp> before;
    std::string bytes;
    closeAbout()
        .act([&] {
            before = stamp();
            bytes = config();
        })
        .press(kb::ShiftF9)
        .press(kb::AltF)
        .press(kb::Right) // "Background Color": foreground 1 to 2
        .expectAttrs(left + 44, top + 12, 10, 0x72)
        .press(kb::Esc)
        .expectAttr(0, 3, 0x71)
        .check([&] {
            EXPECT_EQ(colors()[0], 0x71);
            // The stamp catches a rewrite with identical bytes, which comparing the contents alone
            // would miss.
            EXPECT_EQ(stamp(), *before);
            EXPECT_EQ(config(), bytes);
        })
        .press(kb::ShiftF9)
        .press(kb::AltF)
        .press(kb::Right)
        .press(kb::AltF3)
        .press(kb::ShiftF9)
        .press(kb::AltF)
        .press(kb::Right)
        .press({kb::Tab, kb::Tab, kb::Tab, kb::Tab}) // Cancel
        .press(kb::Enter)
        .expectAttr(0, 3, 0x71)
        .check([&] { EXPECT_EQ(stamp(), *before); });
    h.run(*app);
}

TEST_F(SetupColorTest, ResetThenOkBringsBackTheDefaultPalette) {
    {
        // An earlier run's configuration. The palettes are declared first so that they outlive the
        // configuration built on them, and the block must end before makeApp so that the program
        // starts from these colours.
        TPaletteSet palettes;
        TProgrammerConfig earlier(palettes, dir.path());
        for (int kind = 0; kind < TPaletteSet::kindCount; ++kind) {
            // A different value for each kind, 0x4E, 0x4F and 0x50, so the file check below can
            // tell which palette was reset and which were kept.
            palettes.palette(kind).fill(static_cast<std::uint8_t>(0x4E + kind));
        }
    }
    makeApp();
    closeAbout()
        .expectAttrs(0, 0, 80, 0x4E)
        .press(kb::ShiftF9)
        .press(kb::AltR) // Reset
        .check([&] {
            const TPalette& p = shownDialog()->palette();
            // Guards the loop below, which runs over entryCount entries of p.
            ASSERT_EQ(p.size(), TPaletteSet::entryCount);
            const auto& defaults = TPaletteSet::defaultPalette(TPaletteSet::color);
            // The dialog's palette counts from 1 and the default array from 0, hence i - 1.
            for (int i = 1; i <= TPaletteSet::entryCount; ++i) {
                EXPECT_EQ(p[i], defaults[static_cast<std::size_t>(i - 1)]) << i;
            }
            // Reset was pressed by its shortcut, yet the focus is back on the groups and the
            // sample on the first entry, as when the dialog opened.
            EXPECT_EQ(shownDialog()->current, shownDialog()->groupList());
            EXPECT_EQ(shownDialog()->display()->color, &const_cast<TPalette&>(p)[1]);
            EXPECT_EQ(colors()[0], 0x4E); // only Ok hands it over
        })
        .expectAttrs(left + 44, top + 12, 10, 0x71)
        .expectAttrs(0, 0, 80, 0x4E)
        .press(kb::Enter)
        .expectAttrs(0, 0, 80, 0x1F)
        .check([&] {
            // The colour palette as it ships; the other two are written as they were.
            std::string expected = defaultPalettes();
            // One stored palette takes 108 bytes: the count byte 0x6A (106), 106 entries and a
            // line feed. The first 108 are the colour palette, and the rest are the two Reset must
            // leave alone.
            EXPECT_EQ(palettesOf(config()).substr(0, 108), expected.substr(0, 108));
            EXPECT_EQ(palettesOf(config()).substr(108), "\x6A" + std::string(106, '\x4F') +
                                                            "\n\x6A" + std::string(106, '\x50') +
                                                            "\n");
        });
    h.run(*app);
}

TEST_F(SetupColorTest, ResetTakesTheDefaultOfTheScreenMode) {
    makeApp();
    // The last case is a mode that is neither smMono nor smBW80; it falls back to the colour
    // palette.
    struct Case {
        ushort mode;
        int kind;
    } cases[] = {{TScreen::smMono, TPaletteSet::monochrome},
                 {TScreen::smBW80, TPaletteSet::blackWhite},
                 {TScreen::smCO80, TPaletteSet::color},
                 {0x0001, TPaletteSet::color}};
    for (const Case& c : cases) {
        TScreen::screenMode = c.mode;
        auto* dialog = new TSetupColorDialog;
        TProgram::deskTop->insert(dialog);
        // A filler for every entry, so that any entry Reset failed to replace would show up as
        // 0x33. Byte 0 is then set to the count that setData's record begins with.
        std::vector<uchar> record(107, 0x33);
        record[0] = 106;
        dialog->setData(record.data());
        EXPECT_EQ(dialog->palette()[50], 0x33);
        TEvent reset = TTestEvents::command(cmResetPalette);
        dialog->handleEvent(reset);
        // A cleared event shows that the dialog handled the command itself.
        EXPECT_EQ(reset.what, evNothing);
        std::vector<uchar> out(107);
        dialog->getData(out.data());
        EXPECT_EQ(out[0], 106);
        const auto& defaults = TPaletteSet::defaultPalette(c.kind);
        // Skips the count byte, so default entry 0 is compared with out[1].
        EXPECT_TRUE(std::equal(defaults.begin(), defaults.end(), out.begin() + 1)) << c.mode;
        TView::destroy(dialog);
    }
}

// "Popup Message", "Message Text" colours every later message box's text; "Pager Contact",
// "Message Text" the pager window's.
TEST_F(SetupColorTest, MessageTextColoursReachLaterBoxesAndThePagerWindow) {
    // The four Downs lead from "Desktop", the first group, to "Popup Message", the fifth. Both
    // groups are edited in one visit, so a single Ok must hand over both changes.
    makeApp();
    closeAbout()
        .press(kb::ShiftF9)
        .press({kb::Down, kb::Down, kb::Down, kb::Down}) // "Popup Message"
        .press(kb::AltI)
        .press({kb::Down, kb::Down}) // "Message Text", 0x70
        .press(kb::AltB)
        .press({kb::Left, kb::Left}) // background 7 to 5
        .press(kb::AltG)
        .press(kb::Down) // "Pager Contact"
        .press(kb::AltI)
        .press({kb::Down, kb::Down}) // "Message Text", 0x30
        .press(kb::AltF)
        .press(kb::Up) // foreground 0 to 15
        .press(kb::Enter)
        .check([&] {
            // Entries 69 and 85 counted from 1. The first went from 0x70 to 0x50 by its
            // background; the second from 0x30 to 0x3F, as Up from foreground 0 wraps round to 15.
            EXPECT_EQ(colors()[68], 0x50);
            EXPECT_EQ(colors()[84], 0x3F);
        })
        .act([&] { showText("\x03 Coloured ", mkInformation); })
        .check([&] {
            // The 42 by 11 box in the middle of the desktop: its text on row 9.
            const std::string row = h.terminal().row(9);
            // The box is still open at this point: showText has not returned, and the script goes
            // on inside it until the Enter below. The position in the row serves as the screen
            // column.
            const auto at = row.find("Coloured");
            ASSERT_NE(at, std::string::npos) << row;
            EXPECT_TRUE(h.attrIs(static_cast<int>(at), 9, 0x50));
        })
        .press(kb::Enter)
        .act([&] {
            // The timer and the backup are handed to the window, so they are declared before it,
            // and the window is destroyed before they go out of scope.
            TTickTimer ticks;
            TPagerBackup backup(backupFolder());
            auto* window =
                new TPagerWindow(*TGlobals::pager(), 0, &TPagerWindow::readFlow, ticks, backup);
            TProgram::deskTop->insert(window);
            // The program's loop does not run during this step, so the new window has to be
            // brought to the terminal by hand before its cells are checked.
            TProgram::application->flushScreen();
            // The message area starts two cells in from the window's corner.
            const TPoint area = window->makeGlobal(TPoint{2, 2});
            EXPECT_TRUE(h.attrIs(area.x + 5, area.y + 1, 0x3F));
            TView::destroy(window);
        });
    h.run(*app);
}

TEST_F(SetupColorTest, TheConfigurationMenuOpensBothDialogs) {
    makeApp();
    closeAbout()
        .press(kb::F5)
        .press(kb::Enter) // File
        .press('c')       // Configuration
        .expectRow(24, hintPrefix + "Setup up the programmer configuration")
        .press(kb::Enter)
        .check([&] {
            // Any dialog with Ok and Cancel would pass the next check; together with the null from
            // shownDialog it shows that the first menu entry opens one other than Setup Color.
            ASSERT_NE(TView::TheTopView, nullptr);
            EXPECT_NE(dynamic_cast<TOkCancelDialog*>(TView::TheTopView), nullptr);
            EXPECT_EQ(shownDialog(), nullptr); // Setup General
        })
        .press(kb::Esc)
        .press(kb::F5)
        .press(kb::Enter)
        .press('c')
        .press(kb::Down)
        .expectRow(24, hintPrefix + "Setup up the programmer color configuration")
        .press(kb::Enter)
        .check([&] { EXPECT_NE(shownDialog(), nullptr); })
        .press(kb::Esc);
    h.run(*app);
}
