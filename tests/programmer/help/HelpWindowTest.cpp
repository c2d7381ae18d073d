// The help window in the programmer on the headless terminal: F1 from the desktop, a menu, a
// dialog and an option window, F1 inside the window, scrolling, moving, the ways it ends,
// and the help files it cannot read. Each test writes a help file of its own, whose topic t
// begins "Topic t, context c", so that the screen shows which topic was taken.
#include "platform/views/TDeskTop.h"
#include "platform/views/TWindow.h"
#include "programmer/help/HelpTopics.h"
#include "programmer/help/THelpTopicWindow.h"
#include "programmer/help/TTextLinesScroller.h"
#include "programmer/options/TOptionDialog.h"
#include "programmer/options/TOptionWindows.h"
#include "programmer/shell/data/Commands.h"
#include "tests/programmer/help/HelpFileBytes.h"
#include "tests/programmer/shell/TShellFixture.h"

#include <map>
#include <string>
#include <vector>

namespace {

const std::string deskTopKeys =
    " F1 Help  F3 Read  F4 Program  F5 Menu  F7 Save  F8 Load  F9 Setup  F10 Exit";
// The bytes are code page 437 characters as the screen holds them: \xB3 is the upright bar between
// the parts, \x18\x19\x1B\x1A are the arrows up, down, left and right.
const std::string scrollHint = "\xB3 \x18\x19\x1B\x1A Move single  Page-Up/Page-Down Scroll";
const std::string topicStatus = " F1 General Help  Esc Close Help " + scrollHint;
const std::string generalStatus = " Esc Close Help " + scrollHint;

// The window is 68 by 18, centred on the 80 by 25 screen; its text starts 2 cells in.
constexpr int windowX = 6;
// 25 less 18 leaves 7 rows, halved and cut to 3, so one more row stays free below the window than
// above it.
constexpr int windowY = 3;
constexpr int textX = windowX + 2;
constexpr int textY = windowY + 2;
// 18 rows less 2 above and 2 below the text. The scrolling tests count on it: the last reachable
// top line is the line count less 14.
constexpr int textRows = 14;

// Takes only topics that have a context, since the optional is dereferenced directly. Topic 11
// gives "Topic 11, context 1007"; the line feed is left to writeHelpFile().
std::string firstLine(std::uint16_t topic) {
    return "Topic " + std::to_string(topic) + ", context " +
           std::to_string(*help::contextOfTopic(topic));
}

// Each test puts its steps on h and plays them with h.run(*app) at its end, so the code inside
// act() and check() runs later than the lines around it. The help file has to be in place before
// makeApp(): one that is missing at start leaves help off for the whole run, whatever is written
// afterwards.
class HelpWindowTest : public TShellFixture {
protected:
    // A help file of every topic, each one line unless `texts` gives it another text.
    void writeHelpFile(const std::map<std::uint16_t, std::string>& texts = {}) {
        std::vector<std::string> topics;
        for (std::uint16_t t = 0; t < help::helpTopicCount; ++t) {
            // The key is a help context, not a topic number: an entry for 3058 becomes the text of
            // topic 132.
            const auto own = texts.find(*help::contextOfTopic(t));
            // A text from the map goes in unchanged and has to bring its own line feeds; the
            // standard line gets its one here.
            topics.push_back(own != texts.end() ? own->second : firstLine(t) + "\n");
        }
        dir.write("Vorpager.hlp", helptest::helpFileOf(topics));
    }

    // The help window while it runs.
    static THelpTopicWindow* helpWindow() {
        // Null whenever some other view is on top, which is how the tests see that help has ended.
        return dynamic_cast<THelpTopicWindow*>(TView::TheTopView);
    }
    static TTextLinesScroller* scroller() {
        THelpTopicWindow* w = helpWindow();
        return w != nullptr ? w->scroller() : nullptr;
    }
    // The help windows inserted in the application.
    static int helpWindows() {
        // The views form a ring in which last->next is the first one. Stepping before testing
        // visits them from the first to the last, and the do loop counts the last one too before
        // it stops.
        int n = 0;
        TView* v = TProgram::application->last;
        do {
            v = v->next;
            n += dynamic_cast<THelpTopicWindow*>(v) != nullptr ? 1 : 0;
        } while (v != TProgram::application->last);
        return n;
    }

