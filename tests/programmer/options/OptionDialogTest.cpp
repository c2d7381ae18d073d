// The option window itself: layout, the focus, help contexts, modified and save, half-built
// windows.
#include "platform/terminal/KeyCodes.h"
#include "platform/views/TButton.h"
#include "programmer/controls/TFieldCheckBoxes.h"
#include "programmer/controls/TFieldControlFactory.h"
#include "programmer/controls/TFieldInputLine.h"
#include "programmer/controls/TFieldLabel.h"
#include "tests/programmer/options/OptionWindowFixture.h"

#include <string>

namespace {

// Drives the option windows through the headless application of the fixture. open() sends the menu
// command of a group and returns its window, which a test then compares with the control
// definitions or reads back as screen text. Tests with keys or mouse events chain them on h
// together with their checks, and h.run(app) plays that chain, so expectations inside check() hold
// at that step and those after run() see the final state. Loops over several windows close each
// one before the next is opened.
struct WindowCase {
    uint16_t group;
    const char* title;
    int width, height;
    const char* golden;
};

// Group, title, size in cells and golden screen name; the tests that loop over this table need its
// sizes to match the real windows, since the expected positions are computed from them.
const WindowCase windowCases[] = {
    {1000, "Standard Options", 59, 16, "standard"},
    {1001, "Time and Date Options", 59, 14, "time_and_date"},
    {1002, "Alert Options", 59, 18, "alert"},
    {1003, "ZYRA(tm) Address Options", 59, 20, "address"},
    {1004, "ZYRA(tm) Terminal Options", 36, 14, "terminal"},
};

} // namespace

TEST_F(OptionWindow, EveryWindowOpensAtItsSizeCentredWithItsButtons) {
    for (const WindowCase& c : windowCases) {
        SCOPED_TRACE(c.title);
        TOptionDialog* w = open(c.group);
        ASSERT_NE(w, nullptr);
        // The halves below are integer divisions, so an odd width leaves the spare column on the
        // right: 59 gives a left edge of 10 and a right edge of 69, with 10 columns free on the
        // left and 11 on the right.
        const int W = c.width;
        const int H = c.height;
        // The desktop is 80 by 22 cells from screen row 2.
        EXPECT_EQ(w->getBounds(),
                  TRect((80 - W) / 2, (22 - H) / 2, (80 - W) / 2 + W, (22 - H) / 2 + H));
        EXPECT_EQ(w->title, c.title);
        EXPECT_EQ(w->dragMode, dmLimitAll);
        // The title and button texts are read from the terminal below, so the drawing has to reach
        // it first.
        app.flushScreen();
        EXPECT_NE(screenRow(sy(w, 0)).find(c.title), std::string::npos);

        // Positions count back from the right and bottom edges, which lets one table serve all the
        // sizes. At 59 by 16 Ok spans columns 25 to 34, Save 36 to 45 and Cancel 47 to 56, on rows
        // 13 and 14; the right and bottom values of a TRect are exclusive.
        struct Button {
            ushort ctx, command;
            TRect bounds;
            const char* title;
        } buttons[] = {
            {hcOptionOk, cmOK, TRect(W - 34, H - 3, W - 24, H - 1), "~O~k"},
            {hcOptionSave, cmSaveOptions, TRect(W - 23, H - 3, W - 13, H - 1), "~S~ave"},
            {hcOptionCancel, cmCancel, TRect(W - 12, H - 3, W - 2, H - 1), "Cancel"},
        };
        for (const Button& b : buttons) {
            // The button is looked up by help context, not by position. The cast gives null both
            // when no view has that context and when the one found is not a button, so the
            // assertion covers both.
            auto* view = dynamic_cast<TButton*>(
                w->firstThatView([&](TView* p) { return p->helpCtx == b.ctx; }));
            ASSERT_NE(view, nullptr) << b.title;
            EXPECT_EQ(view->getBounds(), b.bounds) << b.title;
            EXPECT_EQ(view->command, b.command);
            EXPECT_EQ(view->title, b.title);
        }
        // The last column of a button is its shadow.
        EXPECT_TRUE(h.textIs(sx(w, W - 34), sy(w, H - 3), "    Ok   \xDC"));
        EXPECT_TRUE(h.textIs(sx(w, W - 23), sy(w, H - 3), "   Save  \xDC"));
        EXPECT_TRUE(h.textIs(sx(w, W - 12), sy(w, H - 3), "  Cancel \xDC"));
        app.windows.closeAll();
    }
}

