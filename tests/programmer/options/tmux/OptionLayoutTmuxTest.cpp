// Each option window as it opens on the default codeplug: at its size, centred, with its
// title, every control and label where its dialog line puts it, the buttons, nothing else,
// and no trace of the controls that a default line hides. The status line explains the
// focused control.
#include "tests/programmer/options/tmux/TOptionsTmuxFixture.h"

#include <ostream>
#include <string>
#include <vector>

namespace {

// Each mark fills four columns, so an item's text starts four columns after its bracket. Like the
// hints, these must be defined ahead of the table that joins them to the item names.
const std::string on = "[X] ";
const std::string off = "[ ] ";
// The bullet takes one column on the screen but three bytes in UTF-8, so the length of such a row
// is not its width.
const std::string chosen = "(\u2022) ";
const std::string other = "( ) ";

// One dialog line: its label (tildes as written), the control's bounds, what the control
// shows on its rows from column `inset`, and whether a default line hides it on this
// codeplug.
struct TDialogLine {
    std::string label;
    // The first cell and the one past the last: 3, 3, 18, 4 is a control 15 columns wide and one
    // row high. Counted from the window's corner, frame included.
    int ax, ay, bx, by;
    // 0 for the serial number and the two address lines without a label, whose text starts at the
    // left bound; 1 for the other controls.
    int inset;
    // May be left empty, as for Inventory: the control's cells are then allowed to hold anything,
    // and only its label is compared.
    std::vector<std::string> rows;
    bool shown = true;
};

struct TWindowLayout {
    const TWindowPlace* window;
    std::vector<std::string> bringToTop; // after New Codeplug
    // Read after the keys of `then`, so in a variant it belongs to the control where those keys
    // end.
    std::string firstHint;               // the focused control's
    std::vector<TDialogLine> lines;
    // Goes in front of the test name, and so keeps apart the two layouts that Standard and Address
    // each have.
    std::string variant = "";
    // For CustomDisplay, four Downs go from Memory Cleanup to the fifth item and Space ticks it,
    // which brings up Display Entry.
    std::vector<std::string> then = {}; // what a user does in the window first
};

// The tildes enclose a label's shortcut letter and are not drawn.
std::string withoutTildes(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c != '~') {
            out += c;
        }
    }
    return out;
}

struct TCellRect {
    int ax, ay, bx, by;
    // The far edges are excluded, so a label on row ay - 1 and its control from row ay on touch
    // without sharing a cell.
    bool has(int x, int y) const { return x >= ax && x < bx && y >= ay && y < by; }
};

