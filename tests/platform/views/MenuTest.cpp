// The menu bar and its boxes: opening, moving, choosing, hot keys, Alt letters, submenus,
// disabled entries and the help context of the highlighted entry; and the status line.
#include "platform/terminal/KeyCodes.h"
#include "platform/views/Commands.h"
#include "platform/views/TApplication.h"
#include "platform/views/TDeskTop.h"
#include "platform/views/TDialog.h"
#include "platform/views/TMenuBar.h"
#include "platform/views/TMenuBox.h"
#include "platform/views/TStatusItem.h"
#include "platform/views/TStatusLine.h"
#include "platform/views/TWindow.h"
#include "tests/support/TScreenHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A status line whose hint names the context and counts how often it was asked.
class THintLine : public TStatusLine {
public:
    using TStatusLine::TStatusLine;
    const char* hint(ushort ctx) override {
        ++asked;
        text = ctx >= 1000 ? "hint " + std::to_string(ctx) : "";
        return text.c_str();
    }
    int asked = 0;
    std::string text;
};

// A menu bar that counts the boxes it opens.
class TCountingMenuBar : public TMenuBar {
public:
    using TMenuBar::TMenuBar;
    TMenuView* newSubView(const TRect& bounds, TMenu* aMenu, TMenuView* aParentMenu) override {
        ++boxesOpened;
        return TMenuBar::newSubView(bounds, aMenu, aParentMenu);
    }
    int boxesOpened = 0;
};

// An application with a programmer-like menu tree and status line, recording the commands
// that reach it.
class TMenuApp : public TApplication {
public:
    explicit TMenuApp(TPlatformContext& c)
        : TApplication(c, TProgInit(&TMenuApp::initStatusLine, &TMenuApp::initMenuBar,
                                    &TProgram::initDeskTop)) {}

    static TMenuBar* initMenuBar(TRect r) {
        TView::disableCommand(102);
        r.b.y = r.a.y + 1;
        return new TCountingMenuBar(
            r, *new TSubMenu("~F~ile", kb::AltF, 1002) +
                   *new TMenuItem("~N~ew", 100, kb::NoKey, 1006) +
                   *new TMenuItem("~L~oad", 101, kb::F8, 1007, "F8") +
                   *new TMenuItem("~S~ave", 102, kb::F7, 1008, "F7") + newLine() +
                   *new TMenuItem(
                       "~C~onfiguration", kb::NoKey,
                       new TMenu(*new TMenuItem("Setup General", 104, kb::F9, 1011, "F9") +
                                 *new TMenuItem("Setup Color", 105, kb::ShiftF9, 1012, "Shift-F9")),
                       1010) +
                   newLine() + *new TMenuItem("E~x~it", 110, kb::AltX, 1017, "Alt-X") +
                   *new TSubMenu("~W~indows", kb::AltW, 1005) +
                   *new TMenuItem("~N~ext", cmNext, kb::F6, 1032, "F6"));
    }
    static TStatusLine* initStatusLine(TRect r) {
        r.a.y = r.b.y - 1;
        return new THintLine(
            r, *new TStatusDef(0, 0) + *new TStatusItem("~F1~ Help", kb::F1, cmHelp) +
                   *new TStatusItem("~F5~ Menu", kb::F5, cmMenu) +
                   *new TStatusItem("~F7~ Save", kb::F7, 102) +
                   *new TStatusItem(nullptr, kb::PgDn, 130) + *new TStatusDef(1, 999) +
                   *new TStatusItem("~F1~ Help", kb::F1, cmHelp) + *new TStatusDef(1002, 0xFFFF) +
                   *new TStatusItem("~F1~ Help", kb::F1, cmHelp) +
                   *new TStatusItem(nullptr, kb::F5, cmMenu));
    }
    void handleEvent(TEvent& e) override {
        if (e.what == evCommand && e.message.command != cmMenu) {
            commands.push_back(e.message.command);
        }
        TApplication::handleEvent(e);
    }
    THintLine* hints() { return static_cast<THintLine*>(statusLine); }
    TCountingMenuBar* bar() { return static_cast<TCountingMenuBar*>(menuBar); }
    std::vector<ushort> commands;
};

