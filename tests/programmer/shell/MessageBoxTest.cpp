// The message boxes: the buttons of each kind and the commands they end with, the text, the
// window keys (Ctrl-F5 keyboard move, Alt-F3) with their drag hints, the beep, and a golden
// screen per kind.
#include "programmer/shell/views/MessageBox.h"
#include "platform/views/Commands.h"
#include "platform/views/TDeskTop.h"
#include "platform/views/TStaticText.h"
#include "programmer/shell/data/Commands.h"
#include "programmer/shell/data/MessageTable.h"
#include "programmer/shell/views/TContextButton.h"
#include "programmer/shell/views/TPopupMessage.h"
#include "tests/programmer/shell/TShellFixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The same bytes that HintTableTest expects for context 2; the box has to show them while it is
// moved with the keyboard.
constexpr const char* dragHint =
    "\x18\x19\x1B\x1A Move  Shift-\x18\x19\x1B\x1A Resize  \x11\xC4\xD9 Done";

// A box of the default size is centred in the 80 x 22 desktop (rows 2 to 23): its frame
// starts at screen column 19, row 7.
constexpr int boxX = 19;
// (22 - 11) / 2 rounds down to 5, and desktop row 0 is screen row 2, which gives 7. A view's
// origin is in desktop coordinates, so the checks below compare it with boxY - 2, while x is the
// same in both.
constexpr int boxY = 7;

// Makes a box of 42 x 11 that has not been run yet. A kind without a title, such as mkNone, passes
// a null title instead of an empty string. The caller has to hand the box to exec or destroy it.
TPopupMessage* newBox(int kind, const char* text = " Some text ") {
    const std::string title(kindTitle(kind));
    return new TPopupMessage(TRect(0, 0, 42, 11), text, kind,
                             title.empty() ? nullptr : title.c_str(), hcNoContext);
}

// The buttons are picked out of the box's subviews by their type, so the frame and the text are
// passed over.
std::vector<TContextButton*> buttonsLeftToRight(TPopupMessage& box) {
    std::vector<TContextButton*> buttons;
    box.forEachView([&](TView* v) {
        if (auto* b = dynamic_cast<TContextButton*>(v)) {
            buttons.push_back(b);
        }
    });
    // Sorting by column makes the comparison independent of the order in which forEachView visits
    // the subviews.
    std::sort(buttons.begin(), buttons.end(),
              [](TView* a, TView* b) { return a->origin.x < b->origin.x; });
    return buttons;
}

// The harness script is written first and played while the box runs, so anything to be seen in an
// open box has to be checked from a step of that script.
class MessageBoxTest : public TShellFixture {
protected:
    void SetUp() override { makeApp(); }

    // Runs a box made by newBox through the script written before; its result, or nothing
    // when the script ran out first.
    std::optional<ushort> exec(TPopupMessage* box) {
        // The box is gone once this returns, so the tests must not touch their pointer after exec.
        // An empty result compares unequal to every command, so a script that ends too early fails
        // the test.
        std::optional<ushort> result = h.exec(*TProgram::deskTop, box);
        TView::destroy(box);
        return result;
    }
};

} // namespace