    // Past the About box, a window whose one view has the help context, then F1.
    TScreenHarness& helpFor(std::uint16_t context) {
        // The view is made while the script is still being written, so that the context is stored
        // in it now. The step below runs after helpFor() has returned and must use the member
        // control, not the parameter, which is gone by then.
        control = new TView(TRect(2, 2, 10, 3));
        // Without this option select() could not make the view current, and F1 would not ask for
        // its context.
        control->options |= ofSelectable;
        control->helpCtx = context;
        return closeAbout()
            .act([&] {
                // The order counts: the control goes into the window and the window onto the
                // desktop before either is selected, so that the focus ends on the control.
                auto* w = new TWindow(TRect(10, 3, 50, 12), "Contexts", wnNoNumber);
                w->insert(control);
                TProgram::deskTop->insert(w);
                w->select();
                control->select();
            })
            .press(kb::F1);
    }
    // After the window ended: the status line of the view that asked for help again.
    void expectClosed(TScreenHarness& script) {
        // Fits only scripts begun with helpFor(3058), because the row expected is the hint of that
        // context.
        script.check([] { EXPECT_EQ(helpWindow(), nullptr); }).expectRow(24, codeBHint);
    }

    // The hint of context 3058, both for the real Code B field and for the stand-alone view of
    // helpFor(3058).
    const std::string codeBHint =
        " F1 Help \xB3 Enter the pager Code B (Numeric - see HELP for valid ranges)";

    // Set by helpFor(); null in tests that ask for help from the program's own views.
    TView* control = nullptr;
};

} // namespace

TEST_F(HelpWindowTest, F1OnTheDesktopShowsTheGeneralTopic) {
    // Context 0 is topic 0, the general one. The empty line between the paragraphs takes a row of
    // its own, so the second paragraph stands at textY + 2.
    writeHelpFile({{0, "General help\n\nsecond paragraph\n"}});
    makeApp();
    closeAbout()
        .press(kb::F1)
        .expectText(textX, textY, "General help")
        .expectText(textX, textY + 2, "second paragraph")
        .expectRow(24, generalStatus)
        .check([] {
            // A failed ASSERT leaves only this lambda, which keeps the next line from using a null
            // window; the script itself goes on.
            ASSERT_NE(helpWindow(), nullptr);
            EXPECT_EQ(helpWindow()->getHelpCtx(), hcHelpGeneral);
        })
        .expectGolden("help-window")
        .press(kb::Esc)
        .check([] { EXPECT_EQ(helpWindow(), nullptr); })
        .expectRow(24, deskTopKeys);
    h.run(*app);
}

TEST_F(HelpWindowTest, TheWindowIsNamedHelpMovesWithoutZoomAndHasNoShadow) {
    writeHelpFile();
    makeApp();
    closeAbout().press(kb::F1).check([] {
        THelpTopicWindow* w = helpWindow();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->getBounds(), TRect(windowX, windowY, windowX + 68, windowY + 18));
        EXPECT_EQ(w->title, "Help");
        EXPECT_EQ(w->number, wnNoNumber);
        EXPECT_EQ(w->flags & wfZoom, 0);
        EXPECT_NE(w->flags & (wfMove | wfGrow | wfClose), 0);
        // Compared with the whole mask, so all the limits have to be set; a test against 0 would
        // pass with one of them.
        EXPECT_EQ(w->dragMode & dmLimitAll, dmLimitAll);
        EXPECT_EQ(w->state & sfShadow, 0);
        ASSERT_NE(w->scroller(), nullptr);
        // Relative to the window: 64 columns by 14 rows, 2 cells in from each side.
        EXPECT_EQ(w->scroller()->getBounds(), TRect(2, 2, 66, 16));
        // One more than the 74 characters a line can have. With 64 columns shown, the text can
        // move 75 - 64 = 11 columns.
        EXPECT_EQ(w->scroller()->maxWidth(), 75);
        EXPECT_EQ(w->scroller()->minLines(), 21);
    });
    // The script stops while the help window is still open, which has to be allowed before the run
    // starts.
    h.allowOpenModalsAtEnd();
    h.run(*app);
}

