// The colour selection views in a dialog laid out like a colour dialog: the group list and
// the item list that follows it, the two selectors, the display and the broadcasts that tie
// them to a palette.
#include "platform/terminal/KeyCodes.h"
#include "platform/views/Commands.h"
#include "platform/views/TApplication.h"
#include "platform/views/TColorDisplay.h"
#include "platform/views/TColorGroup.h"
#include "platform/views/TColorGroupList.h"
#include "platform/views/TColorItem.h"
#include "platform/views/TColorItemList.h"
#include "platform/views/TColorSelector.h"
#include "platform/views/TDeskTop.h"
#include "platform/views/TDialog.h"
#include "platform/views/TScrollBar.h"
#include "tests/support/TEventRecorder.h"
#include "tests/support/TScreenHarness.h"
#include "tests/support/TTestEvents.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// These broadcasts carry a plain number in the pointer itself, a palette index or a colour, so the
// result must never be dereferenced.
std::uintptr_t infoNumber(void* info) {
    return reinterpret_cast<std::uintptr_t>(info);
}

// Three groups; the second has more items than the list has rows.
TColorGroup* sampleGroups() {
    // Each plus works on the chain in place and returns its first group; an item goes to the group
    // added last. Background and Title therefore belong to Desktop, and groups still refers to
    // Desktop after Dialogs has been added.
    TColorGroup& groups = *new TColorGroup("Desktop") + *new TColorItem("Background", 1) +
                          *new TColorItem("Title", 8) + *new TColorGroup("Dialogs");
    for (int i = 0; i < 14; ++i) {
        // The result can be dropped because the chain itself grows. Dialogs is the last group at
        // this point, so it gets entries 32 to 45.
        groups + *new TColorItem(("Item " + std::to_string(i)).c_str(), static_cast<uchar>(32 + i));
    }
    // Empty is added after the loop; added earlier, it would have received the fourteen items.
    return &(groups + *new TColorGroup("Empty"));
}

// What a colour dialog does with the item list's broadcast: point the display at the entry.
class TPaletteDialog : public TDialog {
public:
    // The member initialisers have created every view before this body inserts them. Most entries
    // hold their own index, which makes a wrong entry easy to tell; 1 and 8 get distinct
    // foreground and background colours for the tests.
    TPaletteDialog() : TDialog(TRect(9, 1, 70, 19), "Colors") {
        for (int i = 1; i <= 63; ++i) {
            palette[i] = static_cast<uchar>(i);
        }
        palette[1] = 0x71;
        palette[8] = 0x1F;
        insert(groupBar);
        insert(groupList);
        insert(itemBar);
        insert(itemList);
        insert(foreground);
        insert(background);
        insert(display);
        insert(recorder);
    }
    // The base class goes first, so the subviews see the event before the display is pointed at a
    // new entry.
    void handleEvent(TEvent& event) override {
        TDialog::handleEvent(event);
        if (event.what == evBroadcast && event.message.command == cmNewColorIndex) {
            // The display gets the address of the entry, not its value. That is how a colour
            // chosen later ends up in the palette, and why the palette must live as long as the
            // display uses it.
            display->setColor(&palette[static_cast<int>(infoNumber(event.message.infoPtr))]);
        }
    }

    // The index from the broadcast is used unchecked, so sample items must stay below 64; the
    // highest now is 45.
    uchar palette[64] = {};
    // Each scroll bar is declared before its list, because members are initialised in declaration
    // order and the list's constructor takes the bar's pointer.
    TScrollBar* groupBar = new TScrollBar(TRect(18, 3, 19, 14));
    TColorGroupList* groupList = new TColorGroupList(TRect(3, 3, 18, 14), groupBar, sampleGroups());
    TScrollBar* itemBar = new TScrollBar(TRect(41, 3, 42, 14));
    // It starts without items and gets them once a group is focused.
    TColorItemList* itemList = new TColorItemList(TRect(21, 3, 41, 14), itemBar, nullptr);
    TColorSelector* foreground =
        new TColorSelector(TRect(45, 3, 57, 7), TColorSelector::csForeground);
    TColorSelector* background =
        new TColorSelector(TRect(45, 9, 57, 11), TColorSelector::csBackground);
    TColorDisplay* display = new TColorDisplay(TRect(44, 12, 54, 14), "Item Color");
    TEventRecorder* recorder = new TEventRecorder(evBroadcast);
};

