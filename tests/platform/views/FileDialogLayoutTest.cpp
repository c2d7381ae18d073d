// The file dialog's layout, its views in Tab order and where it starts.
#include "platform/terminal/KeyCodes.h"
#include "platform/views/Commands.h"
#include "platform/views/TButton.h"
#include "platform/views/THistory.h"
#include "platform/views/TLabel.h"
#include "tests/platform/views/FileDialogFixture.h"

#include <string>
#include <vector>

namespace {

// Checks how the file dialog is put together: its views, their order under Tab, its buttons and
// where it starts. tabWalk collects the selectable views by stepping through them from the reset
// view, and describe turns each into a short name that can be compared; forEachView instead
// follows the order of insertion, backwards. Dialogs come from the fixture's make and read an
// in-memory file system. Where input is needed, keys or clicks are queued first, then exec plays
// them and returns the ending command. Each test destroys its dialogs itself.
std::string describe(TView* v) {
    if (auto* b = dynamic_cast<TButton*>(v)) {
        return "button " + b->title;
    }
    if (dynamic_cast<TFileInputLine*>(v) != nullptr) {
        return "name line";
    }
    if (dynamic_cast<TFileList*>(v) != nullptr) {
        return "file list";
    }
    return "other";
}

// The selectable views in Tab order, from the one the current-view reset picks.
std::vector<TView*> tabWalk(TGroup* g) {
    g->resetCurrent();
    std::vector<TView*> order;
    TView* start = g->current;
    // The body has to run once before the comparison, since current equals start at the outset.
    // The limit of 20 stops a walk that never gets back to its start.
    do {
        order.push_back(g->current);
        g->selectNext(false);
    } while (g->current != start && order.size() < 20);
    return order;
}

} // namespace

TEST_F(FileDialogTest, ShowsNameListInfoPaneAndButtons) {
    TFileDialog* d = make();
    h.expectGolden("filedialog").press(kb::Esc);
    EXPECT_EQ(h.exec(*TProgram::deskTop, d), cmCancel);
    TView::destroy(d);
}

TEST_F(FileDialogTest, TabOrderRunsFromCancelThroughTheLineAndTheListToOk) {
    TFileDialog* d = make();
    std::vector<std::string> order;
    for (TView* v : tabWalk(d)) {
        order.push_back(describe(v));
    }
    // Cancel leads although the dialog opens on the name line, because tabWalk resets the current
    // view before it starts.
    EXPECT_EQ(order,
              (std::vector<std::string>{"button Cancel", "name line", "file list", "button ~O~K"}));
    TView::destroy(d);
}

// The program gives the line and the list their help contexts, then walks from the reset
// view in Tab order: the first view still without one is Cancel, the next OK.
TEST_F(FileDialogTest, AWalkFromTheResetViewFindsCancelFirstThenOk) {
    TFileDialog* d = make();
    // These two must be set before the walk, or it would take the name line and the list for views
    // without a context and number them instead of OK.
    d->fileName->helpCtx = 2001;
    d->fileList->helpCtx = 2002;
    bool first = true;
    for (TView* v : tabWalk(d)) {
        if (v->helpCtx == hcNoContext) {
            v->helpCtx = first ? 2006 : 2004;
            first = false;
        }
    }
    std::vector<std::string> got;
    d->forEachView([&](TView* v) {
        if (auto* b = dynamic_cast<TButton*>(v)) {
            got.push_back(b->title + " " + std::to_string(b->helpCtx));
        }
    });
    // forEachView runs from the front, the last inserted first.
    EXPECT_EQ(got, (std::vector<std::string>{"Cancel 2006", "~O~K 2004"}));
    TView::destroy(d);
}