// Looks at the boxes as they are built, without running them.
TEST_F(MessageBoxTest, EachKindHasItsTitleAndButtons) {
    // Bounds are relative to the box and leave equal margins in its 42 columns: Ok spans 16 to 26,
    // with 16 columns free on either side, and Yes and No span 10 to 18 and 24 to 32, with 10 free
    // on either side.
    struct Button {
        const char* title;
        ushort command;
        ushort helpCtx;
        TRect bounds;
        bool isDefault;
    };
    struct Case {
        int kind;
        const char* title;
        std::vector<Button> buttons; // left to right
    } cases[] = {
        {mkNone, "", {}},
        {mkInformation, "Information", {{"Ok", cmOK, 1038, TRect(16, 8, 26, 10), true}}},
        {mkWarning,
         "Warning",
         {{"~C~ontinue", cmOK, 1039, TRect(7, 8, 19, 10), true},
          {"~A~bort", cmCancel, 1040, TRect(23, 8, 35, 10), false}}},
        {mkError, "Error", {{"Ok", cmOK, 1038, TRect(16, 8, 26, 10), true}}},
        {mkRetryWarning,
         "Warning",
         {{"~R~etry", cmOK, 1039, TRect(7, 8, 19, 10), true},
          {"~A~bort", cmCancel, 1040, TRect(23, 8, 35, 10), false}}},
        {mkQuery,
         "Query",
         {{"~Y~es", cmOK, 1041, TRect(10, 8, 18, 10), true},
          {"~N~o", cmCancel, 1042, TRect(24, 8, 32, 10), false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        TPopupMessage* box = newBox(c.kind);
        EXPECT_EQ(box->title, c.title);
        // A box without buttons can be neither moved nor closed from its frame; the other kinds
        // allow both.
        EXPECT_EQ(box->flags, c.kind == mkNone ? 0 : (wfMove | wfClose));
        // Masked, so that further bits in dragMode or options do not matter here.
        EXPECT_EQ(box->dragMode & dmLimitAll, dmLimitAll);
        EXPECT_EQ(box->options & ofCentered, ofCentered);
        const std::vector<TContextButton*> buttons = buttonsLeftToRight(*box);
        // Has to stop the test on a mismatch, because the loop indexes both lists with the same i.
        ASSERT_EQ(buttons.size(), c.buttons.size());
        for (size_t i = 0; i < buttons.size(); ++i) {
            EXPECT_EQ(buttons[i]->title, c.buttons[i].title);
            EXPECT_EQ(buttons[i]->command, c.buttons[i].command);
            EXPECT_EQ(buttons[i]->helpCtx, c.buttons[i].helpCtx);
            EXPECT_EQ(buttons[i]->getBounds(), c.buttons[i].bounds);
            EXPECT_EQ(buttons[i]->amDefault, c.buttons[i].isDefault);
        }
        TView::destroy(box);
    }
}

TEST_F(MessageBoxTest, TheTextSitsInsideTheFrameAndWraps) {
    // The text comes from the message table, so its centring marks and line feeds are tried along
    // with the view.
    TPopupMessage* box = newBox(mkError, messageText(Msg::helpDisabled).data());
    TStaticText* text = nullptr;
    box->forEachView([&](TView* v) {
        if (auto* t = dynamic_cast<TStaticText*>(v)) {
            text = t;
        }
    });
    ASSERT_NE(text, nullptr);
    // The text area is 40 - 3 = 37 columns wide and the title line has 23 characters, so (37 - 23)
    // / 2 = 7 blanks go before it. The title's own leading blank is then at column 10 of the box
    // and its first asterisk at 11, where the colour is read.
    EXPECT_EQ(text->getBounds(), TRect(3, 2, 40, 8));
    // Title and body are centred; the three line feeds between them leave one empty line.
    h.expectText(boxX + 3, boxY + 2, std::string(7, ' ') + " *** Help Disabled *** ")
        .expectRow(boxY + 3, std::string(19, '\xB0') + "\xBA" + std::string(40, ' ') + "\xBA" +
                                 std::string(19, '\xB0'))
        .expectText(boxX + 4, boxY + 4, "Help file was not found!  Help will")
        .expectText(boxX + 4, boxY + 5, "not be available during programmer")
        .expectAttr(boxX + 11, boxY + 2, 0x70) // message text, entry 69
        .press(kb::Enter);
    EXPECT_EQ(exec(box), cmOK);
}

// Enter takes the default button and a plain letter takes the button that has it marked with
// tildes. Esc and Alt-F3 give cmCancel even where Ok is the one button.
TEST_F(MessageBoxTest, KeysEndTheBoxWithTheCommandOfTheirButton) {
    struct Case {
        int kind;
        ushort key;
        ushort result;
    } cases[] = {
        {mkInformation, kb::Enter, cmOK},
        {mkInformation, kb::Esc, cmCancel},
        {mkInformation, kb::AltF3, cmCancel},
        {mkWarning, kb::Enter, cmOK},
        {mkWarning, 'c', cmOK},
        {mkWarning, 'a', cmCancel},
        {mkWarning, kb::Esc, cmCancel},
        {mkError, kb::Enter, cmOK},
        {mkError, kb::AltF3, cmCancel},
        {mkRetryWarning, kb::Enter, cmOK},
        {mkRetryWarning, 'r', cmOK},
        {mkRetryWarning, 'a', cmCancel},
        {mkQuery, kb::Enter, cmOK},
        {mkQuery, 'y', cmOK},
        {mkQuery, 'n', cmCancel},
        {mkQuery, kb::Esc, cmCancel},
        {mkQuery, kb::AltF3, cmCancel},
        {mkNone, kb::Esc, cmCancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << ", key 0x" << std::hex << c.key);
        // Queued before the box exists; the box reads it when exec starts its loop.
        h.press(c.key);
        EXPECT_EQ(exec(newBox(c.kind)), c.result);
    }
}

TEST_F(MessageBoxTest, TabMovesTheDefaultToTheOtherButton) {
    // One Tab goes from Continue to Abort, and Enter then presses Abort, not the button that was
    // the default at the start.
    h.press(kb::Tab).press(kb::Enter);
    EXPECT_EQ(exec(newBox(mkWarning)), cmCancel);
    // With two buttons the second Tab comes back round to Yes.
    h.press(kb::Tab).press(kb::Tab).press(kb::Enter);
    EXPECT_EQ(exec(newBox(mkQuery)), cmOK);
}

TEST_F(MessageBoxTest, ABoxWithoutButtonsHasNoCloseIconAndIgnoresAltF3AndTheMouse) {
    TPopupMessage* box = newBox(mkNone);
    // The top edge is an unbroken line of 40 characters between the corners, where the other kinds
    // have the close icon in columns 2 to 4. The mouse is then pressed on that edge and dragged,
    // which must have no effect.
    h.expectText(boxX, boxY, "\xC9" + std::string(40, '\xCD') + "\xBB")
        .press(kb::AltF3)
        .mouseDown(boxX + 10, boxY)
        .mouseMove(boxX + 2, boxY + 3)
        .mouseUp(boxX + 2, boxY + 3)
        .check([&] {
            // Still the modal view, so Alt-F3 has not ended it.
            EXPECT_EQ(TView::TheTopView, box);
            EXPECT_EQ(box->origin, TPoint({boxX, boxY - 2}));
        })
        .press(kb::Esc);
    EXPECT_EQ(exec(box), cmCancel);
}

TEST_F(MessageBoxTest, CtrlF5MovesTheBoxWithTheArrowsAndShowsTheKeyboardHint) {
    // The hint before the move belongs to the focused Ok button, and it has to come back once the
    // move is over.
    TPopupMessage* box = newBox(mkError);
    h.expectRow(24, " F1 Help \xB3 Press Ok to exit this dialog box")
        .press(kb::CtrlF5)
        .press({kb::Left, kb::Left, kb::Up})
        .check([&] {
            EXPECT_TRUE(box->getState(sfDragging));
            EXPECT_EQ(box->getHelpCtx(), hcResizing);
            // Two steps left and one up from the start at (19, 5) give (17, 4). On the screen that
            // is row 6, where the frame's corner is looked for next.
            EXPECT_EQ(box->origin, TPoint({boxX - 2, boxY - 3}));
        })
        .expectRow(24, std::string(" F1 Help \xB3 ") + dragHint)
        .expectText(boxX - 2, boxY - 1, "\xDA\xC4") // drawn with a single line meanwhile
        .press(kb::Enter)
        .check([&] {
            // The first Enter is used up by ending the move; the box stays open at its new place
            // and needs the second one to press Ok.
            EXPECT_FALSE(box->getState(sfDragging));
            EXPECT_EQ(box->origin, TPoint({boxX - 2, boxY - 3}));
        })
        .expectRow(24, " F1 Help \xB3 Press Ok to exit this dialog box")
        .press(kb::Enter);
    EXPECT_EQ(exec(box), cmOK);
}

TEST_F(MessageBoxTest, TheKeyboardMoveStopsAtTheDesktopEdges) {
    TPopupMessage* box = newBox(mkInformation);
    // Once the loop has idled the status line offers the drag's keys only, so PgUp and PgDn
    // reach the move.
    h.press(kb::CtrlF5)
        .idle()
        .press({kb::Home, kb::PgUp, kb::Left, kb::Up})
        .check([&] {
            // Home and PgUp already reach the corner, so the Left and Up after them try to leave
            // the desktop and must not.
            EXPECT_EQ(box->origin, TPoint({0, 0}));
        })
        .press({kb::End, kb::PgDn, kb::Right, kb::Down})
        .check([&] {
            // The far corner lets the whole box stay visible: 80 - 42 = 38 and 22 - 11 = 11.
            EXPECT_EQ(box->origin, TPoint({80 - 42, 22 - 11}));
        })
        .press(kb::Esc) // ends the move where it began
        .check([&] {
            // Esc takes back the entire move and leaves the box open, unlike Enter, which keeps
            // the new place.
            EXPECT_EQ(box->origin, TPoint({boxX, boxY - 2}));
        })
        .press(kb::Enter);
    EXPECT_EQ(exec(box), cmOK);
}

TEST_F(MessageBoxTest, DraggingTheTitleWithTheMouseShowsTheMouseHint) {
    TPopupMessage* box = newBox(mkQuery);
    // Column 5 is the first one to the right of the close icon, so the press grabs the title bar
    // and does not close the box.
    h.mouseDown(boxX + 5, boxY)
        .mouseMove(boxX + 8, boxY + 1)
        .check([&] { EXPECT_EQ(box->getHelpCtx(), hcDragging); })
        .expectRow(24, " F1 Help \xB3 Drag the title bar to move window")
        .mouseUp(boxX + 8, boxY + 1)
        .check([&] {
            // The box follows the mouse by the same distance, 3 columns and 1 row, from (19, 5) to
            // (22, 6). The second drag therefore grabs it at boxX + 8, again its own column 5.
            EXPECT_EQ(box->origin, TPoint({boxX + 3, boxY - 1}));
        })
        .expectRow(24, " F1 Help \xB3 Press to acknowledge and accept conditions of message")
        // A keyboard move after a mouse drag is still a keyboard one, and the other way round.
        .press(kb::CtrlF5)
        .check([&] { EXPECT_EQ(box->getHelpCtx(), hcResizing); })
        .press(kb::Enter)
        .mouseDown(boxX + 8, boxY + 1)
        .mouseMove(boxX + 9, boxY + 1)
        .check([&] { EXPECT_EQ(box->getHelpCtx(), hcDragging); })
        .mouseUp(boxX + 9, boxY + 1)
        .press(kb::Esc);
    EXPECT_EQ(exec(box), cmCancel);
}

TEST_F(MessageBoxTest, EachKindLooksAsItsGoldenScreen) {
    // The kind is given next to the message and not asked from messageKind, so that six different
    // kinds are drawn, mkNone among them.
    struct Case {
        Msg message;
        int kind;
        const char* golden;
    } cases[] = {
        {Msg::memoryAllocationError, mkNone, "message-kind0"},
        {Msg::invalidArguments, mkInformation, "message-kind1"},
        {Msg::deleteFile, mkWarning, "message-kind2"},
        {Msg::helpDisabled, mkError, "message-kind3"},
        {Msg::noAcknowledgment, mkRetryWarning, "message-kind4"},
        {Msg::quit, mkQuery, "message-kind5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        // The screen is compared before Esc, which ends a box of any of these kinds with cmCancel.
        h.expectGolden(c.golden).press(kb::Esc);
        EXPECT_EQ(exec(newBox(c.kind, messageText(c.message).data())), cmCancel);
    }
}

namespace {

// showText and its short forms, run from inside the application's event loop.
class ShowTextTest : public TShellFixture {
protected:
    void SetUp() override { makeApp(); }

    // Changes the sound alone: the current settings are read, altered in that one field and stored
    // again.
    void setSound(int sound) {
        TProgrammerSettings settings = TGlobals::config()->getSettings();
        settings.sound = static_cast<std::uint16_t>(sound);
        TGlobals::config()->setSettings(settings);
    }
};

} // namespace

TEST_F(ShowTextTest, TheShortFormsShowTheirKindAndReturnTheButtonsCommand) {
    // Each call returns when its box is closed, so the keys that follow an act step in the script
    // are the answer to the box it opened, and the result is added after them.
    std::vector<ushort> results;
    // Titles are centred in the 42 columns: " Warning " has 9 characters and starts at (42 - 9) /
    // 2 = 16, " Error " has 7 and starts at 17.
    closeAbout()
        .act([&] { results.push_back(showQuery(Msg::quit)); })
        .expectText(boxX, boxY, "\xC9\xCD[\xFE]" + std::string(12, '\xCD') + " Query ")
        .expectText(boxX + 6, boxY + 3, "Are you sure you wish to Quit?")
        .press('n')
        .act([&] { results.push_back(showWarning(Msg::desktopNotSaved)); })
        .expectText(boxX + 16, boxY, " Warning ")
        .press(kb::Enter)
        .act([&] { results.push_back(showRetryWarning(Msg::noLineEcho)); })
        .expectText(boxX + 10, boxY + 8, "Retry")
        .press('a')
        .act([&] { results.push_back(showError(Msg::initializationError)); })
        .expectText(boxX + 17, boxY, " Error ")
        .press(kb::Enter)
        .act([&] { results.push_back(showInformation(Msg::invalidArguments)); })
        .expectText(boxX + 14, boxY, " Information ")
        .press(kb::Esc);
    h.run(*app);
    EXPECT_EQ(results, (std::vector<ushort>{cmCancel, cmOK, cmCancel, cmOK, cmCancel}));
}

TEST_F(ShowTextTest, EveryBoxBeepsWhileTheSoundIsOn) {
    // The steps capture this by reference and run inside h.run, so it has to live until that call
    // returns.
    int before = 0;
    closeAbout()
        .check([&] { EXPECT_EQ(h.terminal().bellCount(), 1); }) // the About box
        .act([&] {
            // The count is taken right before the box opens, which leaves out the beep of the
            // About box.
            before = h.terminal().bellCount();
            showText("\x03 A notice ", mkInformation);
        })
        .press(kb::Enter)
        .check([&] { EXPECT_EQ(h.terminal().bellCount(), before + 1); })
        // The setting is read at each box.
        .act([&] {
            // Switched off while the program runs, so a value remembered from the first box would
            // still beep here.
            setSound(0);
            before = h.terminal().bellCount();
            showError(Msg::newCodeplugDisabled);
        })
        .press(kb::Enter)
        .check([&] { EXPECT_EQ(h.terminal().bellCount(), before); })
        .act([&] {
            // No new count is taken: the silent box left it unchanged, so before + 1 means one
            // beep from this box.
            setSound(1);
            showQuery(Msg::quit);
        })
        .press(kb::Esc)
        .check([&] { EXPECT_EQ(h.terminal().bellCount(), before + 1); });
    h.run(*app);
}

TEST_F(ShowTextTest, TheBoundsGiveTheSizeAndTheBoxIsCentred) {
    closeAbout()
        .act([&] { showText("\x03 wide ", mkInformation, TRect(0, 0, 60, 7)); })
        .check([&] {
            // Only the size of the given bounds counts. (80 - 60) / 2 = 10 and (22 - 7) / 2 = 7,
            // in desktop coordinates, place the 60 x 7 box at (10, 7) to (70, 14).
            EXPECT_EQ(TView::TheTopView->getBounds(), TRect(10, 7, 70, 14));
            EXPECT_EQ(TView::TheTopView->owner, TProgram::deskTop);
        })
        .press(kb::Enter)
        .check([&] { EXPECT_EQ(TView::TheTopView, nullptr); });
    h.run(*app);
}

// The cautious question: Yes and No where a Query box has them, No focused and the default,
// the status line explaining No; Tab goes to Yes.
TEST_F(ShowTextTest, ACautiousQueryOpensOnNoSoThatEnterAnswersNo) {
    std::vector<ushort> results;
    // Opens the same question four times, as the focus has to start on No for each new box.
    const auto ask = [&] { results.push_back(showCautiousQuery("\x03 Program anyway? ")); };
    closeAbout()
        .act(ask)
        .expectText(boxX, boxY, "\xC9\xCD[\xFE]" + std::string(12, '\xCD') + " Query ")
        .expectText(boxX + 12, boxY + 8, "Yes")
        .expectText(boxX + 27, boxY + 8, "No")
        .expectRow(24, " F1 Help \xB3 Press to acknowledge but reject conditions of message")
        .press(kb::Enter)
        .act(ask)
        .press('y')
        .act(ask)
        .press(kb::Tab)
        .expectRow(24, " F1 Help \xB3 Press to acknowledge and accept conditions of message")
        .press(kb::Enter)
        .act(ask)
        .press(kb::Esc);
    h.run(*app);
    // In order: Enter at once, the letter y, Tab and then Enter, and Esc. The plain mkQuery box
    // answers cmOK to the first of these.
    EXPECT_EQ(results, (std::vector<ushort>{cmCancel, cmOK, cmOK, cmCancel}));
}