class Menu : public ::testing::Test {
protected:
    TScreenHarness h;
    TMenuApp app{h.context()};
    using Cmds = std::vector<ushort>;
};

} // namespace

TEST_F(Menu, TheBarAndTheStatusLineShowTheirItems) {
    app.flushScreen();
    // Items start in column 1, each with a blank on either side.
    EXPECT_TRUE(h.rowIs(0, "  File  Windows"));
    EXPECT_TRUE(h.attrIs(2, 0, 0x74)); // shortcut letter
    EXPECT_TRUE(h.attrIs(3, 0, 0x70));
    EXPECT_TRUE(h.rowIs(24, " F1 Help  F5 Menu  F7 Save"));
    EXPECT_TRUE(h.attrIs(1, 24, 0x74));
    EXPECT_TRUE(h.attrIs(20, 24, 0x78)); // Save is disabled
}

TEST_F(Menu, F5OpensTheBarAndTheHintFollowsTheHighlight) {
    h.press(kb::F5)
        .expectAttr(1, 0, 0x20) // " File " selected
        .expectAttr(2, 0, 0x24) // its shortcut letter
        .expectAttrs(3, 0, 4, 0x20)
        .expectRow(24, " F1 Help \xB3 hint 1002")
        .press(kb::Down) // opens File, one column left of its title
        .expectText(0, 1, " \xDA\xC4\xC4")
        .expectText(1, 2, "\xB3 New ")
        .expectAttr(3, 2, 0x24)
        .expectAttr(4, 2, 0x20)
        .expectRow(24, " F1 Help \xB3 hint 1006")
        .press(kb::Down)
        .expectRow(24, " F1 Help \xB3 hint 1007")
        .press(kb::Enter)
        .check([&] { EXPECT_EQ(app.commands, (Cmds{101})); })
        .expectRow(1, std::string(80, '\xB0'))
        .expectRow(24, " F1 Help  F5 Menu  F7 Save");
    h.run(app);
}

TEST_F(Menu, TheBoxShowsHotKeysSeparatorsAndSubmenuArrows) {
    h.press(kb::AltF)
        .expectText(0, 2, " \xB3 New" + std::string(14, ' ') + "\xB3 ")
        .expectText(0, 3, " \xB3 Load" + std::string(10, ' ') + "F8 \xB3 ")
        .expectText(0, 5, " \xC3\xC4\xC4")
        .expectText(0, 6, " \xB3 Configuration  \x10 \xB3 ")
        .expectText(0, 9, " \xC0\xC4")
        .check([&] {
            auto* box = dynamic_cast<TMenuBox*>(TView::TheTopView);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->size.x, 22); // "Configuration" + 6 + 3 for the arrow
            EXPECT_EQ(box->size.y, 9);  // seven entries and the frame
        })
        .expectAttr(22, 5, 0x08) // the box's shadow: two columns to the right
        .expectAttr(23, 10, 0x08)
        .expectAttr(1, 10, 0x71) // and one row below, from the third column
        .press(kb::Esc);
    h.run(app);
}

TEST_F(Menu, ADisabledEntryIsDrawnDisabledAndDoesNothing) {
    h.press(kb::AltF)
        .expectAttr(3, 4, 0x78) // Save, disabled
        .press({kb::Down, kb::Down})
        .expectAttr(3, 4, 0x28) // highlighted but disabled
        .press(kb::Enter)
        .press('s') // its letter is not offered either
        .check([&] {
            EXPECT_TRUE(app.commands.empty());
            EXPECT_NE(dynamic_cast<TMenuBox*>(TView::TheTopView), nullptr); // still open
        })
        .press(kb::Esc)
        .check([&] { EXPECT_EQ(TView::TheTopView, nullptr); })
        .press(kb::F7) // nor its hot key
        .check([&] { EXPECT_TRUE(app.commands.empty()); })
        .act([] { TView::enableCommand(102); })
        .expectAttr(20, 24, 0x74) // the status key follows the change
        .expectAttr(22, 24, 0x70)
        .press(kb::F7)
        .check([&] { EXPECT_EQ(app.commands, (Cmds{102})); })
        .press(kb::AltF)
        .expectAttr(3, 4, 0x24) // it opens where it was left: on Save, now enabled
        .expectAttr(4, 4, 0x20)
        .press('s')
        .check([&] {
            EXPECT_EQ(app.commands, (Cmds{102, 102}));
        });
    h.run(app);
}