// Help context 1007 is the third topic of the block from 1000: topic 11.
TEST_F(HelpWindowTest, F1OnFileLoadShowsTopic11AndF1ThereSwitchesToTopic0) {
    writeHelpFile();
    makeApp();
    closeAbout()
        .press(kb::AltF)
        .press(kb::Down) // New, then Load
        .expectRow(24, " F1 Help \xB3 Load a pager personality archive from disk")
        .press(kb::F1)
        .expectText(textX, textY, firstLine(11))
        .expectRow(24, topicStatus)
        .press(kb::F1)
        .expectText(textX, textY, firstLine(0))
        .expectRow(24, generalStatus)
        .check([] {
            // F1 inside help changes the topic of the window already there; a second window on top
            // of the first would make this 2.
            EXPECT_EQ(helpWindows(), 1);
            EXPECT_EQ(helpWindow()->getHelpCtx(), hcHelpGeneral);
        })
        // F1 is no key of the general topic's status line: nothing changes.
        .press(kb::F1)
        .expectText(textX, textY, firstLine(0))
        .check([] { EXPECT_EQ(helpWindows(), 1); })
        .press(kb::Esc)
        // Back in the menu, whose hint shows again.
        .expectRow(24, " F1 Help \xB3 Load a pager personality archive from disk")
        .press(kb::Esc)
        .press(kb::Esc)
        .expectRow(24, deskTopKeys);
    h.run(*app);
}

TEST_F(HelpWindowTest, F1OnCodeBInTheAddressWindowShowsTopic132) {
    writeHelpFile();
    makeApp();
    // The option windows come into being only with New, so the Address window is looked up inside
    // act(), when that step is played, and not while the script is written. The topic line is
    // written out in full to pin the pair 132 and 3058 independently of help::contextOfTopic().
    closeAbout()
        .press(kb::AltF)
        .press('n')
        .act([&] { app->optionWindows().find(gpAddress)->select(); })
        .press(kb::AltC)
        .press(' ') // Second Address: Code B can be edited
        .press(kb::AltB)
        .expectRow(24, codeBHint)
        .press(kb::F1)
        .expectText(textX, textY, "Topic 132, context 3058")
        .press(kb::Esc)
        .expectRow(24, codeBHint);
    h.run(*app);
}

TEST_F(HelpWindowTest, F1InAModalDialogShowsTheTopicOfItsControl) {
    writeHelpFile();
    makeApp();
    // Help opens over the modal dialog. The first Esc ends help alone and the dialog's hint
    // returns; it takes the second Esc to end the dialog.
    closeAbout()
        .press(kb::F8)
        .expectRow(24, " F1 Help \xB3 Enter directory path and file-name or file-name mask "
                       "(i.e. *.S19)")
        .press(kb::F1)
        .expectText(textX, textY, "Topic 50, context 2001")
        .press(kb::Esc)
        .check([] { EXPECT_EQ(helpWindow(), nullptr); })
        .expectRow(24, " F1 Help \xB3 Enter directory path and file-name or file-name mask "
                       "(i.e. *.S19)")
        .press(kb::Esc)
        .expectRow(24, deskTopKeys);
    h.run(*app);
}

