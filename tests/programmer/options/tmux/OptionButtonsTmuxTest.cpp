// How an option window ends, by keyboard and by mouse: Ok and Save store what the window
// shows, Cancel, Esc, Alt-F3 and the close icon drop it. A window that is open cannot be
// opened a second time.
#include "tests/programmer/options/tmux/TOptionsTmuxFixture.h"

#include <ostream>
#include <string>
#include <vector>

namespace {

const TWindowPlace& w = standardWindow;

// A key (a tmux key name), or a click at a place of the window when the key is empty.
struct TEnding {
    std::string name;
    std::string key;
    int x = -1;
    int y = -1;
    bool stores = false;
};

class OptionButtonsTmuxTest : public TOptionsTmuxFixture,
                              public testing::WithParamInterface<TEnding> {};

void PrintTo(const TEnding& e, std::ostream* os) {
    *os << e.name;
}

const std::vector<TEnding> endings = {
    {"OkClicked", "", 29, 13, true},
    {"OkByEnter", "Enter", -1, -1, true},
    {"CancelClicked", "", 50, 13},
    {"Escape", "Escape"},
    {"AltF3", "M-F3"},
    {"CloseIcon", "", 3, 0},
};

} // namespace

TEST_P(OptionButtonsTmuxTest, EndsTheWindowStoringOnlyOnOk) {
    const TEnding& ending = GetParam();
    start();
    newCodeplug();
    key("Escape");
    ASSERT_TRUE(onTop(w));
    key("Space");
    ASSERT_TRUE(shows(w, {{4, 3, "[X] Memory Cleanup"}}));
    if (!ending.key.empty()) {
        key(ending.key);
    } else {
        click(w, ending.x, ending.y);
    }
    ASSERT_TRUE(gone("\u2550 Standard Options \u2550")) << ending.name;
    ASSERT_TRUE(onTop(alertWindow));
    keys({"M-o", "s"});
    ASSERT_TRUE(onTop(w));
    EXPECT_TRUE(shows(w, {{4, 3, ending.stores ? "[X] Memory Cleanup" : "[ ] Memory Cleanup"}}));
    quit();
}

INSTANTIATE_TEST_SUITE_P(Endings, OptionButtonsTmuxTest, testing::ValuesIn(endings),
                         [](const testing::TestParamInfo<TEnding>& info) {
                             return info.param.name;
                         });

TEST_F(OptionButtonsTmuxTest, SaveClickedStoresAndKeepsTheWindowWithTheFocusOnItsFirstControl) {
    start();
    newCodeplug();
    key("Escape");
    ASSERT_TRUE(onTop(w));
    keys({"Down", "Down", "Space", "Tab"});
    ASSERT_TRUE(hint("Enter the pager password (Alphanumeric)"));
    click(w, 40, 13);
    // The focus goes back to the check boxes, on the item they had.
    ASSERT_TRUE(hint("Display ERROR prompt upon detection of a bad received message"));
    EXPECT_TRUE(onTop(w));
    // Esc now drops nothing that Save stored.
    key("Escape");
    ASSERT_TRUE(onTop(alertWindow));
    keys({"M-o", "s"});
    ASSERT_TRUE(onTop(w));
    EXPECT_TRUE(shows(w, {{4, 5, "[ ] Beep on Bad Data"}}));
    quit();
}

TEST_F(OptionButtonsTmuxTest, AnOpenWindowIsNotOpenedTwice) {
    start();
    newCodeplug();
    // Standard is open (below Time and Date): its menu entry does nothing.
    keys({"M-o", "s"});
    key("Escape");
    ASSERT_TRUE(onTop(timeDateWindow));
    key("Escape");
    ASSERT_TRUE(onTop(standardWindow));
    key("Escape");
    ASSERT_TRUE(onTop(alertWindow));
    EXPECT_FALSE(screen().contains("Standard Options"));
    quit();
}
