// The status line under each option window follows the focus from control to control and
// from item to item, by keyboard and by mouse, and names the buttons.
#include "tests/programmer/options/tmux/TOptionsTmuxFixture.h"

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace {

// A key (a tmux key name), or a click at a place of the window when the key is empty, and
// the hint that the status line then shows.
struct TStep {
    std::string key;
    std::string hint;
    // Left at -1 with an empty key, the step sends nothing and only checks the hint already
    // showing. Each walk opens with such a step, so the focus is checked before anything moves it.
    int x = -1;
    // Counted from the window's corner, like x. In the Time and Date walk 5, 10 falls on the 12
    // Hour item, the first row of its group.
    int y = -1;
};

struct THintWalk {
    const TWindowPlace* window;
    // One Escape for each window lying above the wanted one: none for Time and Date, one for
    // Standard, two for Alert, three for Address. The Terminal window is opened with M-o and t
    // instead.
    std::vector<std::string> bringToTop; // after New Codeplug
    // Each step starts from the focus the one before it left, so adding or removing a step changes
    // what the later ones must expect.
    std::vector<TStep> steps;
};

// These three must stay above the table, which copies them while it is initialized; within one
// source file that happens in order of definition.
const std::string okHint = "Close and accept the settings in this dialog box";
const std::string saveHint = "Accept the settings in this box, but do not exit";
const std::string cancelHint = "Close this dialog box, without accepting the settings";

// Tab moves to the next control, Up and Down move inside a group, and Tab into a radio group lands
// on its chosen item: 8 Seconds comes first, then Up gives 2 Seconds. Space leaves the focus where
// it is, so its step repeats the hint before it. It is still needed: ticking Custom Display or
// Second Address brings up the controls that the following Tabs visit, and without it Tab would
// skip them. In the Time and Date walk, Tab from Cancel wraps to the first control and BTab wraps
// back.
const std::vector<THintWalk> walks = {
    {&timeDateWindow,
     {},
     {{"", "Enable time keeping, and the SET TIME and SET ALERT menus in pager"},
      {"Tab", "Enable time stamping of incoming messages"},
      {"Down", "Enable date and and the SET DATE menu in pager"},
      {"Tab", "Set the time format to standard 12 hour (0-12hr AM or PM)"},
      {"Down", "Set the time format to military 24 hour (0-23hr)"},
      {"Tab", "Display the message slot number on the pager display"},
      {"Down", "Display the source of the page (message) on the pager display"},
      {"Tab", "Set the date format to US style (Month-Day)"},
      {"Down", "Set the date format to International style (Day-Month)"},
      {"Tab", okHint},
      {"Tab", saveHint},
      {"Tab", cancelHint},
      {"Tab", "Enable time keeping, and the SET TIME and SET ALERT menus in pager"},
      {"BTab", cancelHint},
      {"", "Set the time format to standard 12 hour (0-12hr AM or PM)", 5, 10}}},
    {&standardWindow,
     {"Escape"},
     {{"", "Clear read and unlocked pages after the pager is powered off"},
      {"Down", "Display OUTOFRANGE prompt if an out of range condition exists"},
      {"Down", "Display ERROR prompt upon detection of a bad received message"},
      {"Down", "Enable inverting of incoming message data"},
      {"Down", "Enable the custom display prompt in the pager on powerup"},
      {"Space", "Enable the custom display prompt in the pager on powerup"},
      {"Down", "Enable hard-contact password protection within the pager"},
      {"Down", "Enable over-the-air programming of the pager"},
      {"Down", "Enable People's Republic of China numeric character set (China Only)"},
      {"Tab", "Enter the pager password (Alphanumeric)"},
      {"Tab", "Enter the pager custom display entry prompt (Numeric, Dash and Space)"},
      {"Tab", okHint},
      {"", "Display ERROR prompt upon detection of a bad received message", 8, 5},
      {"", "Enter the pager password (Alphanumeric)", 42, 3}}},
    {&alertWindow,
     {"Escape", "Escape"},
     {{"", "Disable all audio alerts in the pager"},
      {"Tab", "Enable audible low cell alert in silent mode"},
      {"Down", "Enable reminder alert on unread messages"},
      {"Down", "Enable page alert menu, SET ALERT, for alert selection in the pager"},
      {"Tab", "Set the default alert to a beep tone on a received page"},
      {"Down", "Set the default alert to arpeggio style on a received page"},
      {"Down", "Set the default alert to ring style on a received page"},
      {"Down", "Set the default alert to astral style on a received page"},
      {"Down", "Set the default alert to ding dong style on a received page"},
      {"Tab", "Enable the escalert feature on page alerts"},
      {"Tab", "Set paging alert duration to 8 seconds"},
      {"Up", "Set paging alert duration to 2 seconds"},
      {"Down", "Set paging alert duration to 8 seconds"},
      {"Down", "Set paging alert duration to 16 seconds"},
      {"Tab", "Set silent mode alert to vibrate only"},
      {"Up", "Set silent mode alert to chirp only"},
      {"Tab", okHint},
      {"", "Set the default alert to ring style on a received page", 6, 13}}},
    {&addressWindow,
     {"Escape", "Escape", "Escape"},
     {{"", "Enter a personalized pager identification (Alphanumeric)"},
      {"Tab", "Enter the frequency of the pager receiver (Numeric - 999.99999)"},
      {"Tab", "Set ZYRA(tm) receive phase to A"},
      {"Down", "Set ZYRA(tm) receive phase to B"},
      {"Down", "Set ZYRA(tm) receive phase to C"},
      {"Down", "Set ZYRA(tm) receive phase to D"},
      {"Tab", "Enter the pager Code A (Numeric - see HELP for valid ranges)"},
      {"Tab", "Enter the pager default frame for Code A (Numeric, 0-127)"},
      {"Tab", "Enter the battery cycle for Code A (Numeric, 0-7)"},
      {"Tab", "Activate the second code in the pager"},
      {"Space", "Activate the second code in the pager"},
      {"Tab", "Enter the pager Code B (Numeric - see HELP for valid ranges)"},
      {"Tab", "Enter the pager default frame for Code B (Numeric, 0-127)"},
      {"Tab", "Enter the battery cycle for Code B (Numeric, 0-7)"},
      {"Tab", "Set code type for Code B to individual"},
      {"Down", "Set code type for Code B to group"},
      {"Tab", okHint},
      {"", "Set ZYRA(tm) receive phase to B", 5, 13},
      {"", "Enter the pager Code B (Numeric - see HELP for valid ranges)", 41, 3}}},
    {&terminalWindow,
     {"M-o", "t"},
     {{"", "Set power-up ZYRA(tm) search time to 2 minute"},
      {"Up", "Set power-up ZYRA(tm) search time to 1 minute"},
      {"Down", "Set power-up ZYRA(tm) search time to 2 minute"},
      {"Down", "Set power-up ZYRA(tm) search time to 3 minute"},
      {"Down", "Set power-up ZYRA(tm) search time to 4 minute"},
      {"Tab", "Enter timeout period for ZYRA(tm) reacquisition (Numeric, 6-60 min)"},
      {"Tab", okHint},
      {"Tab", saveHint},
      {"", "Set power-up ZYRA(tm) search time to 1 minute", 5, 3}}},
};

// Googletest finds this by argument lookup, so it has to stay in the namespace of THintWalk. It
// also serves for the walk inside the parameter tuple, which would otherwise be printed as raw
// bytes.
void PrintTo(const THintWalk& walk, std::ostream* os) {
    *os << walk.window->title;
}

// The test without parameters needs a fixture of its own, since GetParam() has no value in a plain
// TEST_F.
class OptionHintsTmuxTest : public TOptionsTmuxFixture {};

// Each walk under each TERM the programmer is tested with.
class OptionHintWalkTmuxTest
    : public TOptionsTmuxFixture,
      public testing::WithParamInterface<std::tuple<THintWalk, std::string>> {};

} // namespace