// Standard and Address appear twice with the same bounds: first with their dependent controls
// hidden, then after the tick that shows them. A control moved in one entry has to be moved in the
// other as well.
const std::vector<TWindowLayout> layouts = {
    {&timeDateWindow,
     {},
     "Enable time keeping, and the SET TIME and SET ALERT menus in pager",
     {{"~T~ime", 3, 3, 18, 4, 1, {on + "Enabled"}},
      {"Ti~m~e Options", 3, 6, 24, 8, 1, {on + "Time Stamping", on + "Date Enabled"}},
      {"Time ~F~ormat", 3, 10, 18, 12, 1, {chosen + "12 Hour", other + "24 Hour"}},
      {"~P~age Display Format", 31, 3, 55, 5, 1, {off + "Show Slot Number", off + "Show Source"}},
      {"~D~ate Format", 31, 7, 45, 9, 1, {chosen + "MM-DD", other + "DD-MM"}}}},
    {&standardWindow,
     {"Escape"},
     "Clear read and unlocked pages after the pager is powered off",
     {{"S~t~andard",
       3,
       3,
       32,
       11,
       1,
       {off + "Memory Cleanup", off + "Out of Range Indicator", on + "Beep on Bad Data",
        off + "Invert Data", off + "Custom Display", off + "Download Password",
        off + "OTA Programming", off + "PRC Character Set"}},
      {"Pager ~P~assword", 40, 3, 53, 4, 1, {"**********"}},
      {"Display ~E~ntry", 40, 6, 55, 7, 1, {}, false}}},
    {&alertWindow,
     {"Escape", "Escape"},
     "Disable all audio alerts in the pager",
     {{"~C~ompletely Silent", 3, 3, 21, 4, 1, {off + "Enabled"}},
      {"C~h~aracteristics",
       3,
       6,
       29,
       9,
       1,
       {off + "Low Cell in Silent", on + "Reminder Alert", on + "Alert Menu"}},
      {"~P~leasing Alert",
       3,
       11,
       20,
       16,
       1,
       {chosen + "Beep Tone", other + "Arpeggio", other + "Ring", other + "Astral",
        other + "Ding Dong"}},
      {"~E~scalert", 35, 3, 50, 4, 1, {off + "Enabled"}},
      {"Page Alert ~D~uration",
       35,
       6,
       56,
       9,
       1,
       {other + "2 Seconds", chosen + "8 Seconds", other + "16 Seconds"}},
      {"Silent ~M~ode", 35, 11, 50, 13, 1, {other + "Chirp", chosen + "Vibrate"}}}},
    {&addressWindow,
     {"Escape", "Escape", "Escape"},
     "Enter a personalized pager identification (Alphanumeric)",
     {{"~~Serial Number", 3, 3, 13, 4, 0, {"0000000000"}},
      {"~I~nventory", 3, 6, 16, 7, 1, {}},
      {"~F~requency", 3, 9, 15, 10, 1, {"929.93750"}},
      {"~P~hase", 3, 12, 12, 16, 1, {chosen + "A", other + "B", other + "C", other + "D"}},
      {"Code ~A~", 20, 3, 32, 4, 1, {"0000001"}},
      {"~~Frame", 20, 8, 26, 9, 1, {"0"}},
      {"~~Battery Cycle", 20, 11, 24, 12, 1, {"4"}},
      {"Se~c~ond Address", 20, 14, 35, 15, 1, {off + "Enabled"}},
      {"Code ~B~", 39, 3, 51, 4, 1, {}, false},
      {"~~Frame", 39, 8, 45, 9, 1, {}, false},
      {"~~Battery Cycle", 39, 11, 43, 12, 1, {}, false},
      {"~T~ype", 39, 14, 56, 16, 1, {}, false},
      {"~~", 39, 5, 53, 6, 0, {}, false},
      {"~~", 20, 5, 34, 6, 0, {"A0000001"}}}},
    {&standardWindow,
     {"Escape"},
     "Enable the custom display prompt in the pager on powerup",
     {{"S~t~andard",
       3,
       3,
       32,
       11,
       1,
       {off + "Memory Cleanup", off + "Out of Range Indicator", on + "Beep on Bad Data",
        off + "Invert Data", on + "Custom Display", off + "Download Password",
        off + "OTA Programming", off + "PRC Character Set"}},
      {"Pager ~P~assword", 40, 3, 53, 4, 1, {"**********"}},
      {"Display ~E~ntry", 40, 6, 55, 7, 1, {"------------"}}},
     "CustomDisplay",
     {"Down", "Down", "Down", "Down", "Space"}},
    {&addressWindow,
     {"Escape", "Escape", "Escape"},
     "Activate the second code in the pager",
     {{"~~Serial Number", 3, 3, 13, 4, 0, {"0000000000"}},
      {"~I~nventory", 3, 6, 16, 7, 1, {}},
      {"~F~requency", 3, 9, 15, 10, 1, {"929.93750"}},
      {"~P~hase", 3, 12, 12, 16, 1, {chosen + "A", other + "B", other + "C", other + "D"}},
      {"Code ~A~", 20, 3, 32, 4, 1, {"0000001"}},
      {"~~Frame", 20, 8, 26, 9, 1, {"0"}},
      {"~~Battery Cycle", 20, 11, 24, 12, 1, {"4"}},
      {"Se~c~ond Address", 20, 14, 35, 15, 1, {on + "Enabled"}},
      {"Code ~B~", 39, 3, 51, 4, 1, {"0000002"}},
      {"~~Frame", 39, 8, 45, 9, 1, {"0"}},
      {"~~Battery Cycle", 39, 11, 43, 12, 1, {"4"}},
      {"~T~ype", 39, 14, 56, 16, 1, {chosen + "Individual", other + "Group"}},
      {"~~", 39, 5, 53, 6, 0, {"B0000002"}},
      {"~~", 20, 5, 34, 6, 0, {"A0000001"}}},
     "SecondAddress",
     {"M-c", "Space"}},
    {&terminalWindow,
     {"M-o", "t"},
     "Set power-up ZYRA(tm) search time to 2 minute",
     {{"~P~owerup Search Time",
       3,
       3,
       25,
       7,
       1,
       {other + "1 minute", chosen + "2 minutes", other + "3 minutes", other + "4 minutes"}},
      {"~T~imeout for Reacquisition", 3, 9, 8, 10, 1, {"30"}}}},
};

// Both layouts of a window print alike here; the variant in the test name tells them apart.
void PrintTo(const TWindowLayout& layout, std::ostream* os) {
    *os << layout.window->title;
}

class OptionLayoutTmuxTest : public TOptionsTmuxFixture,
                             public testing::WithParamInterface<TWindowLayout> {};

} // namespace