TEST_F(Menu, HotKeysWorkWithTheMenuClosedAndFromAnOpenMenu) {
    h.press(kb::F8)
        .check([&] { EXPECT_EQ(app.commands, (Cmds{101})); })
        .press(kb::ShiftF9) // in a submenu
        .check([&] {
            EXPECT_EQ(app.commands, (Cmds{101, 105}));
        })
        .press(kb::AltF)
        .press(kb::F9) // closes the menu and sends it
        .check([&] {
            EXPECT_EQ(app.commands, (Cmds{101, 105, 104}));
            EXPECT_EQ(TView::TheTopView, nullptr);
        });
    h.run(app);
}

TEST_F(Menu, AltLettersPlainLettersAndArrowsMoveBetweenMenus) {
    h.press(kb::AltW)
        .expectText(6, 2, " \xB3 Next") // the Windows box under its title
        .press(kb::Left)                // back to File, opened
        .expectText(0, 2, " \xB3 New")
        .press(kb::AltW)
        .expectText(6, 2, " \xB3 Next")
        .press(kb::AltF)
        .press('x')
        .check([&] { EXPECT_EQ(app.commands, (Cmds{110})); });
    h.run(app);
}

TEST_F(Menu, ASubmenuOpensBelowItsEntry) {
    h.press(kb::AltF)
        .press('c')
        .expectText(2, 7, " \xDA\xC4")
        .expectText(2, 8, " \xB3 Setup General")
        .expectRow(24, " F1 Help \xB3 hint 1011")
        .press(kb::Down)
        .expectRow(24, " F1 Help \xB3 hint 1012")
        .press(kb::Esc) // closes the submenu only
        .expectRow(24, " F1 Help \xB3 hint 1010")
        .press(kb::Enter) // opens it again at the entry last highlighted
        .expectRow(24, " F1 Help \xB3 hint 1012")
        .press(kb::Enter)
        .check([&] { EXPECT_EQ(app.commands, (Cmds{105})); });
    h.run(app);
}

TEST_F(Menu, SeparatorsAreSkippedAndHomeEndJump) {
    h.press(kb::AltF)
        .press({kb::Down, kb::Down, kb::Down}) // New -> Load -> Save -> Configuration
        .expectRow(24, " F1 Help \xB3 hint 1010")
        .press(kb::Up)
        .expectRow(24, " F1 Help \xB3 hint 1008")
        .press(kb::End)
        .expectRow(24, " F1 Help \xB3 hint 1017")
        .press(kb::Home)
        .expectRow(24, " F1 Help \xB3 hint 1006")
        .press(kb::Up) // wraps to the last
        .expectRow(24, " F1 Help \xB3 hint 1017")
        .press(kb::Esc);
    h.run(app);
}

TEST_F(Menu, TheMouseOpensAndChooses) {
    h.click(2, 0)
        .expectText(0, 2, " \xB3 New")
        .advanceClock(1000)
        .click(5, 3) // Load
        .check([&] { EXPECT_EQ(app.commands, (Cmds{101})); })
        .advanceClock(1000)
        .click(9, 0) // Windows
        .advanceClock(1000)
        .click(50, 15) // outside: closes
        .check([&] {
            EXPECT_EQ(TView::TheTopView, nullptr);
            EXPECT_EQ(app.commands, (Cmds{101}));
        });
    h.run(app);
}

