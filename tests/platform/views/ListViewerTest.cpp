// Lists, scroll bars and scrollers: focus movement, scrolling, the scroll bar link, selection
// and the data record of a list box.
#include "platform/terminal/KeyCodes.h"
#include "platform/views/Commands.h"
#include "platform/views/TApplication.h"
#include "platform/views/TDeskTop.h"
#include "platform/views/TDialog.h"
#include "platform/views/TListBox.h"
#include "platform/views/TScrollBar.h"
#include "platform/views/TScroller.h"
#include "tests/support/TEventRecorder.h"
#include "tests/support/TScreenHarness.h"
#include "tests/support/TTestEvents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> names(int n) {
    std::vector<std::string> v;
    for (int i = 0; i < n; ++i) {
        // The number in the text equals the index of the item, so a row on the screen tells which
        // item it shows.
        v.push_back("item " + std::to_string(i));
    }
    return v;
}

// A dialog at screen (10, 5) with a 5-row list at (2, 2) (screen (12, 7)) and its scroll bar.
class List : public ::testing::Test {
protected:
    // Must come before app, which needs its context.
    TScreenHarness h;
    TApplication app{h.context()};
    TDialog* dialog = new TDialog(TRect(10, 4, 50, 14), "List");
    // Declared before list, whose initialiser takes this pointer. It covers the same five rows, in
    // the column just right of the list.
    TScrollBar* bar = new TScrollBar(TRect(22, 2, 23, 7));
    TListBox* list = new TListBox(TRect(2, 2, 22, 7), 1, bar);
    // Listens to broadcasts only, and so counts what the list announces to the dialog.
    TEventRecorder* recorder = new TEventRecorder(evBroadcast);

    int selected() const { return recorder->count(cmListItemSelected); }

    void SetUp() override {
        dialog->insert(bar);
        dialog->insert(list);
        dialog->insert(recorder);
        TProgram::deskTop->insert(dialog);
        list->newList(names(20));
        // The list is filled and part of the dialog by now, so keys sent to the dialog arrive at
        // it.
        list->focus();
    }
    void key(ushort code) {
        // Handled at once, without the event loop, so a test can check the list right after the
        // call.
        TEvent e = TTestEvents::key(code);
        dialog->handleEvent(e);
    }
};

} // namespace

TEST_F(List, KeysMoveTheFocusAndScroll) {
    struct Step {
        ushort key;
        int focused;
        int top;
    } steps[] = {
        {kb::Down, 1, 0},       {kb::Down, 2, 0},   {kb::Down, 3, 0},   {kb::Down, 4, 0},
        {kb::Down, 5, 1},       {kb::Home, 1, 1},   {kb::End, 5, 1},    {kb::PgDn, 10, 6},
        {kb::CtrlPgDn, 19, 15}, {kb::Down, 19, 15}, {kb::PgUp, 14, 14}, {kb::CtrlPgUp, 0, 0},
        {kb::Up, 0, 0},         {kb::CtrlX, 1, 0}, // the WordStar Down
    };
    // The steps build on each other. The fifth Down focuses item 5, which five rows can show only
    // from item 1 on. PgDn moves both focus and top by five, to 10 and 6. PgUp goes from 19 to 14,
    // one above the top item 15, so the top follows to 14.
    for (const Step& s : steps) {
        key(s.key);
        EXPECT_EQ(list->focused, s.focused) << std::hex << s.key;
        EXPECT_EQ(list->topItem, s.top) << std::hex << s.key;
        // The bar mirrors the focused item, not the first visible one.
        EXPECT_EQ(bar->value, list->focused);
    }
}

TEST_F(List, DrawsTheItemsTheFocusAndTheScrollBar) {
    key(kb::Down);
    app.flushScreen();
    EXPECT_TRUE(h.textIs(12, 7, " item 0"));
    EXPECT_TRUE(h.attrIs(13, 7, 0x30));                        // list normal
    EXPECT_TRUE(h.attrIs(13, 8, 0x2F));                        // list focused
    EXPECT_NE(h.terminal().cursorShape(), CursorShape::Block); // lists show no cursor
    EXPECT_TRUE(h.textIs(32, 7, "\x1E"));                      // the bar's arrow
    // Value 1 of 0 to 19 is too small a share to move the indicator off its first cell, just below
    // the arrow.
    EXPECT_TRUE(h.textIs(32, 8, "\xFE"));                      // its indicator
    EXPECT_TRUE(h.textIs(32, 11, "\x1F"));
}