TEST_F(OptionWindow, GoldenScreensOnTheDefaultCodeplug) {
    for (const WindowCase& c : windowCases) {
        SCOPED_TRACE(c.title);
        open(c.group);
        app.flushScreen();
        EXPECT_TRUE(h.matchesGolden(c.golden));
        app.windows.closeAll();
    }
}

TEST_F(OptionWindow, ControlsAndLabelsStandWhereTheirLinesSay) {
    for (const WindowCase& c : windowCases) {
        SCOPED_TRACE(c.title);
        TOptionDialog* w = open(c.group);
        // Running sum of the data sizes of the controls passed so far. It is compared before the
        // current control is added, so the first must be at 0 and each later one directly behind
        // its predecessor, in definition order.
        std::size_t offset = 0;
        int count = 0;
        for (const TControlDef* def = app.groups.group(c.group); def != nullptr;
             def = def->next(), ++count) {
            const TPlacedControl* p = w->placed(def->id());
            ASSERT_NE(p, nullptr) << def->id();
            EXPECT_EQ(p->view->getBounds(), def->bounds()) << def->id();
            EXPECT_EQ(p->view->helpCtx, def->id());
            EXPECT_EQ(p->view->owner, w);
            auto* label = dynamic_cast<TFieldLabel*>(p->label);
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->getBounds(), def->labelBounds());
            EXPECT_EQ(label->text, def->labelText());
            EXPECT_EQ(label->link, p->view);
            EXPECT_EQ(label->helpCtx, 0);
            EXPECT_NE(p->view, def->control()); // a copy, not the prototype
            EXPECT_EQ(p->offset, offset);
            offset += p->view->dataSize();
        }
        // Catches controls in the window that the definitions do not have, which the walk by id
        // above would miss.
        EXPECT_EQ(w->controls().size(), static_cast<std::size_t>(count));
        EXPECT_EQ(w->dataSize(), offset); // buttons and labels add nothing
        app.windows.closeAll();
    }
}

TEST_F(OptionWindow, HiddenControlsAndTheirLabelsAreNotDrawn) {
    TOptionDialog* standard = open(1000); // Custom Display is off in the default codeplug
    app.flushScreen();
    // shown() is also false for a control that is merely disabled or whose label alone is hidden,
    // so the screen rows are searched below to prove that the label text is really gone.
    EXPECT_FALSE(shown(standard, 3014));
    EXPECT_TRUE(shown(standard, 3015));
    // A hidden control still holds its text.
    EXPECT_EQ(text(standard, 3014), "------------");
    EXPECT_EQ(screenRow(sy(standard, 5)).find("Display Entry"), std::string::npos);
    EXPECT_NE(screenRow(sy(standard, 2)).find("Pager Password"), std::string::npos);
    app.windows.closeAll();

    TOptionDialog* address = open(1003); // Second Address is off
    app.flushScreen();
    for (uint16_t id : {3058, 3059, 3060, 3062, 3072}) {
        EXPECT_FALSE(shown(address, id)) << id;
    }
    EXPECT_EQ(text(address, 3058), "0000002");
    EXPECT_EQ(text(address, 3062), "4");
    EXPECT_EQ(screenRow(sy(address, 2)).find("Code B"), std::string::npos);
    // Code A is found on the same row that lacks Code B, so the miss above is not just an empty or
    // wrong row.
    EXPECT_NE(screenRow(sy(address, 2)).find("Code A"), std::string::npos);
    EXPECT_EQ(screenRow(sy(address, 13)).find("Type"), std::string::npos);
}

