// The default lines as a user meets them: a trigger that hides controls with their labels
// (and, through the controls it hides, further ones), gives them their default values, and
// shows them again with those values; Ok stores what the hidden controls hold.
#include "tests/programmer/options/tmux/TAddressWindow.h"
#include "tests/programmer/options/tmux/TOptionsTmuxFixture.h"

namespace {

const std::string on = "[X] ";
const std::string off = "[ ] ";
const std::string chosen = "(\u2022) ";
const std::string other = "( ) ";

class OptionDefaultsTmuxTest : public TOptionsTmuxFixture {};

} // namespace

TEST_F(OptionDefaultsTmuxTest, UnmarkingTimeHidesFourControlsAndMarkingItShowsTwoOfThem) {
    const TWindowPlace& w = timeDateWindow;
    start();
    newCodeplug();
    // Values other than the defaults: 24 Hour, Show Source, DD-MM.
    keys({"Tab", "Tab", "Down", "Tab", "Down", "Space", "Tab", "Down"});
    ASSERT_TRUE(shows(
        w, {{4, 11, chosen + "24 Hour"}, {32, 4, on + "Show Source"}, {32, 8, chosen + "DD-MM"}}));
    key("M-t"); // the label ~T~ime
    ASSERT_TRUE(hint("Enable time keeping, and the SET TIME and SET ALERT menus in pager"));

    key("Space");
    ASSERT_TRUE(shows(w, {{4, 3, off + "Enabled"}}));
    // Time Options and Time Format, and through Time Options Page Display Format and Date
    // Format: gone with their labels. The focus stays on Time.
    EXPECT_TRUE(blank(w, 3, 5, 22, 7));
    EXPECT_TRUE(blank(w, 31, 2, 25, 7));
    EXPECT_TRUE(hint("Enable time keeping, and the SET TIME and SET ALERT menus in pager"));

    key("Space");
    ASSERT_TRUE(shows(w, {{4, 3, on + "Enabled"},
                          {3, 5, " Time Options "},
                          {4, 6, off + "Time Stamping"},
                          {4, 7, off + "Date Enabled"},
                          {3, 9, " Time Format "},
                          {4, 10, chosen + "12 Hour"},
                          {4, 11, other + "24 Hour"}}));
    // Time Stamping and Date Enabled are not marked now, so the other two stay hidden.
    EXPECT_TRUE(blank(w, 31, 2, 25, 7));

    keys({"Tab", "Space"});
    ASSERT_TRUE(shows(w, {{4, 6, on + "Time Stamping"},
                          {31, 2, " Page Display Format "},
                          {32, 3, off + "Show Slot Number"},
                          {32, 4, off + "Show Source"}}));
    EXPECT_TRUE(blank(w, 31, 6, 25, 3));
    keys({"Down", "Space"});
    ASSERT_TRUE(shows(w, {{4, 7, on + "Date Enabled"},
                          {31, 6, " Date Format "},
                          {32, 7, chosen + "MM-DD"},
                          {32, 8, other + "DD-MM"}}));
    quit();
}

TEST_F(OptionDefaultsTmuxTest, CompletelySilentHidesFiveControlsAndGivesThemTheirDefaults) {
    const TWindowPlace& w = alertWindow;
    start();
    newCodeplug();
    keys({"Escape", "Escape"});
    ASSERT_TRUE(onTop(w));
    // Low Cell on, Reminder off, Ring, Escalert on, 2 Seconds, Chirp.
    keys({"Tab", "Space", "Down", "Space", "Tab", "Down", "Down", "Tab", "Space", "Tab", "Up",
          "Tab", "Up"});
    ASSERT_TRUE(shows(w, {{4, 6, on + "Low Cell in Silent"},
                          {4, 7, off + "Reminder Alert"},
                          {4, 13, chosen + "Ring"},
                          {36, 3, on + "Enabled"},
                          {36, 6, chosen + "2 Seconds"},
                          {36, 11, chosen + "Chirp"}}));

    keys({"M-c", "Space"});
    ASSERT_TRUE(shows(w, {{3, 2, " Completely Silent "}, {4, 3, on + "Enabled"}}));
    // Nothing else but the buttons.
    EXPECT_TRUE(blank(w, 1, 4, 57, 10));
    EXPECT_TRUE(blank(w, 1, 14, 24, 2));
    EXPECT_TRUE(blank(w, 35, 1, 22, 3));
    EXPECT_TRUE(hint("Disable all audio alerts in the pager"));

    // Shown again with the values they were given, not the earlier ones.
    const std::vector<TCellText> defaults = {{4, 6, off + "Low Cell in Silent"},
                                             {4, 7, on + "Reminder Alert"},
                                             {4, 8, off + "Alert Menu"},
                                             {4, 12, chosen + "Arpeggio"},
                                             {4, 13, other + "Ring"},
                                             {36, 3, off + "Enabled"},
                                             {36, 6, other + "2 Seconds"},
                                             {36, 7, chosen + "8 Seconds"},
                                             {36, 11, other + "Chirp"},
                                             {36, 12, chosen + "Vibrate"}};
    key("Space");
    ASSERT_TRUE(shows(w, defaults));

    // Marked again and accepted: the window opens with only Completely Silent, and what the
    // hidden controls held was stored.
    keys({"Space", "Enter"});
    ASSERT_TRUE(onTop(addressWindow));
    keys({"M-o", "l"});
    ASSERT_TRUE(onTop(w));
    ASSERT_TRUE(shows(w, {{4, 3, on + "Enabled"}}));
    EXPECT_TRUE(blank(w, 1, 4, 57, 10));
    key("Space");
    EXPECT_TRUE(shows(w, defaults));
    quit();
}

TEST_F(OptionDefaultsTmuxTest, SecondAddressOffGivesCodeBItsDefaultsWhichShowWhenItComesBack) {
    const TWindowPlace& w = addressWindow;
    using A = TAddressWindow;
    start();
    newCodeplug();
    keys({"Escape", "Escape", "Escape"});
    ASSERT_TRUE(onTop(w));
    // Hidden at first: the Code B column is empty.
    EXPECT_TRUE(blank(w, 39, 2, 18, 15));

    keys({"M-c", "Space"});
    ASSERT_TRUE(shows(w, {A::secondAddress(true),
                          {39, 2, " Code B "},
                          A::codeB("0000002"),
                          A::frameB("0"),
                          A::batteryB("4"),
                          A::individual(),
                          A::address2("B0000002")}));

    // Other values, Type Group (which takes Phase and both Frames from Code B: 7654321 has
    // frame 59 and phase A).
    keys({"Tab"});
    typeText("7654321");
    keys({"Tab"});
    typeText("9");
    keys({"Tab"});
    typeText("3");
    keys({"Tab", "Down"});
    ASSERT_TRUE(shows(
        w, {A::codeB("7654321"), A::frameB("59"), A::batteryB("3"), A::group(), A::frameA("59")}));

    keys({"M-c", "Space"});
    ASSERT_TRUE(shows(w, {A::secondAddress(false)}));
    EXPECT_TRUE(blank(w, 39, 2, 18, 15));
    key("Space");
    ASSERT_TRUE(shows(w, {A::secondAddress(true), A::codeB("0000002"), A::frameB("0"),
                          A::batteryB("4"), A::individual(), A::frameA("59"),
                          A::address1("0594U0000001"), A::address2("0004U0000002")}));
    quit();
}