class ColorViews : public ::testing::Test {
protected:
    // The dialog is complete and on the desktop before the first group is focused, so the
    // resulting broadcasts find their receivers. Each test then starts with Desktop's items
    // listed, the display on entry 1 and the keys going to the group list.
    void SetUp() override {
        TProgram::deskTop->insert(dialog);
        dialog->groupList->focusItem(0);
        dialog->groupList->select();
    }
    // The key goes straight to the dialog without the event loop, so its effects can be checked as
    // soon as this returns.
    void key(ushort code) {
        TEvent e = TTestEvents::key(code);
        dialog->handleEvent(e);
    }
    // Screen position of a point of a view.
    static TPoint at(TView* v, int x, int y) { return v->makeGlobal(TPoint{x, y}); }
    std::string itemText(int n) {
        // The length passed below is 63, which leaves one byte for the terminating null.
        char text[64];
        dialog->itemList->getText(text, n, 63);
        return text;
    }

    // The order matters: the application takes its context from the harness, and SetUp needs the
    // desktop to insert the dialog.
    TScreenHarness h;
    TApplication app{h.context()};
    TPaletteDialog* dialog = new TPaletteDialog;
};

} // namespace

TEST_F(ColorViews, TheItemListFollowsTheFocusedGroupAndComesBackToTheItemLeftThere) {
    TColorItemList* items = dialog->itemList;
    EXPECT_EQ(items->range, 2);
    EXPECT_EQ(itemText(1), "Title");
    EXPECT_EQ(dialog->display->color, &dialog->palette[1]);

    key(kb::Down); // the group list has the focus: "Dialogs"
    EXPECT_EQ(items->range, 14);
    EXPECT_EQ(itemText(0), "Item 0");
    EXPECT_EQ(dialog->display->color, &dialog->palette[32]);

    // From here the arrows move through the items instead of the groups.
    items->select();
    for (int i = 0; i < 12; ++i) {
        key(kb::Down);
    }
    EXPECT_EQ(items->focused, 12);
    // The list spans rows 3 to 14 exclusive, so with item 12 on the last row the top one is 12 -
    // 11 + 1 = 2.
    EXPECT_EQ(items->topItem, 2); // scrolled: 11 rows
    EXPECT_EQ(dialog->itemBar->value, 12);
    // Item 12 of Dialogs has the index 32 + 12 = 44.
    EXPECT_EQ(dialog->display->color, &dialog->palette[44]);

    // The group list needs the focus back, or Up would move within the items.
    dialog->groupList->select();
    key(kb::Up);
    EXPECT_EQ(items->range, 2);
    // Desktop was left on its first item, so its own position returns and not the 12 of Dialogs.
    EXPECT_EQ(items->focused, 0);
    EXPECT_EQ(dialog->display->color, &dialog->palette[1]);
    key(kb::Down);
    EXPECT_EQ(items->focused, 12); // where it was left
    EXPECT_EQ(dialog->display->color, &dialog->palette[44]);
    EXPECT_EQ(dialog->groupList->getGroupIndex(1), 12);

    // A group without items shows none and points the display nowhere new.
    key(kb::Down);
    EXPECT_EQ(items->range, 0);
    EXPECT_EQ(dialog->display->color, &dialog->palette[44]);
    // The empty group counts as well; valid numbers are 0 to 2, and a number on either side gives
    // null.
    EXPECT_EQ(dialog->groupList->groupCount(), 3);
    EXPECT_EQ(dialog->groupList->group(3), nullptr);
    EXPECT_EQ(dialog->groupList->group(-1), nullptr);
}

TEST_F(ColorViews, ListsDrawTheirNamesAndTheDisplayItsTextInTheEntrysColour) {
    app.flushScreen();
    const TPoint groups = at(dialog->groupList, 0, 0);
    EXPECT_TRUE(h.textIs(groups.x, groups.y, " Desktop"));
    EXPECT_TRUE(h.textIs(groups.x, groups.y + 1, " Dialogs"));
    EXPECT_TRUE(h.textIs(groups.x, groups.y + 2, " Empty"));
    const TPoint items = at(dialog->itemList, 0, 0);
    EXPECT_TRUE(h.textIs(items.x, items.y, " Background"));
    EXPECT_TRUE(h.textIs(items.x, items.y + 1, " Title"));
    const TPoint sample = at(dialog->display, 0, 0);
    for (int row = 0; row < 2; ++row) {
        EXPECT_TRUE(h.textIs(sample.x, sample.y + row, "Item Color"));
        for (int x = 0; x < 10; ++x) {
            EXPECT_TRUE(h.attrIs(sample.x + x, sample.y + row, 0x71));
        }
    }
    // A shorter text repeats across the row; black on black is drawn as such.
    TColorDisplay short_(TRect(0, 0, 7, 1), "ab");
    // The display keeps a pointer to this variable, so it has to outlive the last flush that draws
    // the view.
    uchar black = 0;
    dialog->insert(&short_);
    short_.setColor(&black);
    app.flushScreen();
    const TPoint s = at(&short_, 0, 0);
    EXPECT_TRUE(h.textIs(s.x, s.y, "abababa"));
    EXPECT_TRUE(h.attrIs(s.x + 3, s.y, 0x00));
    // The view lives on the stack, so it leaves the dialog before its scope ends.
    dialog->remove(&short_);
}

