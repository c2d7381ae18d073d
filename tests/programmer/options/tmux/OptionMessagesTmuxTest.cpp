// Values out of range, as a user may type them: Ok shows one error box per value, in the
// order of the controls, with the programmer's own texts, and stores each at its limit.
#include "tests/programmer/options/tmux/TAddressWindow.h"
#include "tests/programmer/options/tmux/TOptionsTmuxFixture.h"

#include <string>
#include <vector>

namespace {

using A = TAddressWindow;

// Both texts keep the blanks at their ends, as they are passed on to be compared.
struct TMessage {
    std::string title;
    std::string body;
};

class OptionMessagesTmuxTest : public TOptionsTmuxFixture {
protected:
    // Each box in turn, closed with Enter.
    void expectMessages(const std::vector<TMessage>& messages) {
        // A failed ASSERT leaves only this function, which must return void for it; the test that
        // called it goes on with its next check. Waiting for the title to go ensures that the next
        // Enter is meant for the next box.
        for (const TMessage& m : messages) {
            ASSERT_TRUE(messageBox(m.title, m.body));
            key("Enter");
            ASSERT_TRUE(gone(m.title));
        }
    }
};

} // namespace

TEST_F(OptionMessagesTmuxTest, TheAddressWindowReportsEachValueOutOfRangeInControlOrder) {
    start();
    newCodeplug();
    keys({"Escape", "Escape", "Escape"});
    ASSERT_TRUE(onTop(addressWindow));
    key("Tab");
    typeText("92899999"); // 928.99999 MHz, below the band
    // Past Phase, which can hold no value out of range, to Code A.
    keys({"Tab", "Tab"});
    typeText("0");
    key("Tab");
    typeText("200");
    key("Tab");
    typeText("9");
    // Space ticks Second Address, without which Code B and its fields would not be there for the
    // Tab to reach.
    keys({"Tab", "Space", "Tab"});
    typeText("2050000"); // between the short and the long range
    key("Tab");
    typeText("200");
    key("Tab");
    typeText("8");
    // The fields take the values as typed; they are judged only when Ok is pressed. This also
    // proves that each text went to the field meant for it.
    ASSERT_TRUE(shows(addressWindow, {{4, 9, "928.99999"},
                                      A::codeA("0"),
                                      A::frameA("200"),
                                      A::batteryA("9"),
                                      A::codeB("2050000"),
                                      A::frameB("200"),
                                      A::batteryB("8")}));
    key("Enter");
    expectMessages({
        {" *** Invalid Frequency *** ",
         " Frequency was out of range!  It will be reset to 000.00000. "},
        {" *** Illegal Address 1 *** ", " Address 1 is an illegal ZYRA(tm) address!  The nearest "
                                        "default will be used, verify phase and frame. "},
        {" *** Invalid Frame 1 *** ",
         " Frame for Address 1 is out of range!  The valid range is 0 to 127. "},
        {" *** Invalid Battery Cycle 1 *** ",
         " Battery Cycle for Address 1 is out of range!  The valid range is 0 to 7. "},
        {" *** Illegal Address 2 *** ", " Address 2 is an illegal ZYRA(tm) address!  The nearest "
                                        "default will be used, verify phase and frame. "},
        {" *** Invalid Frame 2 *** ",
         " Frame for Address 2 is out of range!  The valid range is 0 to 127. "},
        {" *** Invalid Battery Cycle 2 *** ",
         " Battery Cycle for Address 2 is out of range!  The valid range is 0 to 7. "},
    });
    ASSERT_TRUE(gone("\u2550 ZYRA(tm) Address Options \u2550"));

    // Opens the window afresh, so that it shows what Ok stored and not what was typed.
    keys({"M-o", "a"});
    ASSERT_TRUE(onTop(addressWindow));
    // Each value has moved to a permitted one: both frames from 200 to 127, the battery cycles
    // from 9 and 8 to 7, Code A from 0 to 1, Code B from 2050000 to 2009087.
    EXPECT_TRUE(shows(addressWindow, {{4, 9, "000.00000"},
                                      A::codeA("0000001"),
                                      A::frameA("127"),
                                      A::batteryA("7"),
                                      A::codeB("2009087"),
                                      A::frameB("127"),
                                      A::batteryB("7")}));
    quit();
}

TEST_F(OptionMessagesTmuxTest, SaveReportsATimeoutOutOfRangeAndShowsItsLimit) {
    start();
    newCodeplug();
    keys({"M-o", "t"});
    ASSERT_TRUE(onTop(terminalWindow));
    key("Tab");
    // One below the lower limit of 6.
    typeText("5");
    key("M-s");
    ASSERT_TRUE(messageBox(" *** Invalid Reacquistion Timeout *** ",
                           " Timeout for Reacquistion is out of range!  Valid range is 6 to 60 "
                           "minutes. "));
    key("Enter");
    // Save keeps the window, showing the value it stored, the focus on its first control.
    ASSERT_TRUE(shows(terminalWindow, {{4, 9, "6  "}}));
    EXPECT_TRUE(hint("Set power-up ZYRA(tm) search time to 2 minute"));
    EXPECT_TRUE(onTop(terminalWindow));
    quit();
}
