// Z order, current view and Tab order of groups: the dialogs' focus arithmetic ("three steps
// back", "the fourth selectable view") rests on these.
#include "platform/terminal/KeyCodes.h"
#include "platform/views/Commands.h"
#include "platform/views/TApplication.h"
#include "platform/views/TButton.h"
#include "platform/views/TDeskTop.h"
#include "platform/views/TDialog.h"
#include "platform/views/TFrame.h"
#include "platform/views/TInputLine.h"
#include "platform/views/TLabel.h"
#include "tests/support/TScreenHarness.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// A selectable view that knows its name.
class TNamed : public TView {
public:
    TNamed(int i, bool selectable = true) : TView(TRect(1, 1 + i, 10, 2 + i)), id(i) {
        if (selectable) {
            options |= ofSelectable;
        }
    }
    int id;
};

int idOf(TView* v) {
    auto* n = dynamic_cast<TNamed*>(v);
    return n != nullptr ? n->id : -1;
}

class GroupOrder : public ::testing::Test {
protected:
    TScreenHarness h;
    TApplication app{h.context()};
    TGroup* g = new TDialog(TRect(0, 0, 40, 15), "Order");

    void SetUp() override { TProgram::deskTop->insert(g); }

    std::vector<TNamed*> insertNamed(int n) {
        std::vector<TNamed*> v;
        for (int i = 0; i < n; ++i) {
            v.push_back(new TNamed(i));
            g->insert(v.back());
        }
        return v;
    }
};

} // namespace

TEST_F(GroupOrder, InsertPutsTheNewViewInFrontAndTheFirstInsertedAtTheBack) {
    auto v = insertNamed(3);
    EXPECT_EQ(g->first(), v[2]);
    EXPECT_EQ(v[2]->next, v[1]);
    EXPECT_EQ(v[1]->next, v[0]);
    // The frame, inserted by the window before anything else, is the backmost.
    EXPECT_EQ(g->last, static_cast<TView*>(static_cast<TWindow*>(g)->frame));
}

TEST_F(GroupOrder, ResetCurrentPicksTheSelectableViewInsertedLast) {
    auto v = insertNamed(3);
    g->insert(new TNamed(7, false)); // not selectable: never current
    g->resetCurrent();
    EXPECT_EQ(g->current, v[2]);
}

TEST_F(GroupOrder, SelectNextBackwardsWalksInInsertionOrderAndWraps) {
    auto v = insertNamed(4);
    g->resetCurrent();
    std::vector<int> walk;
    for (int i = 0; i < 6; ++i) {
        g->selectNext(false);
        walk.push_back(idOf(g->current));
    }
    // From the last inserted (3) the walk wraps to the first inserted.
    EXPECT_EQ(walk, (std::vector<int>{0, 1, 2, 3, 0, 1}));
}

TEST_F(GroupOrder, SelectNextForwardsWalksAgainstInsertionOrder) {
    auto v = insertNamed(3);
    g->setCurrent(v[0], TView::normalSelect);
    std::vector<int> walk;
    for (int i = 0; i < 4; ++i) {
        g->selectNext(true);
        walk.push_back(idOf(g->current));
    }
    EXPECT_EQ(walk, (std::vector<int>{2, 1, 0, 2}));
}

TEST_F(GroupOrder, TabOrderSkipsDisabledHiddenAndUnselectableViews) {
    auto v = insertNamed(5);
    v[1]->setState(sfDisabled, true);
    v[3]->hide();
    g->insert(new TNamed(9, false));
    g->setCurrent(v[0], TView::normalSelect);
    g->selectNext(false);
    EXPECT_EQ(g->current, v[2]);
    g->selectNext(false);
    EXPECT_EQ(g->current, v[4]);
    g->selectNext(false);
    EXPECT_EQ(g->current, v[0]);
}

// Two buttons inserted first, then the controls: a reset and three steps in Tab order land on
// the first control inserted after the buttons.
TEST_F(GroupOrder, ResetThenThreeStepsReachesTheFirstControlAfterTwoButtons) {
    g->insert(new TButton(TRect(16, 12, 26, 14), "~O~k", cmOK, bfDefault));
    g->insert(new TButton(TRect(28, 12, 38, 14), "Cancel", cmCancel, bfNormal));
    auto controls = insertNamed(3);
    g->resetCurrent();
    for (int i = 0; i < 3; ++i) {
        g->selectNext(false);
    }
    EXPECT_EQ(g->current, controls[0]);
}