TEST_F(FileDialogTest, OptionsChooseTheButtonsAndTheFirstAcceptingOneIsTheDefault) {
    // Cancel is there whatever the options and does not become the default even when it stands
    // alone. Among several accepting buttons the first inserted wins: Open with 800, not Replace
    // with 801.
    struct Case {
        ushort options;
        std::vector<std::string> buttons; // in insertion order, with their commands
    } cases[] = {
        {fdOKButton, {"~O~K 800 default", "Cancel 11"}},
        {0, {"Cancel 11"}},
        {fdOpenButton | fdReplaceButton | fdClearButton | fdHelpButton,
         {"~O~pen 800 default", "~R~eplace 801", "~C~lear 802", "Cancel 11", "Help 9"}},
        {fdReplaceButton, {"~R~eplace 801 default", "Cancel 11"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        TFileDialog* d = make("*.CPG", c.options);
        std::vector<std::string> got;
        d->forEachView([&](TView* v) {
            if (auto* b = dynamic_cast<TButton*>(v)) {
                // forEachView starts with the last view inserted, so putting each button at the
                // front restores the order of insertion.
                got.insert(got.begin(), b->title + " " + std::to_string(b->command) +
                                            (b->amDefault ? " default" : ""));
            }
        });
        EXPECT_EQ(got, c.buttons);
        TView::destroy(d);
    }
}

TEST_F(FileDialogTest, StartsInTheCurrentDirectoryWithTheMaskSelectedInTheNameLine) {
    TFileDialog* d = make();
    // The directory is kept with a closing slash, though the file system was given the path
    // without one.
    EXPECT_EQ(d->directory, "/home/user/codeplugs/");
    EXPECT_EQ(d->wildCard, "*.CPG");
    EXPECT_EQ(d->current, d->fileName);
    EXPECT_STREQ(d->fileName->data, "*.CPG");
    EXPECT_EQ(fs.reads("/home/user/codeplugs"), 1);
    TView::destroy(d);

    // With fdNoLoadDir the list stays empty and the directory is not read: the count is still the
    // 1 left by the first dialog.
    TFileDialog* unread = make("*.CPG", fdOKButton | fdNoLoadDir);
    EXPECT_EQ(unread->fileList->range, 0);
    EXPECT_EQ(fs.reads("/home/user/codeplugs"), 1);
    TView::destroy(unread);
}

TEST_F(FileDialogTest, AMaskWithADirectoryStartsInThatDirectory) {
    TFileDialog* d = make("../*.cpg");
    EXPECT_EQ(d->directory, "/home/user/");
    EXPECT_EQ(d->wildCard, "*.cpg");
    // Matching files come first, then directories marked with a slash, and the parent last.
    EXPECT_EQ(listed(d), (std::vector<std::string>{"readme.cpg", "codeplugs/", "../"}));
    TView::destroy(d);

    // When the directory does not exist the dialog falls back to the current one but keeps the
    // mask that followed it.
    TFileDialog* missing = make("/nowhere/*.cpg");
    EXPECT_EQ(missing->directory, "/home/user/codeplugs/");
    EXPECT_EQ(missing->wildCard, "*.cpg");
    TView::destroy(missing);
}

TEST_F(FileDialogTest, TheLabelsHotKeysFocusTheLineAndTheList) {
    TFileDialog* d = make();
    // The list goes first because the dialog opens on the name line, where Alt+N would show no
    // change.
    h.press(kb::AltF)
        .check([&] { EXPECT_EQ(d->current, d->fileList); })
        .press(kb::AltN)
        .check([&] { EXPECT_EQ(d->current, d->fileName); })
        .press(kb::Esc);
    EXPECT_EQ(h.exec(*TProgram::deskTop, d), cmCancel);
    TView::destroy(d);
}

TEST_F(FileDialogTest, EscAndTheCancelButtonEndWithCancel) {
    TFileDialog* d = make();
    h.press(kb::Esc);
    EXPECT_EQ(h.exec(*TProgram::deskTop, d), cmCancel);
    TView::destroy(d);

    TFileDialog* d2 = make();
    // The Cancel button starts at screen (50, 9), so column 55 falls within it.
    h.click(55, 9);
    EXPECT_EQ(h.exec(*TProgram::deskTop, d2), cmCancel);
    TView::destroy(d2);
}