// Press on a title, drag, release: the entry under the pointer when the button comes up is
// chosen; dragging onto another title opens its box instead.
TEST_F(Menu, DraggingChoosesTheEntryWhereTheButtonComesUp) {
    h.mouseDown(2, 0)
        .expectText(0, 2, " \xB3 New")
        .expectRow(24, " F1 Help \xB3 hint 1002") // no entry highlighted under the held title
        .mouseMove(5, 3)
        .expectRow(24, " F1 Help \xB3 hint 1007")
        .expectAttr(4, 3, 0x20) // Load highlighted
        .mouseUp(5, 3)
        .check([&] {
            EXPECT_EQ(app.commands, (Cmds{101}));
            EXPECT_EQ(TView::TheTopView, nullptr);
        })
        .advanceClock(1000)
        .mouseDown(9, 0)
        .mouseMove(9, 2)
        .expectRow(24, " F1 Help \xB3 hint 1032")
        .mouseMove(2, 0) // onto the File title: its box takes the Windows box's place
        .expectText(0, 2, " \xB3 New")
        .check([&] {
            auto* box = dynamic_cast<TMenuBox*>(TView::TheTopView);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->menu->items->name, "~N~ew");
        })
        .mouseMove(5, 8)
        .expectRow(24, " F1 Help \xB3 hint 1017")
        .mouseUp(5, 8)
        .check([&] {
            EXPECT_EQ(app.commands, (Cmds{101, 110}));
            EXPECT_EQ(TView::TheTopView, nullptr);
        });
    h.run(app);
}

// Released away from every entry after passing over one, or on a separator, the button closes
// the whole menu and chooses nothing. A disabled entry is no choice either: its box stays.
TEST_F(Menu, ReleasingTheButtonOnNoEntryClosesTheMenu) {
    h.mouseDown(2, 0)
        .mouseMove(5, 2)
        .mouseMove(50, 15) // away from the menus: nothing highlighted
        .expectRow(24, " F1 Help \xB3 hint 1002")
        .mouseUp(50, 15)
        .check([&] { EXPECT_EQ(TView::TheTopView, nullptr); })
        .advanceClock(1000)
        .mouseDown(2, 0)
        .mouseMove(5, 5) // the separator under Save
        .mouseUp(5, 5)
        .check([&] { EXPECT_EQ(TView::TheTopView, nullptr); })
        .advanceClock(1000)
        .mouseDown(2, 0)
        .mouseMove(5, 4) // Save, disabled
        .mouseUp(5, 4)
        .check([&] {
            EXPECT_TRUE(app.commands.empty());
            EXPECT_NE(dynamic_cast<TMenuBox*>(TView::TheTopView), nullptr);
        })
        .expectRow(24, " F1 Help \xB3 hint 1008")
        .press(kb::Esc)
        .check([&] {
            EXPECT_EQ(TView::TheTopView, nullptr);
            EXPECT_TRUE(app.commands.empty());
        });
    h.run(app);
}

// A click inside the box but on no entry (its frame) keeps the box open and puts the
// highlight back on the box's default entry; the pointer moving without a button moves
// nothing; a press on another title while a box is open opens that title's box.
TEST_F(Menu, AClickOnTheBoxFrameKeepsItOpenOnItsDefault) {
    h.press(kb::AltF)
        .press(kb::Down)
        .press(kb::Esc) // Load is File's default from now on
        .press(kb::AltF)
        .press(kb::Down)
        .expectRow(24, " F1 Help \xB3 hint 1008")
        .mouseDown(1, 1)
        .expectRow(24, " F1 Help \xB3 hint 1002") // no entry highlighted while it is down
        .mouseUp(1, 1)
        .expectRow(24, " F1 Help \xB3 hint 1007")
        .check([&] { EXPECT_NE(dynamic_cast<TMenuBox*>(TView::TheTopView), nullptr); })
        .mouseMove(5, 4, 0)
        .expectRow(24, " F1 Help \xB3 hint 1007")
        .click(9, 0)
        .expectText(6, 2, " \xB3 Next")
        .expectRow(24, " F1 Help \xB3 hint 1032")
        .press(kb::Esc)
        .check([&] {
            EXPECT_EQ(TView::TheTopView, nullptr);
            EXPECT_TRUE(app.commands.empty());
        });
    h.run(app);
}