TEST_F(ColorViews, SelectorsDrawEverySwatchAndMarkTheChosenColour) {
    // Entry 1 is 0x71: foreground 1, background 7.
    EXPECT_EQ(dialog->foreground->color, 1);
    // Nobody set the selectors directly: focusing the entry passed its colour on to them.
    EXPECT_EQ(dialog->background->color, 7);
    app.flushScreen();
    const TPoint fg = at(dialog->foreground, 0, 0);
    for (int c = 0; c < 16; ++c) {
        // Swatches are three columns wide, four to a row: colour 6 starts at column 6 % 4 * 3 = 6
        // on row 6 / 4 = 1.
        const int x = fg.x + c % 4 * 3;
        const int y = fg.y + c / 4;
        EXPECT_TRUE(h.textIs(x, y, c == 1 ? "\xDB\x08\xDB" : "\xDB\xDB\xDB")) << c;
        EXPECT_TRUE(h.attrIs(x + 1, y, static_cast<uchar>(c))) << c;
    }
    const TPoint bg = at(dialog->background, 0, 0);
    // Background 7 is in column 3 of row 1, hence the offset of 9.
    EXPECT_TRUE(h.textIs(bg.x + 9, bg.y + 1, "\xDB\x08\xDB"));
    EXPECT_TRUE(h.attrIs(bg.x + 10, bg.y + 1, 0x07));

    // The mark on black is drawn on grey, so that it shows.
    dialog->background->select();
    // Right from 7, the last background, wraps to 0.
    key(kb::Right);
    EXPECT_EQ(dialog->background->color, 0);
    app.flushScreen();
    EXPECT_TRUE(h.textIs(bg.x, bg.y, "\xDB\x08\xDB"));
    EXPECT_TRUE(h.attrIs(bg.x, bg.y, 0x00));
    // Only the middle cell with the mark turns grey; the cells beside it stay black on black.
    EXPECT_TRUE(h.attrIs(bg.x + 1, bg.y, 0x70));
    // The background nibble alone went from 7 to 0, and the foreground 1 stayed.
    EXPECT_EQ(dialog->palette[1], 0x01);
}

TEST_F(ColorViews, ArrowsMoveThroughTheColoursAndWrapRound) {
    // Up and Down step by four, the width of a row. Leaving the grid also shifts the column: Up
    // from 1 ends on 12, Down from 13 on 2. The two corners meet, so Up from 0 gives the last
    // colour and Down from the last gives 0. Backgrounds have only two rows, so Up from 2 is 5.
    struct Case {
        TColorSelector::ColorSel kind;
        uchar from;
        ushort key;
        uchar to;
    } cases[] = {
        {TColorSelector::csForeground, 5, kb::Left, 4},
        {TColorSelector::csForeground, 0, kb::Left, 15},
        {TColorSelector::csForeground, 15, kb::Right, 0},
        {TColorSelector::csForeground, 3, kb::Right, 4}, // into the next row
        {TColorSelector::csForeground, 9, kb::Up, 5},
        {TColorSelector::csForeground, 1, kb::Up, 12}, // bottom of the column before
        {TColorSelector::csForeground, 0, kb::Up, 15},
        {TColorSelector::csForeground, 6, kb::Down, 10},
        {TColorSelector::csForeground, 13, kb::Down, 2}, // top of the next column
        {TColorSelector::csForeground, 15, kb::Down, 0},
        {TColorSelector::csForeground, 6, kb::CtrlS, 5}, // the WordStar Left
        {TColorSelector::csBackground, 0, kb::Left, 7},
        {TColorSelector::csBackground, 7, kb::Right, 0},
        {TColorSelector::csBackground, 2, kb::Up, 5},
        {TColorSelector::csBackground, 0, kb::Up, 7},
        {TColorSelector::csBackground, 1, kb::Down, 5},
        {TColorSelector::csBackground, 6, kb::Down, 3},
        {TColorSelector::csBackground, 7, kb::Down, 0},
    };
    for (const Case& c : cases) {
        TColorSelector* s =
            c.kind == TColorSelector::csForeground ? dialog->foreground : dialog->background;
        s->select();
        // The start colour is set directly, so each case is independent of where the previous one
        // ended.
        s->color = c.from;
        // Cleared after the selection and just before the key, so that the count below covers this
        // key press alone.
        dialog->recorder->seen.clear();
        key(c.key);
        // The casts make the small values print as numbers, since uchar would be streamed as a
        // character.
        EXPECT_EQ(s->color, c.to) << int(c.kind) << " " << int(c.from) << " " << c.key;
        const ushort told = c.kind == TColorSelector::csForeground ? cmColorForegroundChanged
                                                                   : cmColorBackgroundChanged;
        EXPECT_EQ(dialog->recorder->count(told), 1);
        EXPECT_EQ(infoNumber(dialog->recorder->lastInfo(told)), c.to);
    }
    // Other keys go on to the dialog.
    TEvent e = TTestEvents::key(kb::PgDn);
    // Sent to the selector itself, not through the dialog, to show that it leaves an unused key
    // uncleared for others.
    dialog->foreground->handleEvent(e);
    EXPECT_EQ(e.what, evKeyDown);
}