// Checks in both directions: first that each expected text is at its place, then that no cell
// outside the listed rectangles is drawn. The first alone would miss a control too many, the
// second alone a missing one.
TEST_P(OptionLayoutTmuxTest, OpensAtItsSizeWithItsControlsWhereItsDialogLinesPutThem) {
    const TWindowLayout& layout = GetParam();
    const TWindowPlace& w = *layout.window;
    start();
    newCodeplug();
    keys(layout.bringToTop);
    // Only then the keys in the window: an Esc that runs into the sequence of the next key
    // would be Alt with that key.
    ASSERT_TRUE(onTop(w));
    keys(layout.then);
    EXPECT_TRUE(hint(layout.firstHint));

    // The buttons, 10 by 2 each, on the third and second rows from the bottom.
    const int bw = w.width;
    const int bh = w.height;
    // Counted from the right and bottom edges, so the same numbers fit windows of different sizes.
    // Ok starts at bw - 34 and is 10 wide, one blank column follows, and Save starts at bw - 23.
    // Of each shadow row only the first six columns are compared.
    std::vector<TCellText> expected = {{bw - 34, bh - 3, "    Ok   \u2584"},
                                       {bw - 23, bh - 3, "   Save  \u2584"},
                                       {bw - 12, bh - 3, "  Cancel \u2584"},
                                       {bw - 34, bh - 2, "  \u2580\u2580\u2580\u2580"},
                                       {bw - 23, bh - 2, "  \u2580\u2580\u2580\u2580"},
                                       {bw - 12, bh - 2, "  \u2580\u2580\u2580\u2580"}};
    // The far bounds are exclusive: bh - 1 is the frame's row and stays outside.
    std::vector<TCellRect> drawn = {{bw - 34, bh - 3, bw - 24, bh - 1},
                                    {bw - 23, bh - 3, bw - 13, bh - 1},
                                    {bw - 12, bh - 3, bw - 2, bh - 1}};
    for (const TDialogLine& line : layout.lines) {
        // Counted with the tildes on purpose: the two of them stand for the blank on either side
        // of the drawn label. "~T~ime" has 6 characters, as has " Time ". A label of "~~" alone
        // comes out as two blanks.
        const int labelWidth = static_cast<int>(line.label.size());
        const TCellRect label{line.ax, line.ay - 1, line.ax + labelWidth, line.ay};
        const TCellRect control{line.ax, line.ay, line.bx, line.by};
        if (!line.shown) {
            // A hidden line must leave both its label row and its control's cells blank. It is not
            // added to `drawn`, so the scan below covers those cells too, but this check names the
            // line.
            EXPECT_TRUE(blank(w, label.ax, label.ay, labelWidth, 1)) << line.label;
            EXPECT_TRUE(
                blank(w, control.ax, control.ay, control.bx - control.ax, control.by - control.ay))
                << line.label;
            continue;
        }
        drawn.push_back(label);
        // The whole rectangle counts as drawn, including cells that no entry of `rows` describes.
        drawn.push_back(control);
        // A label is drawn one column in, on the row above its control.
        expected.push_back({line.ax, line.ay - 1, " " + withoutTildes(line.label) + " "});
        for (size_t i = 0; i < line.rows.size(); ++i) {
            // Row i lies i rows below the control's top: Date Enabled, the second item of a group
            // at 3, 6 with inset 1, is expected at 4, 7.
            expected.push_back({line.ax + line.inset, line.ay + static_cast<int>(i), line.rows[i]});
        }
    }
    EXPECT_TRUE(shows(w, expected));

    // Nothing but those inside the frame.
    const TScreenText s = screen();
    // Gathers the place of each stray cell, so that a single failure lists them all.
    std::string stray;
    // Starts at 1 and ends before the last row and column, which leaves out the frame.
    for (int y = 1; y < bh - 1; ++y) {
        for (int x = 1; x < bw - 1; ++x) {
            bool covered = false;
            for (const TCellRect& r : drawn) {
                covered = covered || r.has(x, y);
            }
            // Cells are counted within the window, while the screen is read in its own
            // coordinates, hence the added origin.
            if (!covered && s.text(w.x() + x, w.y() + y, 1) != " ") {
                stray += " (" + std::to_string(x) + "," + std::to_string(y) + ")";
            }
        }
    }
    EXPECT_EQ(stray, "") << "drawn outside every control and label of " << w.title << "\n"
                         << s.dump();
    quit();
}

INSTANTIATE_TEST_SUITE_P(Windows, OptionLayoutTmuxTest, testing::ValuesIn(layouts),
                         [](const testing::TestParamInfo<TWindowLayout>& info) {
                             // Starting from the variant keeps the names unique, as googletest
                             // requires; the title alone would occur twice for Standard and for
                             // Address.
                             std::string name = info.param.variant;
                             for (char c : info.param.window->title) {
                                 if (std::isalnum(static_cast<unsigned char>(c))) {
                                     name += c;
                                 }
                             }
                             return name;
                         });
