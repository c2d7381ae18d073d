// History lists and the history arrow of an input line.
#include "platform/terminal/KeyCodes.h"
#include "platform/views/Commands.h"
#include "platform/views/TApplication.h"
#include "platform/views/TButton.h"
#include "platform/views/TDeskTop.h"
#include "platform/views/TDialog.h"
#include "platform/views/THistory.h"
#include "platform/views/THistoryList.h"
#include "platform/views/THistoryWindow.h"
#include "platform/views/TInputLine.h"
#include "tests/support/TScreenHarness.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

TEST(HistoryList, KeepsEachTextOncePerListNewestFirst) {
    // The lists are shared by the whole process, so the test empties them before and after its
    // work.
    THistoryList::clear();
    historyAdd(1, "*.CPG");
    historyAdd(1, "A.CPG");
    historyAdd(2, "other");
    historyAdd(1, "*.CPG"); // again: moves to the front
    historyAdd(1, "");      // empty texts are not kept
    // Four texts went to list 1, but one was a repeat and one was empty, which leaves two.
    EXPECT_EQ(historyCount(1), 2);
    EXPECT_STREQ(historyStr(1, 0), "*.CPG");
    EXPECT_STREQ(historyStr(1, 1), "A.CPG");
    // An index equal to the count is past the end and yields null.
    EXPECT_EQ(historyStr(1, 2), nullptr);
    EXPECT_EQ(historyCount(2), 1);
    EXPECT_EQ(historyCount(3), 0);
    THistoryList::clear();
    EXPECT_EQ(historyCount(1), 0);
}

TEST(HistoryList, TheOldestTextsGiveWayWhenItIsFull) {
    THistoryList::clear();
    // The limit is global as well, so it is saved here and put back at the end for the tests that
    // follow.
    const std::size_t saved = THistoryList::maxTotalChars;
    THistoryList::maxTotalChars = 30;
    for (int i = 0; i < 10; ++i) {
        historyAdd(1, ("file" + std::to_string(i)).c_str()); // 6 characters each
    }
    EXPECT_EQ(historyCount(1), 5); // five texts and their terminators fill 30
    // Ten texts would need 60 characters. Each new one pushes out the oldest, so file0 to file4
    // are gone and index 4 is file5.
    EXPECT_STREQ(historyStr(1, 0), "file9");
    EXPECT_STREQ(historyStr(1, 4), "file5");
    // The checks above are EXPECTs, which do not leave the test, so the limit is restored even
    // when one of them fails.
    THistoryList::maxTotalChars = saved;
    THistoryList::clear();
}

namespace {

// A dialog at screen (10, 5) with a line at (2, 2) and its history arrow at (22, 2).
class History : public ::testing::Test {
protected:
    // Declared first because app takes its context from it, and app comes before the views.
    TScreenHarness h;
    TApplication app{h.context()};
    // The desk top begins one row below the top of the screen, so y 4 here is screen row 5.
    TDialog* dialog = new TDialog(TRect(10, 4, 50, 16), "History");
    TInputLine* line = new TInputLine(TRect(2, 2, 22, 3), 30);
    TButton* ok = new TButton(TRect(2, 8, 12, 10), "O~k~", 800, bfDefault);

    void SetUp() override {
        dialog->insert(line);
        // The arrow is tied to the line and to list 1, the list that the tests read back.
        dialog->insert(new THistory(TRect(22, 2, 25, 3), line, 1));
        dialog->insert(ok);
        TProgram::deskTop->insert(dialog);
        // Left until last, so that the keys of each test go to the line and not to a view inserted
        // after it.
        line->focus();
    }
};

} // namespace

TEST_F(History, TextsAreRecordedWhenAButtonIsPressedOrTheLineLosesFocus) {
    // Alt-K presses the button, whose command 800 leaves the dialog open for the second half.
    // There Ctrl-Y empties the line before "second" is typed, and Tab records it by moving the
    // focus away.
    h.type("first")
        .press(kb::AltK)
        .check([] { EXPECT_STREQ(historyStr(1, 0), "first"); })
        .act([&] { line->focus(); })
        .press(kb::CtrlY)
        .type("second")
        .press(kb::Tab)
        .check([] {
            EXPECT_STREQ(historyStr(1, 0), "second");
            EXPECT_EQ(historyCount(1), 2);
        });
    h.run(app);
}

TEST_F(History, DownOpensTheListAndTheChoiceGoesIntoTheLine) {
    historyAdd(1, "old.cpg");
    historyAdd(1, "older.cpg");
    std::strcpy(line->data, "typed");
    // Opening the list first records the line's text, so the order is typed, older.cpg, old.cpg.
    // The focus starts at index 1, and one more Down reaches old.cpg at index 2.
    h.press(kb::Down)
        .check([] {
            // An ASSERT inside a lambda leaves only the lambda; the queued steps still run.
            ASSERT_NE(dynamic_cast<THistoryWindow*>(TView::TheTopView), nullptr);
            EXPECT_STREQ(historyStr(1, 0), "typed"); // the line's own text comes first
        })
        .expectText(12, 7, " typed")
        .expectText(12, 8, " older.cpg")
        .press(kb::Down) // the previous entry was focused; one further
        .press(kb::Enter)
        .check([&] {
            EXPECT_STREQ(line->data, "old.cpg");
            // The chosen text has seven characters and is selected to its end.
            EXPECT_EQ(line->selEnd, 7);
            EXPECT_EQ(TView::TheTopView, nullptr);
        })
        .press(kb::Down)
        .press(kb::Esc)
        .check([&] { EXPECT_STREQ(line->data, "old.cpg"); });
    h.run(app);
}

TEST_F(History, ClickingTheArrowOpensTheList) {
    historyAdd(1, "x");
    // The arrow starts at column 22 of a dialog at column 10, so its three cells are 32 to 34 and
    // the click hits the middle one, in row 5 + 2.
    h.click(33, 7)
        .check([] { EXPECT_NE(dynamic_cast<THistoryWindow*>(TView::TheTopView), nullptr); })
        .press(kb::Esc)
        .expectText(32, 7, "\xDE\x19\xDD")
        .expectAttr(32, 7, 0x72)  // the sides
        .expectAttr(33, 7, 0x20); // the arrow
    h.run(app);
}