TEST_F(ColorViews, ChoosingAColourChangesThatNibbleOfTheFocusedEntry) {
    dialog->itemList->select();
    key(kb::Down); // "Title", entry 8 = 0x1F
    // The selectors follow the entry: 0x1F splits into foreground 15 and background 1.
    EXPECT_EQ(dialog->foreground->color, 15);
    EXPECT_EQ(dialog->background->color, 1);
    dialog->foreground->select();
    key(kb::Up); // 15 -> 11
    // Up takes the foreground from 15 to 15 - 4 = 11, so 0x1F becomes 0x1B.
    EXPECT_EQ(dialog->palette[8], 0x1B);
    dialog->background->select();
    key(kb::Right);
    // The background goes from 1 to 2 while the new foreground B is kept.
    EXPECT_EQ(dialog->palette[8], 0x2B);
    EXPECT_EQ(dialog->palette[1], 0x71); // the other entry stays
    app.flushScreen();
    const TPoint sample = at(dialog->display, 0, 0);
    EXPECT_TRUE(h.attrIs(sample.x, sample.y, 0x2B));
}

TEST_F(ColorViews, TheMouseChoosesTheSwatchUnderItAndOutsideKeepsTheColourBefore) {
    // Positions are worked out before the script is built, because its steps take screen
    // coordinates.
    const TPoint fg = at(dialog->foreground, 0, 0);
    const TPoint bg = at(dialog->background, 0, 0);
    // 7 / 3 gives column 2, and 2 * 4 + 2 is colour 10. The later press drags to colour 15 and
    // then out of the grid, which brings back the 10 held before that press; releasing outside
    // leaves the palette at 0x7A. The last click, on column 1 of row 1, is background 5.
    h.click(fg.x + 7, fg.y + 2) // column 2, row 2: colour 10
        .check([&] {
            EXPECT_EQ(dialog->foreground->color, 10);
            EXPECT_EQ(dialog->palette[1], 0x7A);
            EXPECT_EQ(dialog->current, dialog->foreground); // a click focuses it
        })
        .mouseDown(fg.x, fg.y)
        .mouseMove(fg.x + 11, fg.y + 3)
        .check([&] { EXPECT_EQ(dialog->foreground->color, 15); })
        .mouseMove(fg.x + 20, fg.y + 3) // dragged out of the grid
        .check([&] { EXPECT_EQ(dialog->foreground->color, 10); })
        .mouseUp(fg.x + 20, fg.y + 3)
        .check([&] { EXPECT_EQ(dialog->palette[1], 0x7A); })
        .click(bg.x + 3, bg.y + 1) // colour 5
        .check([&] { EXPECT_EQ(dialog->palette[1], 0x5A); });
    // The mouse steps and their checks run while the dialog is executed.
    h.exec(*TProgram::deskTop, dialog);
}

TEST(ColorGroupChains, PlusAddsItemsToTheLastGroupAndChainsGroups) {
    // Evaluation runs from left to right, so b1 comes after B in the chain and belongs to it,
    // while the reference still names A.
    TColorGroup& chain = *new TColorGroup("A") + *new TColorItem("a1", 1) +
                         *new TColorItem("a2", 2) + *new TColorGroup("B") +
                         *new TColorItem("b1", 3);
    ASSERT_NE(chain.next, nullptr);
    EXPECT_EQ(chain.items->name, "a1");
    EXPECT_EQ(chain.items->next->index, 2);
    // The item chain of A ends here; b1 must not be linked behind a2.
    EXPECT_EQ(chain.items->next->next, nullptr);
    EXPECT_EQ(chain.next->name, "B");
    EXPECT_EQ(chain.next->items->index, 3);
    // Two items can be added without a group; the result is the first, with the second linked
    // behind it.
    TColorItem& items = *new TColorItem("x", 9) + *new TColorItem("y", 10);
    EXPECT_EQ(items.next->name, "y");
    // A group can also take a ready chain of items. It is linked behind B by hand, which loses
    // nothing because B was the last group.
    chain.next->next = new TColorGroup("C", &items);
    // Deleting starts at the head, and C is already linked, so it is reached too. The references
    // above must not be used afterwards.
    TColorGroup::deleteChain(&chain);
}