// Three buttons first; counting the selectable, enabled views from the first one of the
// walk, the fourth is the first control.
TEST_F(GroupOrder, TheFourthSelectableViewAfterThreeButtonsIsTheFirstEnabledControl) {
    std::vector<TView*> buttons;
    for (const char* t : {"~O~k", "~S~ave", "Cancel"}) {
        buttons.push_back(new TButton(TRect(1, 12, 10, 14), t, cmOK, bfNormal));
        g->insert(buttons.back());
    }
    auto controls = insertNamed(3);
    controls[0]->setState(sfDisabled, true);
    g->resetCurrent();
    std::vector<TView*> order;
    TView* p = g->current;
    do {
        p = p->prev();
        if ((p->options & ofSelectable) != 0 && (p->state & sfDisabled) == 0) {
            order.push_back(p);
        }
    } while (p != g->current);
    ASSERT_GE(order.size(), 4u);
    EXPECT_EQ(order[0], buttons[0]);
    EXPECT_EQ(order[3], controls[1]);
}

TEST_F(GroupOrder, TabAndShiftTabMoveTheFocusInADialog) {
    auto v = insertNamed(3);
    TProgram::deskTop->setCurrent(g, TView::normalSelect);
    g->resetCurrent();
    h.press(kb::Tab)
        .check([&] { EXPECT_EQ(g->current, v[0]); })
        .press(kb::Tab)
        .check([&] { EXPECT_EQ(g->current, v[1]); })
        .press(kb::ShiftTab)
        .check([&] { EXPECT_EQ(g->current, v[0]); })
        .press(kb::ShiftTab)
        .check([&] {
            EXPECT_EQ(g->current, v[2]);
            EXPECT_TRUE(v[2]->getState(sfFocused));
            EXPECT_FALSE(v[0]->getState(sfFocused));
        });
    h.run(app);
}

TEST_F(GroupOrder, RemovingTheCurrentViewSelectsAnother) {
    auto v = insertNamed(3);
    g->resetCurrent();
    g->remove(v[2]);
    EXPECT_EQ(g->current, v[1]);
    EXPECT_EQ(v[2]->owner, nullptr);
    delete v[2];
    delete v[1]; // deleting an inserted view takes it out of its group first
    EXPECT_EQ(g->current, v[0]);
    EXPECT_EQ(g->first(), v[0]);
}

TEST_F(GroupOrder, MakeFirstAndPutInFrontOfReorder) {
    auto v = insertNamed(3);
    v[0]->makeFirst();
    EXPECT_EQ(g->first(), v[0]);
    EXPECT_EQ(v[0]->next, v[2]);
    v[0]->putInFrontOf(v[1]);
    EXPECT_EQ(g->first(), v[2]);
    EXPECT_EQ(v[2]->next, v[0]);
    EXPECT_EQ(v[0]->next, v[1]);
}

TEST_F(GroupOrder, ForEachSurvivesAViewThatRemovesItselfOrItsNeighbour) {
    auto v = insertNamed(4);
    std::vector<int> seen;
    g->forEachView([&](TView* p) {
        seen.push_back(idOf(p));
        if (p == v[2]) {
            delete v[2];
        }
    });
    EXPECT_EQ(seen, (std::vector<int>{3, 2, 1, 0, -1}));

    seen.clear();
    g->forEachView([&](TView* p) {
        seen.push_back(idOf(p));
        if (p == v[3]) {
            delete v[1]; // the one after v[3]
        }
    });
    EXPECT_EQ(seen, (std::vector<int>{3}));
}

// The data record of a group is its subviews' data in insertion order.
TEST_F(GroupOrder, DataRecordFollowsInsertionOrder) {
    auto* a = new TInputLine(TRect(1, 1, 10, 2), 4);
    auto* b = new TInputLine(TRect(1, 2, 10, 3), 3);
    g->insert(a);
    g->insert(new TLabel(TRect(1, 3, 5, 4), "~L~", a)); // contributes nothing
    g->insert(b);
    ASSERT_EQ(g->dataSize(), 7);
    char rec[7] = {'a', 'b', 'c', '\0', 'x', 'y', '\0'};
    g->setData(rec);
    EXPECT_STREQ(a->data, "abc");
    EXPECT_STREQ(b->data, "xy");
    std::strcpy(a->data, "AB");
    char out[7];
    g->getData(out);
    EXPECT_STREQ(out, "AB");
    EXPECT_STREQ(out + 4, "xy");
}
