// The rule lines and the address code displays of the ZYRA(tm) Address window as a user
// types: Phase and both Frames follow the address at every key, the Type decides which
// address leads, and the two codes show their short and long forms after every key.
#include "tests/programmer/options/tmux/TAddressWindow.h"
#include "tests/programmer/options/tmux/TOptionsTmuxFixture.h"

#include <cstdio>

namespace {

using A = TAddressWindow;

class OptionRulesTmuxTest : public TOptionsTmuxFixture {
protected:
    // New Codeplug, the Address window on top, Second Address on.
    void openAddressWithSecondAddress() {
        newCodeplug();
        keys({"Escape", "Escape", "Escape"});
        ASSERT_TRUE(onTop(addressWindow));
        keys({"M-c", "Space"});
        ASSERT_TRUE(shows(addressWindow, {A::secondAddress(true), A::codeB("0000002")}));
    }
    // `frame` typed into both Frames, then phase `p` chosen, moving from control to control
    // with Tab only: any other key on Code A or Code B would apply its rules. Ends with the
    // focus on Phase.
    void setFramesAndPhase(const std::string& frame, int p) {
        keys({"M-p", "Tab", "Tab"});
        typeText(frame);
        keys({"Tab", "Tab", "Tab", "Tab"});
        typeText(frame);
        key("M-p");
        for (int i = 0; i < p; ++i) {
            key("Down");
        }
        ASSERT_TRUE(shows(addressWindow, {A::phase(p), A::frameA(frame), A::frameB(frame)}));
    }
    testing::AssertionResult showsAddress(const std::vector<TCellText>& texts) {
        return shows(addressWindow, texts);
    }
};

std::string sevenDigits(long n) {
    char text[16];
    std::snprintf(text, sizeof text, "%07ld", n);
    return text;
}

} // namespace

TEST_F(OptionRulesTmuxTest, TypingCodeAWithTypeIndividualSetsPhaseAndBothFramesAtEachKey) {
    start();
    openAddressWithSecondAddress();
    setFramesAndPhase("9", 1);

    key("Tab");
    ASSERT_TRUE(hint("Enter the pager Code A (Numeric - see HELP for valid ranges)"));
    typeText("1");
    ASSERT_TRUE(showsAddress(
        {A::codeA("1"), A::phase(0), A::frameA("0"), A::frameB("0"), A::address1("A0000001")}));
    typeText("2");
    // 12 / 4 = 3: phase D; 12 / 16 = 0: frame 0.
    ASSERT_TRUE(showsAddress(
        {A::codeA("12"), A::phase(3), A::frameA("0"), A::frameB("0"), A::address1("A0000012")}));
    quit();
}

TEST_F(OptionRulesTmuxTest, WithTypeGroupCodeAChangesNothingUntilIndividualIsChosen) {
    start();
    openAddressWithSecondAddress();
    keys({"M-t", "Down"});
    ASSERT_TRUE(showsAddress({A::group()}));
    setFramesAndPhase("9", 2);

    key("Tab");
    typeText("1234567");
    // Tab once the digits show: the focus moves on only after every digit was handled.
    ASSERT_TRUE(showsAddress({A::codeA("1234567")}));
    key("Tab");
    ASSERT_TRUE(hint("Enter the pager default frame for Code A (Numeric, 0-127)"));
    EXPECT_TRUE(showsAddress({A::phase(2), A::frameA("9"), A::frameB("9")}));

    // Individual: 1234567 has phase B and frame 104.
    keys({"M-t", "Up"});
    ASSERT_TRUE(showsAddress({A::individual(), A::phase(1), A::frameA("104"), A::frameB("104")}));
    // And Group takes them from Code B (0000002: phase A, frame 0).
    key("Down");
    ASSERT_TRUE(showsAddress({A::group(), A::phase(0), A::frameA("0"), A::frameB("0")}));
    quit();
}

TEST_F(OptionRulesTmuxTest, TheAddressCodesShowTheirShortAndLongFormsAfterEveryKey) {
    start();
    openAddressWithSecondAddress();

    // Code A digit by digit: the rules keep frame and phase at the address's own, so the
    // short form follows each key.
    key("M-a");
    const std::string codeA = "123456";
    for (size_t n = 1; n <= codeA.size(); ++n) {
        typeText(codeA.substr(n - 1, 1));
        ASSERT_TRUE(showsAddress({A::codeA(codeA.substr(0, n)),
                                  A::address1("A" + sevenDigits(std::stol(codeA.substr(0, n))))}))
            << "after " << n << " digits";
    }
    // 123456: frame 36, phase A.
    ASSERT_TRUE(showsAddress({A::frameA("36"), A::phase(0)}));

    // Battery cycle 2 is shown, 4 is not.
    keys({"Tab", "Tab"});
    typeText("2");
    ASSERT_TRUE(showsAddress({A::batteryA("2"), A::address1("2A0123456")}));
    keys({"BTab", "Tab"});
    typeText("4");
    ASSERT_TRUE(showsAddress({A::batteryA("4"), A::address1("A0123456")}));
    // A frame of its own: the long form.
    key("BTab");
    typeText("35");
    ASSERT_TRUE(showsAddress({A::frameA("35"), A::address1("0354U0123456")}));
    keys({"BTab", "Tab"});
    typeText("36");
    ASSERT_TRUE(showsAddress({A::frameA("36"), A::address1("A0123456")}));
    // A phase of its own too.
    keys({"M-p", "Down"});
    ASSERT_TRUE(showsAddress({A::phase(1), A::address1("0364V0123456")}));
    key("Up");
    ASSERT_TRUE(showsAddress({A::phase(0), A::address1("A0123456")}));

    // Code B right after Code A on the same frame: B and its digits.
    key("M-b");
    typeText("123457");
    ASSERT_TRUE(showsAddress({A::codeB("123457"), A::frameB("36"), A::address2("B0123457")}));
    keys({"Tab", "Tab"});
    typeText("2");
    ASSERT_TRUE(showsAddress({A::batteryB("2"), A::address2("2B0123457")}));
    keys({"BTab", "Tab"});
    typeText("4");
    ASSERT_TRUE(showsAddress({A::address2("B0123457")}));
    key("M-b");
    typeText("123458");
    ASSERT_TRUE(showsAddress({A::codeB("123458"), A::address2("0364U0123458")}));
    keys({"Tab", "BTab"}); // back into Code B, its text selected again
    typeText("123457");
    ASSERT_TRUE(showsAddress({A::codeB("123457"), A::address2("B0123457")}));

    // Group: both in the long form (Code B 123457 gives frame 36 and phase A as well).
    keys({"M-t", "Down"});
    ASSERT_TRUE(
        showsAddress({A::group(), A::address1("0364U0123456"), A::address2("0364U0123457")}));
    key("Up");
    ASSERT_TRUE(showsAddress({A::individual(), A::address1("A0123456"), A::address2("B0123457")}));

    // Long addresses have nine digits: 2101264 has frame 1 and phase A.
    key("M-a");
    typeText("2101264");
    ASSERT_TRUE(showsAddress({A::codeA("2101264"), A::frameA("1"), A::frameB("1"),
                              A::address1("A002101264"), A::address2("0014U0123457")}));
    key("M-b");
    typeText("2101265");
    ASSERT_TRUE(showsAddress({A::codeB("2101265"), A::address2("B002101265")}));
    quit();
}