TEST_P(OptionHintWalkTmuxTest, TheStatusLineExplainsTheFocusedItem) {
    const THintWalk& walk = std::get<0>(GetParam());
    // Set before start(), so that the session comes up under this instance's TERM.
    term = std::get<1>(GetParam());
    start();
    newCodeplug();
    for (const std::string& k : walk.bringToTop) {
        key(k);
    }
    // Stops a walk whose opening keys led to another window, so that the failure points at the
    // setup and not at the first hint.
    ASSERT_TRUE(onTop(*walk.window));
    for (size_t i = 0; i < walk.steps.size(); ++i) {
        const TStep& step = walk.steps[i];
        // A key wins over a click; with neither, the step falls through to the check alone.
        if (!step.key.empty()) {
            key(step.key);
        } else if (step.x >= 0) {
            click(*walk.window, step.x, step.y);
        }
        // Fatal, because every later step builds on this focus. The index is printed since keys
        // repeat within a walk and are empty for clicks.
        ASSERT_TRUE(hint(step.hint)) << "step " << i << " (" << step.key << ")\n"
                                     << screen().dump();
    }
    // The focus stayed in the window throughout: it is still on top.
    EXPECT_TRUE(onTop(*walk.window));
    quit();
}

// Five walks under three terminals make fifteen tests.
INSTANTIATE_TEST_SUITE_P(
    Windows, OptionHintWalkTmuxTest,
    testing::Combine(testing::ValuesIn(walks),
                     testing::Values("tmux-256color", "xterm-256color", "screen")),
    [](const testing::TestParamInfo<std::tuple<THintWalk, std::string>>& info) {
        std::string name;
        // Test names may hold only letters, digits and underscores, so tmux-256color becomes
        // tmux256color. They must also be unique: a second walk for the same window would need
        // something more in its name.
        for (char c : std::get<0>(info.param).window->title + "_" + std::get<1>(info.param)) {
            // The cast matters for bytes above 127, which may be negative as char and are then
            // outside what isalnum accepts.
            if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
                name += c;
            }
        }
        return name;
    });

TEST_F(OptionHintsTmuxTest, PgDnAndPgUpGoFromWindowToWindowAndF5OpensTheMenu) {
    start();
    newCodeplug();
    key("Escape");
    ASSERT_TRUE(onTop(standardWindow));
    // PgUp sends the window on top to the back, so the one below comes forward.
    key("PPage");
    ASSERT_TRUE(onTop(alertWindow));
    EXPECT_TRUE(hint("Disable all audio alerts in the pager"));
    key("PPage");
    ASSERT_TRUE(onTop(addressWindow));
    EXPECT_TRUE(hint("Enter a personalized pager identification (Alphanumeric)"));
    key("NPage");
    // Only the Address title between its double bars has to go; which window takes its place is
    // not checked here.
    ASSERT_TRUE(gone("\u2550 ZYRA(tm) Address Options \u2550"));
    key("F5");
    ASSERT_TRUE(hint("File retrieval, archival and configuration setup"));
    key("Down");
    ASSERT_TRUE(hint("Create a default pager personality"));
    key("Escape");
    // The item's text leaving the screen is the sign that Escape closed the menu.
    EXPECT_TRUE(waitScreen([](const TScreenText& s) { return !s.contains("New Codeplug"); }));
    quit();
}