TEST_F(HelpWindowTest, ATopicOf30LinesScrollsToItsLastLine) {
    writeHelpFile({{3058, helptest::numberedLines("line", 30)}});
    makeApp();
    helpFor(3058)
        .expectText(textX, textY, "line 1")
        .expectText(textX, textY + textRows - 1, "line 14")
        .check([] { EXPECT_EQ(scroller()->limit.y, 30); })
        .press(kb::Down)
        .expectText(textX, textY, "line 2")
        .press(kb::PgDn)
        .expectText(textX, textY, "line 15")
        .press(kb::PgDn)
        .expectText(textX, textY, "line 17")
        .expectText(textX, textY + textRows - 1, "line 30")
        .press(kb::PgDn)
        .press(kb::Down)
        .expectText(textX, textY, "line 17")
        .check([] { EXPECT_EQ(scroller()->delta.y, 16); })
        .press(kb::PgUp)
        .press(kb::PgUp)
        .expectText(textX, textY, "line 1");
    h.allowOpenModalsAtEnd();
    h.run(*app);
}

// A short topic is scrolled as if it had 21 lines, so the offset can reach 21 - 14 = 7. That is
// past all 5 lines, and the whole text area is blank.
TEST_F(HelpWindowTest, ATopicOf5LinesStillScrollsThrough21Lines) {
    writeHelpFile({{3058, helptest::numberedLines("line", 5)}});
    makeApp();
    helpFor(3058)
        .expectText(textX, textY + 4, "line 5")
        .check([] { EXPECT_EQ(scroller()->limit.y, 21); })
        .press(kb::PgDn)
        .press(kb::PgDn)
        .check([&] {
            EXPECT_EQ(scroller()->delta.y, 7);
            // All 14 rows are looked at over the full 64 columns, so leftovers of the text
            // scrolled away would show.
            for (int y = textY; y < textY + textRows; ++y) {
                EXPECT_TRUE(h.textIs(textX, y, std::string(64, ' '))) << y;
            }
        });
    h.allowOpenModalsAtEnd();
    h.run(*app);
}

TEST_F(HelpWindowTest, ALineOf74CharactersScrollsBy11Columns) {
    std::string wide;
    // Running letters make each column differ from its neighbours, so a shift by a single column
    // changes the row.
    for (int i = 0; i < 74; ++i) {
        wide.push_back(static_cast<char>('A' + i % 26));
    }
    writeHelpFile({{3058, wide + "\nshort\n"}});
    makeApp();
    // End moves to column 11, from where 74 - 11 = 63 characters are left: the last of the 64
    // columns is the blank of the 75th. "short" has 5 characters and lies wholly to the left.
    helpFor(3058)
        .expectText(textX, textY, wide.substr(0, 64))
        .press(kb::Right)
        .expectText(textX, textY, wide.substr(1, 64))
        .press(kb::End)
        .expectText(textX, textY, wide.substr(11) + " ")
        .expectText(textX, textY + 1, std::string(64, ' ')) // "short" has scrolled away
        .press(kb::Right)
        .check([] { EXPECT_EQ(scroller()->delta.x, 11); })
        .press(kb::Home)
        .expectText(textX, textY + 1, "short");
    h.allowOpenModalsAtEnd();
    h.run(*app);
}

// One script opens help three times from the same view. That F1 works again each time also shows
// that the focus went back to the control after every way of closing.
TEST_F(HelpWindowTest, EscAltF3AndTheCloseIconEndIt) {
    writeHelpFile();
    makeApp();
    helpFor(3058).press(kb::Esc);
    expectClosed(h);
    h.press(kb::F1).check([] { ASSERT_NE(helpWindow(), nullptr); }).press(kb::AltF3);
    expectClosed(h);
    // The icon takes columns 2 to 4 of the top border; the click is on the middle one.
    h.press(kb::F1).expectText(windowX + 2, windowY, "[\xFE]").click(windowX + 3, windowY);
    expectClosed(h);
    h.run(*app);
}

