// vorpager-cpg against the option windows on the headless screen: show prints what the
// windows' controls show, and set leaves an archive byte for byte as the windows do after the
// same clicks and keys and Ok.
#include "platform/terminal/KeyCodes.h"
#include "programmer/shell/data/MessageNumbers.h"
#include "programmer/shell/data/MessageTable.h"
#include "tests/programmer/options/OptionWindowFixture.h"
#include "tests/support/TParamName.h"
#include "tests/support/TTempDir.h"
#include "tests/tools/cpg/TCpgRun.h"
#include "tools/cpg/CpgText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The show test reads this file where it lies. The set cases change a codeplug, so they work on a
// copy in the temporary folder and leave this one as it is for the other tests.
const fs::path defaultCodeplug = fs::path(VORPAGER_RUN_DIR) / "Vorpager.ini";

struct TWindowCase {
    uint16_t group;
    const char* golden;
};
// Both show tests walk this table, so a window with no row here is never compared. The golden name
// also labels failures through SCOPED_TRACE. A new row changes the number of controls that
// expectShowMatchesTheWindows counts at its end.
const TWindowCase windowCases[] = {
    {1000, "standard"}, {1001, "time_and_date"}, {1002, "alert"},
    {1003, "address"},  {1004, "terminal"},
};

// Opened in binary mode, so that the comparison of two archives sees their bytes unchanged. A file
// that cannot be opened reads as an empty string, so callers check first that the file was
// written.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A string of blanks alone becomes empty: find_last_not_of gives npos, and npos + 1 wraps round to
// 0, so everything is erased. For "ab  " the last other character is at 1 and the erase starts at
// 2.
std::string trimmedRight(std::string s) {
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

class CpgWindows : public OptionWindow {
protected:
    // The base fixture is set up first. A fatal failure here keeps the test body from running, so
    // no test goes on to write its archives without a folder of its own.
    void SetUp() override {
        OptionWindow::SetUp();
        ASSERT_FALSE(dir.empty()) << "no temporary folder";
    }

    // What the window's control shows on the screen, read from its cells in show's form:
    // the marked items of a cluster joined by " / ", the text of a line without the blanks
    // after it.
    std::string onScreen(TOptionDialog* w, const TControlDef& def) {
        // The bounds count from the window's own corner; sx and sy turn them into screen cells.
        // The right edge b.b.x is exclusive, so the width is the plain difference.
        const TRect b = def.bounds();
        const int x = sx(w, b.a.x);
        const int y = sy(w, b.a.y);
        const int width = b.b.x - b.a.x;
        switch (def.kind()) {
        case TControlDef::ckCheckBoxes:
        case TControlDef::ckRadioButtons: {
            std::string marked;
            // Item i of a cluster stands on row y + i, one item to a row.
            for (int i = 0; i < def.itemCount(); ++i) {
                const std::string row = h.terminal().text(x, y + i, width);
                const std::size_t box = row.find_first_of("[(");
                // A drawn item is a bracket, the mark, a bracket, a blank and the label, as in
                // "[X] Label": with the box at 0, the mark is at 1 and the label starts at 4. A
                // shorter row is reported and skipped, as substr would throw on a start beyond the
                // row's end.
                if (box == std::string::npos || row.size() < box + 4) {
                    ADD_FAILURE() << def.id() << " item " << i << " is not drawn: " << row;
                    continue;
                }
                const char mark = row[box + 1];
                // An unexpected character fails the test but does not end it, and the item still
                // counts as marked below, so the comparison with show also tells what was drawn.
                EXPECT_TRUE(mark == ' ' || mark == 'X' || mark == '\x07') << row;
                if (mark != ' ') {
                    marked += (marked.empty() ? "" : " / ") + trimmedRight(row.substr(box + 4));
                }
            }
            return marked;
        }
        case TControlDef::ckInputLine:
        case TControlDef::ckPictureInputLine:
            // A blank column on each side, where the scroll arrows would be.
            return utf8Text(trimmedRight(h.terminal().text(x + 1, y, width - 2)));
        // Other kinds have no margin for arrows, so their text is read from the first column over
        // the whole width.
        default:
            return utf8Text(trimmedRight(h.terminal().text(x, y, width)));
        }
    }

    // Opens every window on the field list, shows the controls its default lines hide so that
    // they are drawn too, and compares each control's cells with show's line for it.
    void expectShowMatchesTheWindows(const fs::path& archive, bool onGoldenScreens) {
        // The program runs once, and its output serves for all the windows. An ASSERT in this
        // helper ends only the helper, not the test, so both tests call it as their last step.
        const TCpgRun show = runCpg({"show", archive.string()});
        ASSERT_EQ(show.code, 0) << show.err;
        int compared = 0;
        for (const TWindowCase& c : windowCases) {
            SCOPED_TRACE(c.golden);
            TOptionDialog* w = open(c.group);
            ASSERT_NE(w, nullptr);
            app.flushScreen();
            // The golden screens have to be compared before the loop below makes hidden controls
            // available, since that changes the picture. They show the default codeplug, so the
            // edited one is not held to them.
            if (onGoldenScreens) {
                EXPECT_TRUE(h.matchesGolden(c.golden));
            }
            for (const TPlacedControl& p : w->controls()) {
                w->setAvailable(p.def->id(), true);
            }
            // The controls just made available reach the cells only with this second flush;
            // without it onScreen would read what stood there before.
            app.flushScreen();
            for (const TPlacedControl& p : w->controls()) {
                if (p.def->kind() == TControlDef::ckAddressView ||
                    p.def->kind() == TControlDef::ckSecondAddressView) {
                    continue; // the address codes are no options
                }
                ++compared;
                // Cells cannot tell trailing blanks from an empty end of the line, so show's value
                // is trimmed as well. If show has no line for the id, shownValue returns "(no line
                // ...)" with the id, which then differs from the screen and names what is missing.
                EXPECT_EQ(trimmedRight(shownValue(show.out, p.def->id())), onScreen(w, *p.def))
                    << p.def->id() << " " << p.def->labelText();
            }
            app.windows.closeAll();
        }
        // Guards the loop itself: a window that lost controls, or a control skipped by mistake,
        // would otherwise pass unseen. The next line turns it round: show prints one line for each
        // compared control and none besides, so 28 line feeds.
        EXPECT_EQ(compared, 28);
        EXPECT_EQ(std::count(show.out.begin(), show.out.end(), '\n'), compared);
    }

    TTempDir temp_{"vp-cpgw"};
    // Initialised from temp_, so it must stay declared after it: members are built in the order of
    // their declaration.
    const fs::path dir = temp_.path();
};

TEST_F(CpgWindows, ShowPrintsWhatTheWindowsShowOnTheDefaultCodeplug) {
    expectShowMatchesTheWindows(defaultCodeplug, true);
}

// A codeplug with a value of its own wherever a window allows one, stored by the windows
// (so that it agrees with their default lines) and saved as File Save does.
TEST_F(CpgWindows, ShowPrintsWhatTheWindowsShowOnAnEditedCodeplug) {
    // Field ids with the word each control is given. In a set of check boxes the word has a bit
    // for each marked item: 0x91 sets bits 0, 4 and 7, the three items named beside it.
    const std::vector<std::pair<uint16_t, uint16_t>> words = {
        {3005, 0x91}, // Memory Cleanup, Custom Display, PRC Character Set
        {3019, 1},    // Time Stamping only: Date Format hidden
        {3023, 1},    {3021, 2}, {3030, 1}, {3038, 3}, {3028, 1}, {3033, 2},
        {3036, 0},    {3045, 2}, {3064, 1}, {3060, 1}, {3049, 3},
    };
    const std::vector<std::pair<uint16_t, const char*>> texts = {
        {3015, "ABC123"},  {3014, "12-34"}, {3043, "INV42"}, {3044, "931012500"},
        {3053, "1234567"}, {3054, "12"},    {3057, "2"},     {3058, "0123456"},
        {3059, "7"},       {3062, "3"},     {3063, "45"},
    };
    for (const TWindowCase& c : windowCases) {
        TOptionDialog* w = open(c.group);
        ASSERT_NE(w, nullptr);
        // Each window is handed the whole of both lists, including the ids of other windows, so
        // the lists need not be split by window.
        for (const auto& [id, word] : words) {
            w->giveWord(id, word);
        }
        for (const auto& [id, text] : texts) {
            w->giveText(id, text);
        }
        // Run after all the values are in and before the store, so that what is stored already
        // agrees with the default lines.
        w->evaluateAllDefaults();
        app.windows.store(*w);
        app.windows.closeAll();
    }
    // An error box would mean that a value above was not taken as written, and the test would no
    // longer cover the values it lists. The number of the first message is printed.
    ASSERT_TRUE(app.messages.empty()) << app.messages.front().first;
    const fs::path edited = dir / "edited.cpg";
    ASSERT_EQ(app.service.saveArchive(edited, 16), 0);
    // Read back from disk, and the fields loaded anew, so that the windows opened next show what
    // the archive holds and not what was left in memory by the edits.
    ASSERT_EQ(app.service.loadArchive(edited), 0);
    app.fields.loadAll(app.service);
    expectShowMatchesTheWindows(edited, false);
}

// --- set against the windows ----------------------------------------------------------------

// One user action in a window: a click on item `item` of a cluster, or a click into an input
// line, Ctrl-Y and the text typed.
struct TAction {
    uint16_t id;
    int item;
    std::string text;
    // Kept apart from text, so that an empty text can still mean "empty this line" and is not
    // taken for a plain click.
    bool typed;
};
TAction click(uint16_t id, int item) {
    return {id, item, "", false};
}
// The item is 0 because an input line is clicked on its own first row.
TAction retype(uint16_t id, std::string text) {
    return {id, 0, std::move(text), true};
}

// A window opened, the actions, then Ok (Enter).
struct TWindowEdits {
    uint16_t group;
    std::vector<TAction> actions;
};

// The same change told twice: as arguments to set and as actions in the windows, both in the same
// order, since order can decide the result. No expected value is written down; the archive saved
// from the windows is the measure.
struct TEditCase {
    const char* name;
    std::vector<std::string> edits;
    std::vector<TWindowEdits> windows;
};

void PrintTo(const TEditCase& c, std::ostream* os) {
    *os << c.name;
}

// An edit names its field by label or by id, as in "3054=5". For check boxes the edit states all
// the marked items, while a click turns over just one: "Standard=Beep on Bad Data / Custom
// Display" matches a single click on item 4, as the other item is marked already. A radio button
// is clicked by its position, so "Phase=C" is item 2. An edit with nothing after the equals sign
// unmarks every item.
const TEditCase editCases[] = {
    {"CodeASetsPhaseAndBothFrames", {"Code A=1234567"}, {{1003, {retype(3053, "1234567")}}}},
    {"APhaseBeforeCodeAIsRecomputed",
     {"Phase=C", "Code A=7"},
     {{1003, {click(3045, 2), retype(3053, "7")}}}},
    {"AFrameAfterCodeAStays",
     {"Code A=1234567", "3054=5", "Inventory=ab1"},
     {{1003, {retype(3053, "1234567"), retype(3054, "5"), retype(3043, "ab1")}}}},
    {"CodeBThenTypeGroup",
     {"Second Address=Enabled", "Code B=0123456", "Type=Group"},
     {{1003, {click(3064, 0), retype(3058, "0123456"), click(3060, 1)}}}},
    {"TypeGroupThenCodeB",
     {"Second Address=Enabled", "Type=Group", "Code B=0123456"},
     {{1003, {click(3064, 0), click(3060, 1), retype(3058, "0123456")}}}},
    {"TypeIndividualAgainTakesCodeA",
     {"Code A=1234567", "3054=5", "Second Address=Enabled", "Type=Group", "Type=Individual"},
     {{1003,
       {retype(3053, "1234567"), retype(3054, "5"), click(3064, 0), click(3060, 1),
        click(3060, 0)}}}},
    {"SecondAddressOffGivesCodeBItsDefaults",
     {"Second Address=Enabled", "Code B=0123456", "3062=2", "3059=9", "Second Address="},
     {{1003,
       {click(3064, 0), retype(3058, "0123456"), retype(3062, "2"), retype(3059, "9"),
        click(3064, 0)}}}},
    {"FrequencyInItsShownForm", {"Frequency=931.01250"}, {{1003, {retype(3044, "93101250")}}}},
    {"CustomDisplayOpensDisplayEntry",
     {"Standard=Beep on Bad Data / Custom Display", "Display Entry=12-34"},
     {{1000, {click(3005, 4), retype(3014, "12-34")}}}},
    {"CustomDisplayOffGivesDisplayEntryItsDashes",
     {"Standard=Beep on Bad Data / Custom Display", "Display Entry=12-34",
      "Standard=Beep on Bad Data"},
     {{1000, {click(3005, 4), retype(3014, "12-34"), click(3005, 4)}}}},
    {"TimeOffClearsTimeOptionsAndFormat",
     {"Time Format=24 Hour", "Time="},
     {{1001, {click(3023, 1), click(3018, 0)}}}},
    {"TimeOffAndOnKeepsTheClearedValues",
     {"Time Format=24 Hour", "Page Display Format=Show Slot Number", "Time=", "Time=Enabled",
      "Time Options=Date Enabled"},
     {{1001, {click(3023, 1), click(3021, 0), click(3018, 0), click(3018, 0), click(3019, 1)}}}},
    {"DateEnabledOffGivesDateFormatItsDefault",
     {"Date Format=DD-MM", "Page Display Format=Show Source", "Time Options="},
     {{1001, {click(3025, 1), click(3021, 1), click(3019, 0), click(3019, 1)}}}},
    {"CompletelySilentGivesFiveDefaults",
     {"Pleasing Alert=Ring", "Escalert=Enabled", "Completely Silent=Enabled"},
     {{1002, {click(3038, 2), click(3028, 0), click(3027, 0)}}}},
    {"CorrectedValuesInControlOrder",
     {"Code A=2050000", "3054=200", "Frequency=928.99999"},
     {{1003, {retype(3053, "2050000"), retype(3054, "200"), retype(3044, "92899999")}}}},
    {"ACorrectedFrameTypedBeforeCodeAIsRecomputed",
     {"3054=200", "Code A=2050000"},
     {{1003, {retype(3054, "200"), retype(3053, "2050000")}}}},
    {"ThreeWindows",
     {"Silent Mode=Chirp", "Code A=42", "Timeout for Reacquisition=99", "Pleasing Alert=Astral"},
     {{1002, {click(3036, 0), click(3038, 3)}},
      {1003, {retype(3053, "42")}},
      {1004, {retype(3063, "99")}}}},
};

// The base is already a test fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second testing::Test.
class CpgSetLikeTheWindows : public CpgWindows, public ::testing::WithParamInterface<TEditCase> {};

TEST_P(CpgSetLikeTheWindows, GivesTheArchiveTheWindowsSave) {
    const TEditCase& c = GetParam();
    const fs::path viaCpg = dir / "cpg.cpg";
    fs::copy_file(defaultCodeplug, viaCpg);
    std::vector<std::string> args = {"set", viaCpg.string()};
    args.insert(args.end(), c.edits.begin(), c.edits.end());
    // Some cases hold values that the windows correct with an error box. The option goes to every
    // case, and set must end with 0 even when it reports corrections.
    args.emplace_back("--allow-corrections");
    const TCpgRun set = runCpg(args);
    ASSERT_EQ(set.code, 0) << set.err;

    for (const TWindowEdits& we : c.windows) {
        TOptionDialog* w = open(we.group);
        ASSERT_NE(w, nullptr);
        for (const TAction& a : we.actions) {
            const TPlacedControl* p = w->placed(a.id);
            ASSERT_NE(p, nullptr) << a.id;
            const TRect b = p->def->bounds();
            // One column inside the control, on the row of the item: item 4 is clicked four rows
            // below the control's top. An input line has item 0, so the click lands on the line
            // itself.
            h.click(sx(w, b.a.x + 1), sy(w, b.a.y + a.item));
            if (a.typed) {
                // Ctrl-Y empties the line first; otherwise the typed text would be joined to the
                // value already there.
                h.press(kb::CtrlY).type(a.text);
            }
        }
        // Clicks and keys are only queued up to here, and run plays them. The check comes after
        // Enter: the window must be gone, or Ok did not accept it. Since run is called in the same
        // round of the loop, the references the check holds are still valid.
        h.press(kb::Enter).check([&] { EXPECT_EQ(app.window(we.group), nullptr) << "Ok"; });
        h.run(app);
    }
    const fs::path viaWindows = dir / "windows.cpg";
    ASSERT_EQ(app.service.saveArchive(viaWindows, 16), 0);

    // When the bytes differ, the failure prints the program's own diff of the two archives, which
    // names the differences better than two binary strings would.
    EXPECT_EQ(readFile(viaCpg), readFile(viaWindows))
        << runCpg({"diff", viaWindows.string(), viaCpg.string()}).out;
    // The windows' error boxes, in their order, are set's messages.
    std::string messages;
    // A case without corrections leaves this text empty, and then set must have written nothing to
    // standard error. Otherwise the texts, their order and their number must all agree.
    for (const auto& [number, kind] : app.messages) {
        EXPECT_EQ(kind, mkError);
        messages += "vorpager-cpg: " + plainMessage(static_cast<Msg>(number)) + "\n";
    }
    EXPECT_EQ(set.err, messages);
}

INSTANTIATE_TEST_SUITE_P(Edits, CpgSetLikeTheWindows, ::testing::ValuesIn(editCases),
                         TNamedParam());

} // namespace