TEST_F(OptionWindow, AlertWithCompletelySilentShowsOnlyThatCheckBox) {
    // Set in the field list before the window opens, so the hiding must come from the stored value
    // and not from a key press.
    app.fields.find(3027)->setWord(1);
    TOptionDialog* w = open(1002);
    app.flushScreen();
    EXPECT_TRUE(shown(w, 3027));
    for (uint16_t id : {3028, 3030, 3033, 3036, 3038}) {
        EXPECT_FALSE(shown(w, id)) << id;
    }
    EXPECT_EQ(w->current, w->control(3027));
    // Covers the rows above the buttons, which start at row 15 of this 18-row window. The 57
    // columns are the width of 59 less the two frame columns.
    for (int y = 1; y < 14; ++y) {
        std::string inside = screenRow(sy(w, y)).substr(sx(w, 1), 57);
        if (y == 2 || y == 3) {
            continue; // the label and the check box
        }
        EXPECT_EQ(inside, std::string(57, ' ')) << "row " << y;
    }
    EXPECT_NE(screenRow(sy(w, 3)).find("[X] Enabled"), std::string::npos);
}

TEST_F(OptionWindow, TheFirstEnabledControlHasTheFocusAndTheWindowIsUnchanged) {
    struct Case {
        uint16_t group, focused;
    } cases[] = {{1000, 3005}, {1001, 3018}, {1002, 3027}, {1003, 3043}, {1004, 3049}};
    for (const Case& c : cases) {
        TOptionDialog* w = open(c.group);
        EXPECT_EQ(w->current, w->control(c.focused)) << c.group;
        // Giving the first control its focus while opening must not count as a change.
        EXPECT_FALSE(w->modified());
        app.windows.closeAll();
    }
}

TEST_F(OptionWindow, TheHelpContextIsThatOfTheFocusedItem) {
    TOptionDialog* w = open(1000);
    // Within a group of items the context is the field id plus the number of the highlighted item:
    // two steps down from 3005 give 3007.
    h.check([&] { EXPECT_EQ(app.getHelpCtx(), 3005); })
        .press(kb::Down)
        .press(kb::Down)
        .check([&] { EXPECT_EQ(app.getHelpCtx(), 3007); })
        .press(kb::Tab)
        .check([&] { EXPECT_EQ(app.getHelpCtx(), 3015); })
        .press(kb::Tab) // Display Entry is hidden: Ok follows
        .check([&] { EXPECT_EQ(app.getHelpCtx(), hcOptionOk); })
        .press(kb::Tab)
        .check([&] { EXPECT_EQ(app.getHelpCtx(), hcOptionSave); })
        .press(kb::Tab)
        .check([&] { EXPECT_EQ(app.getHelpCtx(), hcOptionCancel); });
    h.run(app);
    EXPECT_TRUE(w->modified()); // the arrow keys count as changes
}

TEST_F(OptionWindow, DraggingReportsItsHelpContexts) {
    TOptionDialog* w = open(1004);
    const TPoint title = w->makeGlobal(TPoint{10, 0});
    h.mouseDown(title.x, title.y)
        .mouseMove(title.x + 1, title.y)
        .check([&] { EXPECT_EQ(app.getHelpCtx(), hcDragging); })
        .mouseUp(title.x + 1, title.y)
        .check([&] { EXPECT_EQ(app.getHelpCtx(), 3050); }) // 2 minutes is highlighted
        .act([&] {
            // The broadcast switches on resize mode; with it on, the drag that cmResize starts
            // reports hcResizing where the mouse drag reported hcDragging.
            message(TProgram::deskTop, evBroadcast, cmResizeWindow, nullptr);
            EXPECT_TRUE(w->resizeMode());
            TEvent e;
            e.what = evCommand;
            e.message.command = cmResize;
            // Queued rather than handled here, so that the event loop itself starts the drag.
            app.putEvent(e);
        })
        .idle() // the loop takes the command before the next key
        .press(kb::Right)
        .check([&] { EXPECT_EQ(app.getHelpCtx(), hcResizing); })
        .press(kb::Enter)
        .check([&] {
            // Enter ends the drag and the mode with it, so the context falls back to the focused
            // item.
            EXPECT_FALSE(w->resizeMode());
            EXPECT_EQ(app.getHelpCtx(), 3050);
            EXPECT_EQ(w->origin.x, 22 + 2); // one column by the mouse, one by the keyboard
        });
    h.run(app);
}