// The positions build on each other, so a changed step shifts all those after it.
TEST_F(HelpWindowTest, MovingAndResizingShowTheirHints) {
    writeHelpFile();
    makeApp();
    const std::string keyboardHint =
        " F1 Help \xB3 \x18\x19\x1B\x1A Move  Shift-\x18\x19\x1B\x1A Resize  \x11\xC4\xD9 Done";
    helpFor(3058)
        .press(kb::CtrlF5)
        .expectRow(24, keyboardHint)
        .press(kb::Left)
        .press(kb::Enter)
        .expectRow(24, topicStatus)
        .check([] {
            // One Left from (6, 3) gives (5, 3).
            EXPECT_EQ(helpWindow()->origin, (TPoint{windowX - 1, windowY}));
        })
        // The title bar by the mouse.
        .mouseDown(windowX + 20, windowY)
        .mouseMove(windowX + 22, windowY + 1)
        .expectRow(24, " F1 Help \xB3 Drag the title bar to move window")
        .mouseUp(windowX + 22, windowY + 1)
        .expectRow(24, topicStatus)
        .check([] {
            // The mouse went 2 right and 1 down, so the window goes from (5, 3) to (7, 4).
            EXPECT_EQ(helpWindow()->origin, (TPoint{windowX + 1, windowY + 1}));
        })
        // The corner: the text area follows the window's size.
        .mouseDown(windowX + 1 + 67, windowY + 1 + 17)
        .mouseMove(windowX + 1 + 63, windowY + 1 + 15)
        .expectRow(24, " F1 Help \xB3 Drag the window corner to resize window")
        .mouseUp(windowX + 1 + 63, windowY + 1 + 15)
        .expectRow(24, topicStatus)
        .check([] {
            // The corner of the window at (7, 4) is the cell (74, 21). Dragged to (70, 19) it
            // takes 4 columns and 2 rows off, and the text area shrinks by the same amounts, from
            // 64 by 14 to 60 by 12.
            EXPECT_EQ(helpWindow()->size, (TPoint{64, 16}));
            EXPECT_EQ(scroller()->size, (TPoint{60, 12}));
        })
        // It stays inside the screen.
        .press(kb::CtrlF5)
        .press({kb::Up, kb::Up, kb::Up, kb::Up, kb::Up, kb::Up})
        .press(kb::Enter)
        .check([] { EXPECT_EQ(helpWindow()->origin.y, 0); });
    h.allowOpenModalsAtEnd();
    h.run(*app);
}

TEST_F(HelpWindowTest, ATopicOfMoreThan350LinesShowsItsFirst350) {
    writeHelpFile({{3058, helptest::numberedLines("line", 400)}});
    makeApp();
    helpFor(3058).check([] {
        EXPECT_EQ(scroller()->limit.y, 350);
        EXPECT_STREQ(scroller()->line(349), "line 350");
    });
    h.allowOpenModalsAtEnd();
    h.run(*app);
}

TEST_F(HelpWindowTest, ALineOfMoreThan74CharactersGoesOnInTheNextRow) {
    // 78 characters: 74 fill the first line and 4 go on in the second, which pushes "next" to the
    // third row.
    const std::string longLine = std::string(74, 'x') + "yyyy";
    writeHelpFile({{3058, longLine + "\nnext\n"}});
    makeApp();
    helpFor(3058)
        .check([] {
            EXPECT_EQ(std::string(scroller()->line(0)), std::string(74, 'x'));
            EXPECT_STREQ(scroller()->line(1), "yyyy");
        })
        .expectText(textX, textY + 1, "yyyy")
        .expectText(textX, textY + 2, "next");
    h.allowOpenModalsAtEnd();
    h.run(*app);
}