TEST_F(List, SpaceAndDoubleClickSelectTheFocusedItem) {
    key(' ');
    EXPECT_EQ(selected(), 1);
    // Row 9 is the third row of the list, item 2. The count rises from 1 to 2, so the two clicks
    // announce a single selection.
    h.doubleClick(14, 9).check([&] {
        EXPECT_EQ(list->focused, 2);
        EXPECT_EQ(selected(), 2);
        EXPECT_EQ(recorder->lastInfo(cmListItemSelected), list);
    });
    h.run(app);
}

// The first click moves the focus to 1. The held press and its two repeats, after clock steps of
// 440 and 55, bring it to 4. A page is 5 - 1 = 4 items, so the click in the page area ends at 8.
TEST_F(List, TheScrollBarMovesTheFocus) {
    // The bar's down arrow at screen (32, 11); holding it repeats.
    h.click(32, 11)
        .check([&] { EXPECT_EQ(list->focused, 1); })
        .mouseDown(32, 11)
        .advanceClock(440)
        .idle()
        .advanceClock(55)
        .idle()
        .mouseUp(32, 11)
        .check([&] { EXPECT_EQ(list->focused, 4); })
        .mouseDown(32, 10) // the page area below the indicator
        .mouseUp(32, 10)
        .check([&] { EXPECT_EQ(list->focused, 8); }); // a page is the list's height - 1
    h.run(app);
}

TEST_F(List, ListBoxRecordHoldsTheListAndTheFocusedItem) {
    EXPECT_EQ(list->dataSize(), sizeof(TListBoxRec));
    std::vector<std::string> other = {"a", "b", "c"};
    // The record carries a pointer to the strings and the index to focus.
    TListBoxRec in{&other, 2};
    list->setData(&in);
    EXPECT_EQ(list->range, 3);
    EXPECT_EQ(list->focused, 2);
    // Starts with selection 0, so the 2 checked below must come from getData.
    TListBoxRec out{nullptr, 0};
    list->getData(&out);
    EXPECT_EQ(out.selection, 2);
    char text[8];
    // The length 7 leaves out the terminator, for which the array has its eighth byte.
    list->getText(text, 1, 7);
    EXPECT_STREQ(text, "b");
    // An index beyond the three items gives an empty string.
    list->getText(text, 9, 7);
    EXPECT_STREQ(text, "");
    list->newList({});
    app.flushScreen();
    EXPECT_TRUE(h.textIs(12, 7, " <empty>"));
}

TEST_F(List, SeveralColumnsMoveSidewaysByAColumn) {
    // Works without a scroll bar. Items run down the columns, five in each: 0 to 4, 5 to 9, then
    // 10 and 11.
    auto* wide = new TListBox(TRect(2, 2, 22, 7), 2, nullptr);
    dialog->insert(wide);
    wide->newList(names(12));
    wide->focus();
    key(kb::Right);
    EXPECT_EQ(wide->focused, 5);
    key(kb::Right);
    EXPECT_EQ(wide->focused, 10);
    // Item 10 lies in the third column and only two fit, so the view moves on by one whole column,
    // to item 5. Going left again needs no scrolling.
    EXPECT_EQ(wide->topItem, 5);
    key(kb::Left);
    EXPECT_EQ(wide->focused, 5);
}