TEST_F(OptionWindow, TabMovesTheFocusWithoutCountingAsAChange) {
    TOptionDialog* w = open(1000);
    // The three keys go from 3005 to 3015, back, and to 3015 again, so both directions are covered
    // and the focus still ends on a different control.
    h.press(kb::Tab)
        .press(kb::ShiftTab)
        .press(kb::Tab)
        .check([&] {
            EXPECT_FALSE(w->modified());
            EXPECT_EQ(w->current, w->control(3015));
        })
        .press(kb::Left) // any other key counts, even one that changes nothing
        .check([&] { EXPECT_TRUE(w->modified()); });
    h.run(app);
}

TEST_F(OptionWindow, SaveStoresOnlyAfterAChangeButItsOwnPressCounts) {
    TOptionDialog* w = open(1004);
    // Sent straight to the window, without the key or click that would mark it modified.
    message(w, evBroadcast, cmSaveOptions, nullptr); // nothing clicked or typed yet
    EXPECT_EQ(app.saveRequests, 0);

    h.press(kb::AltS) // pressing Save is itself a key
        .check([&] {
            EXPECT_EQ(app.saveRequests, 1);
            EXPECT_FALSE(w->modified());
            // Saving by its shortcut leaves the focus on the control, so the Down that follows
            // still moves its highlight.
            EXPECT_EQ(w->current, w->control(3049));
        })
        .press(kb::Down) // 3 minutes
        .check([&] { EXPECT_TRUE(w->modified()); })
        .act([&] { message(w, evBroadcast, cmSaveOptions, nullptr); })
        .check([&] {
            EXPECT_EQ(app.saveRequests, 2);
            // Read from the field list, not from the window, which shows that the save stored the
            // new choice: item 2, one below the default item 1.
            EXPECT_EQ(word(3049), 2);
            EXPECT_FALSE(w->modified());
        });
    h.run(app);
    EXPECT_EQ(app.window(1004), w); // Save keeps the window open
}

TEST_F(OptionWindow, AWindowWithoutControlsTakesAnyInput) {
    // Built directly instead of by open(), which would fill it with the controls of group 1004. Ok
    // closes it during the run, so the checks afterwards ask app and leave w alone.
    auto* w = new TOptionDialog(TRect(0, 0, 36, 14), "Bare", 1004, &app);
    TProgram::deskTop->insert(w);
    h.type("abc\x01\x7F\xE9").press({kb::Tab, kb::Down, kb::Del, kb::AltO, kb::Esc});
    h.run(app);
    EXPECT_EQ(app.window(1004), nullptr); // Ok closed it
    // A single entry: the Esc pressed after Ok does not report the window closed a second time.
    EXPECT_EQ(app.closed, (std::vector<uint16_t>{1004}));
}

TEST_F(OptionWindow, AGroupWithALineOfNoControlCannotBeOpened) {
    const char* const dialog[] = {"1004,3,3,9,8,10,3063,~T~imeout,2,0,3",
                                  "1004,5,3,3,25,7,3049,~P~owerup,4,a,b", ""};
    const char* const none[] = {""};
    // Building accepts the lines, so the trouble shows only when the window is opened.
    ASSERT_EQ(app.groups.build(TFieldControlFactory::instance(), dialog, none, none),
              TOptionGroups::stOk);
    // The steps of open() are done by hand because open() itself expects a window to result.
    app.enableCommand(cmTerminalOptions);
    command(cmTerminalOptions);
    EXPECT_EQ(app.messages, (std::vector<std::pair<int, int>>{{0, 3}}));
    // The command was enabled just above, so the failed opening is what disabled it.
    EXPECT_FALSE(app.commandEnabled(cmTerminalOptions));
    EXPECT_EQ(app.window(1004), nullptr);
}