// The file is there when the application starts, so help stays on and F1 still opens the window,
// with the message in place of a topic.
TEST_F(HelpWindowTest, AHelpFileGoneSinceStartUpIsSaidInOneLine) {
    writeHelpFile();
    makeApp();
    closeAbout()
        .act([&] { dir.remove("Vorpager.hlp"); })
        .press(kb::F1)
        .expectText(textX, textY, "The help file Vorpager.hlp could not be opened. ")
        .check([&] {
            // The message is one line, filled up to the minimum of 21 like any short topic.
            EXPECT_EQ(scroller()->limit.y, 21);
            for (int y = textY + 1; y < textY + textRows; ++y) {
                EXPECT_TRUE(h.textIs(textX, y, std::string(64, ' '))) << y;
            }
        })
        .press(kb::Esc)
        .expectRow(24, deskTopKeys);
    h.run(*app);
}

// F1 switches to the general topic even when the file went away meanwhile: no stale topic.
TEST_F(HelpWindowTest, TheGeneralTopicOfAFileGoneMeanwhileIsNoStaleTopic) {
    writeHelpFile();
    makeApp();
    // Opening the window is not the only time the file is needed: the switch by F1 fails here, and
    // topic 132 must not stay on the screen.
    helpFor(3058)
        .expectText(textX, textY, "Topic 132, context 3058")
        .act([&] { dir.remove("Vorpager.hlp"); })
        .press(kb::F1)
        .expectText(textX, textY, "The help file Vorpager.hlp could not be opened. ")
        .expectRow(24, generalStatus);
    h.allowOpenModalsAtEnd();
    h.run(*app);
}

TEST_F(HelpWindowTest, ADamagedTopicAndAMissingTopicAreShownAsSuch) {
    // A good file at start keeps help on; the bad one replaces it only once the program runs.
    writeHelpFile();
    makeApp();
    closeAbout()
        .act([&] {
            // Four topics: 1007's topic (11) is not there; the general topic's offset points
            // past the end.
            dir.write("Vorpager.hlp", helptest::word(4) + helptest::word(99999) +
                                          helptest::word(20) + helptest::word(20) +
                                          helptest::word(20) + helptest::word(2) + "x\n");
        })
        .press(kb::F1)
        .expectText(textX, textY, "This topic of the help file Vorpager.hlp is damaged. ")
        .press(kb::Esc)
        .press(kb::AltF)
        .press(kb::Down)
        .idle()
        .press(kb::F1)
        .check([&] {
            ASSERT_NE(scroller(), nullptr);
            // A topic number beyond the count of 4 is no damage: it gives an empty line and no
            // message, unlike topic 0, whose offset 99999 lies outside the file.
            EXPECT_STREQ(scroller()->line(0), "");
            EXPECT_EQ(scroller()->limit.y, 21);
        })
        .press(kb::Esc)
        .press(kb::Esc)
        .press(kb::Esc);
    h.run(*app);
}

TEST_F(HelpWindowTest, WithoutTheHelpFileAtStartF1DoesNothing) {
    dir.remove("Vorpager.hlp");
    makeApp();
    // The script does not begin with closeAbout() here, as the first Enter has to answer the Help
    // Disabled box.
    h.press(kb::Enter) // Help Disabled
        .press(kb::Enter)
        .act([&] { writeHelpFile(); }) // too late: help stays off for the run
        .press(kb::F1)
        .check([] { EXPECT_EQ(helpWindow(), nullptr); })
        .expectRow(24, deskTopKeys);
    h.run(*app);
}

TEST_F(HelpWindowTest, AWindowThatCannotBeMadeShowsMessage0) {
    writeHelpFile();
    makeApp();
    // The flag is static and would outlast this test, so it is set only around the F1 and taken
    // back before the message is looked at.
    closeAbout()
        .act([] { TProgram::lowMemoryForTesting = true; })
        .press(kb::F1)
        .act([] { TProgram::lowMemoryForTesting = false; })
        .check([&] {
            EXPECT_TRUE(h.shows("*** Memory Allocation Error ***"));
            EXPECT_EQ(helpWindow(), nullptr);
        })
        .press(kb::Enter)
        .expectRow(24, deskTopKeys);
    h.run(*app);
}