// F5 (cmMenu through the status line) in an open box closes the box and leaves the bar open
// on its title; in the bar it does nothing. The Alt letter of the open box's own title
// leaves the box as it is. Another status key's command closes them all and goes on.
TEST_F(Menu, F5InABoxClosesOnlyTheBoxAndItsOwnAltLetterDoesNothing) {
    int opened = 0;
    h.press(kb::AltF)
        .press(kb::Down)
        .check([&] { opened = app.bar()->boxesOpened; })
        .press(kb::AltF)
        .expectRow(24, " F1 Help \xB3 hint 1007")
        .expectText(0, 2, " \xB3 New")
        .check([&] { EXPECT_EQ(app.bar()->boxesOpened, opened) << "the same box, not a new one"; })
        .press(kb::F5)
        .expectRow(1, std::string(80, '\xB0'))
        .expectAttr(3, 0, 0x20) // " File " still highlighted in the bar
        .check([&] { EXPECT_NE(dynamic_cast<TMenuBar*>(TView::TheTopView), nullptr); })
        .press(kb::F5)
        .press(kb::Up) // in the bar only Down opens the box
        .check([&] {
            EXPECT_NE(dynamic_cast<TMenuBar*>(TView::TheTopView), nullptr);
            EXPECT_EQ(app.bar()->boxesOpened, opened);
        })
        .press(kb::Down) // opens File again, on the entry it was left on
        .expectRow(24, " F1 Help \xB3 hint 1007")
        .check([&] { EXPECT_TRUE(app.commands.empty()); })
        .press(kb::F1) // any other command closes every menu and reaches the application
        .check([&] {
            EXPECT_EQ(TView::TheTopView, nullptr);
            EXPECT_EQ(app.commands, (Cmds{cmHelp}));
        });
    h.run(app);
}

TEST_F(Menu, TheHintIsAskedOnlyWhenTheContextChanges) {
    int before = 0;
    h.idle()
        .check([&] { before = app.hints()->asked; })
        .idle()
        .idle()
        .check([&] { EXPECT_EQ(app.hints()->asked, before); })
        .press(kb::AltF)
        .check([&] {
            EXPECT_EQ(app.hints()->asked, before + 1);
            before = app.hints()->asked;
        })
        .idle()
        .idle()
        .check([&] { EXPECT_EQ(app.hints()->asked, before); })
        .press(kb::Esc);
    h.run(app);
}

TEST_F(Menu, StatusDefinitionsFollowTheFocusedViewsHelpContext) {
    auto* w = new TWindow(TRect(10, 5, 40, 15), "W", wnNoNumber);
    auto* v = new TView(TRect(1, 1, 5, 2));
    v->options |= ofSelectable;
    v->helpCtx = 500;
    w->insert(v);
    h.act([&] { TProgram::deskTop->insert(w); })
        .expectRow(24, " F1 Help") // contexts 1 to 999: F1 only, no hint for 500
        .act([&] { v->helpCtx = 2004; })
        .expectRow(24, " F1 Help \xB3 hint 2004")
        .press(kb::F5) // an invisible key of this definition
        .expectAttrs(3, 0, 4, 0x20)
        .press(kb::Esc)
        .act([&] { TView::destroy(w); })
        .expectRow(24, " F1 Help  F5 Menu  F7 Save")
        .press(kb::PgDn) // the invisible key of the desktop's definition
        .check([&] { EXPECT_EQ(app.commands, (Cmds{130})); })
        .click(12, 24) // F5 Menu
        .expectAttrs(3, 0, 4, 0x20)
        .press(kb::Esc);
    h.run(app);
}

TEST_F(Menu, AModalDialogKeepsTheMenuBarAwayButNotTheStatusLine) {
    auto* d = new TDialog(TRect(0, 0, 30, 8), "D");
    d->helpCtx = 2001;
    h.expectRow(24, " F1 Help \xB3 hint 2001")
        .press(kb::F8) // a menu hot key: the dialog does not pass it on
        .press(kb::F1) // a status key: turned into a command before the dialog sees it
        .press(kb::Esc);
    EXPECT_EQ(h.exec(*TProgram::deskTop, d), cmCancel);
    EXPECT_TRUE(app.commands.empty());
    TView::destroy(d);
}