TEST(ScrollBar, ValuesStayInRangeAndChangesAreBroadcast) {
    TScreenHarness h;
    TApplication app(h.context());
    auto* d = new TDialog(TRect(0, 0, 30, 10), "S");
    auto* bar = new TScrollBar(TRect(1, 8, 21, 9));
    auto* recorder = new TEventRecorder(evBroadcast);
    auto changes = [&] { return recorder->count(cmScrollBarChanged); };
    d->insert(bar);
    d->insert(recorder);
    TProgram::deskTop->insert(d);
    // Value, minimum, maximum, page step and arrow step are set in one call, which makes one
    // broadcast.
    bar->setParams(50, 0, 100, 10, 1);
    EXPECT_EQ(changes(), 1);
    // The bar has 20 cells, two of them arrows. The indicator has 18 places and so 17 steps;
    // adding half the range rounds the result, and the final 1 skips the first arrow.
    EXPECT_EQ(bar->getPos(), 10); // (50 * 17 + 50) / 100 + 1
    bar->setValue(500);
    EXPECT_EQ(bar->value, 100);
    bar->setValue(-5);
    EXPECT_EQ(bar->value, 0);
    // The maximum is raised to 10, and the value, 0 until now, is pulled up into the new range.
    bar->setRange(10, 5); // the maximum is at least the minimum
    EXPECT_EQ(bar->minVal, 10);
    EXPECT_EQ(bar->maxVal, 10);
    EXPECT_EQ(bar->value, 10);
    int before = changes();
    bar->setValue(10);
    EXPECT_EQ(changes(), before); // no change, no broadcast
    // scrollStep only tells how far a part would move the value; parts on the left or upper side
    // give a negative number.
    EXPECT_EQ(bar->scrollStep(sbPageRight), 10);
    EXPECT_EQ(bar->scrollStep(sbLeftArrow), -1);
}

TEST(ScrollBar, AKeyboardBarTakesTheArrowsInPostProcess) {
    TScreenHarness h;
    TApplication app(h.context());
    auto* w = new TWindow(TRect(0, 0, 30, 10), "S", wnNoNumber);
    TScrollBar* v = w->standardScrollBar(sbVertical | sbHandleKeyboard);
    TScrollBar* hz = w->standardScrollBar(sbHorizontal);
    // The bars lie on the window's border: the vertical one in the last column without the
    // corners, the horizontal one in the last row from column 2 to 27.
    EXPECT_EQ(v->getBounds(), TRect(29, 1, 30, 9));
    EXPECT_EQ(hz->getBounds(), TRect(2, 9, 28, 10));
    v->setParams(0, 0, 20, 5, 1);
    TProgram::deskTop->insert(w);
    TEvent e = TTestEvents::key(kb::Down);
    w->handleEvent(e);
    EXPECT_EQ(v->value, 1);
    // The event was cleared when the bar used it, so a new one is made for each key.
    e = TTestEvents::key(kb::PgDn);
    w->handleEvent(e);
    // One page of 5 from the value 1; Ctrl-PgDn then goes straight to the maximum.
    EXPECT_EQ(v->value, 6);
    e = TTestEvents::key(kb::CtrlPgDn);
    w->handleEvent(e);
    EXPECT_EQ(v->value, 20);
}

TEST(Scroller, FollowsItsScrollBarsAndMovesTheCursorWithTheText) {
    TScreenHarness h;
    TApplication app(h.context());
    auto* w = new TWindow(TRect(0, 0, 30, 10), "S", wnNoNumber);
    TScrollBar* hz = w->standardScrollBar(sbHorizontal);
    TScrollBar* v = w->standardScrollBar(sbVertical);
    auto* s = new TScroller(TRect(1, 1, 29, 9), hz, v);
    w->insert(s);
    TProgram::deskTop->insert(w);
    s->setLimit(100, 50);
    // The scroller is 28 columns by 8 rows, so the last useful offsets are 50 - 8 = 42 and 100 -
    // 28 = 72. A page is 8 - 1 = 7 rows, which keeps one row in sight.
    EXPECT_EQ(v->maxVal, 42);
    EXPECT_EQ(hz->maxVal, 72);
    EXPECT_EQ(v->pgStep, 7);
    s->setCursor(5, 5);
    s->scrollTo(3, 2);
    EXPECT_EQ(s->delta, (TPoint{3, 2}));
    // The cursor stays with its character: (5, 5) less the offset (3, 2) is (2, 3).
    EXPECT_EQ(s->cursor, (TPoint{2, 3}));
    // The link works the other way too: a change made at the bar moves the text.
    v->setValue(10);
    EXPECT_EQ(s->delta.y, 10);
    // The bars are shown only while the scroller is active and selected.
    EXPECT_TRUE(v->getState(sfVisible));
    auto* other = new TView(TRect(1, 1, 2, 2));
    // A plain view is not selectable by default. With this flag, inserting it takes the selection
    // from the scroller, which then hides its bars.
    other->options |= ofSelectable;
    w->insert(other);
    EXPECT_FALSE(v->getState(sfVisible));
}
