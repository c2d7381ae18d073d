// The address code displays: short and long forms of both addresses, read from the window.
#include "platform/views/TSItem.h"
#include "programmer/controls/TAddressView.h"
#include "programmer/controls/TFieldInputLine.h"
#include "programmer/controls/TFieldRadioButtons.h"
#include "programmer/controls/TSecondAddressView.h"
#include "tests/programmer/controls/ControlHost.h"

#include <cstring>
#include <string>

namespace {

// The address window's controls that the displays read, at the places the tables give.
class AddressViews : public ControlHost {
protected:
    // Builds the controls with the ids that the displays look up, so each display reads its values
    // from the fields next to it in the dialog.
    AddressViews() {
        codeA = line(TRect(20, 3, 32, 4), 3053, 10);
        frameA = line(TRect(20, 8, 26, 9), 3054, 4);
        batteryA = line(TRect(20, 11, 24, 12), 3057, 2);
        codeB = line(TRect(39, 3, 51, 4), 3058, 10);
        frameB = line(TRect(39, 8, 45, 9), 3059, 4);
        batteryB = line(TRect(39, 11, 43, 12), 3062, 2);
        phase = add(new TFieldRadioButtons(
            TRect(3, 1, 12, 5), 3045,
            new TSItem("A", new TSItem("B", new TSItem("C", new TSItem("D", nullptr))))));
        type = add(new TFieldRadioButtons(TRect(39, 1, 56, 3), 3060,
                                          new TSItem("Individual", new TSItem("Group", nullptr))));
        // The text starts with the number of ids and then lists them. The last one, 3071, is the
        // Address 1 display, which this view consults.
        second = add(new TSecondAddressView(TRect(39, 5, 53, 6), 14,
                                            "8,3058,3059,3045,3062,3060,3053,3054,3071", 3072));
        // Added after the second display, the same order as in the table, where 3072 comes before
        // 3071.
        first = add(new TAddressView(TRect(20, 5, 34, 6), 14, "5,3053,3054,3045,3057,3060", 3071));
    }
    TFieldInputLine* line(TRect r, ushort id, int size) {
        return add(new TFieldInputLine(r, size, id, 0));
    }
    static void set(TFieldInputLine* l, const std::string& text) {
        // Writes straight into the line's buffer, past any check on typed keys, so the text and
        // its final zero must fit the size given to the line.
        std::strcpy(l->data, text.c_str());
    }
    // Address 1 as in the edge cases: 123456 on its own frame 36, phase A, battery cycle 4.
    void address1(const char* code = "123456", const char* frame = "36", const char* battery = "4",
                  ushort typeValue = 0) {
        set(codeA, code);
        set(frameA, frame);
        set(batteryA, battery);
        // Always goes back to phase A, so a test that wants another phase has to set it after this
        // call.
        phase->value = 0;
        type->value = typeValue;
    }
    static std::string shown(TAddressView* v) {
        char buf[64];
        // Filled with a visible character, so that positions getText() leaves unwritten show up in
        // the result instead of passing for blanks or an end.
        std::memset(buf, 'x', sizeof buf);
        v->getText(buf);
        return std::string(buf, std::strlen(buf));
    }
    // Address 1 is drawn first, as in the window, and Address 2 reads what it showed.
    std::string shown2() {
        // Called for its effect alone: it settles whether Address 1 counts as short, which the
        // second display depends on.
        shown(first);
        return shown(second);
    }

    TFieldInputLine *codeA, *frameA, *batteryA, *codeB, *frameB, *batteryB;
    TFieldRadioButtons *phase, *type;
    TAddressView* first;
    TSecondAddressView* second;
};

std::string trim(std::string s) {
    while (!s.empty() && s.back() == ' ') {
        s.pop_back();
    }
    return s;
}

} // namespace

// The short form needs an Individual address whose frame and phase are the ones its code gives.
// 123456 gives frame 36 and phase A; frame 35, phase B or the Group type each lead to the long
// form.
TEST_F(AddressViews, Address1ShortAndLongForms) {
    struct Case {
        const char* code;
        const char* frame;
        const char* battery;
        ushort phase, type;
        // A short text is a letter and the padded code, with the battery cycle in front unless it
        // is 4. A long one has three digits of frame, the battery cycle, a phase letter (U for A)
        // and the code: 035, 4, U, 0123456. Codes such as 2101264 are padded to nine digits
        // instead of seven.
        const char* text;
    } cases[] = {
        {"123456", "36", "4", 0, 0, "A0123456"},
        {"123456", "36", "2", 0, 0, "2A0123456"},
        {"123456", "35", "4", 0, 0, "0354U0123456"},
        {"123456", "36", "4", 0, 1, "0364U0123456"},
        {"123456", "36", "4", 1, 0, "0364V0123456"}, // phase B is not its own
        {"2101264", "1", "4", 0, 0, "A002101264"},
        {"2101263", "1", "4", 3, 1, "0014X002101263"},
        {"1", "0", "7", 0, 0, "7A0000001"},
        {"", "", "", 0, 0, "0A0000000"}, // nothing typed yet
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        address1(c.code, c.frame, c.battery, c.type);
        // Has to follow address1(), which sets the phase to 0.
        phase->value = c.phase;
        const std::string text = shown(first);
        // The view was made with length 14 and fills one position more.
        EXPECT_EQ(text.size(), 15u); // the rest of the buffer is blanks
        EXPECT_EQ(trim(text), c.text);
        // The letters U to X occur only in long forms, so the expected text also tells what the
        // flag must be.
        EXPECT_EQ(first->showsShortForm(),
                  std::string(c.text).find_first_of("UVWX") == std::string::npos);
    }
}

// Address 2 is short when Address 1 was just shown short, Code B is Code A + 1, the frames agree
// and the type is Individual. 123457 after 123456 on frame 36 qualifies; each long case breaks one
// of these conditions.
TEST_F(AddressViews, Address2IsShortOnlyRightAfterAShortAddress1OnItsFrame) {
    struct Case {
        const char* codeA;
        const char* frameA;
        const char* codeB;
        const char* frameB;
        const char* batteryB;
        ushort type;
        const char* text;
    } cases[] = {
        {"123456", "36", "123457", "36", "4", 0, "B0123457"},
        {"123456", "36", "123457", "36", "3", 0, "3B0123457"},
        {"123456", "36", "123458", "36", "4", 0, "0364U0123458"}, // Code A + 2
        {"123456", "36", "123457", "37", "4", 0, "0374U0123457"}, // another frame
        {"123456", "35", "123457", "35", "4", 0, "0354U0123457"}, // Address 1 is long
        {"123456", "36", "123457", "36", "4", 1, "0364U0123457"}, // a Group address
        {"2101264", "1", "2101265", "1", "4", 0, "B002101265"},
        {"123456", "36", "123455", "36", "4", 0, "0364U0123455"}, // before Code A
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Supplies phase A and battery cycle 4 for Address 1, so that only the columns of the
        // table vary.
        address1(c.codeA, c.frameA, "4", c.type);
        set(codeB, c.codeB);
        set(frameB, c.frameB);
        set(batteryB, c.batteryB);
        EXPECT_EQ(trim(shown2()), c.text);
    }
}

TEST_F(AddressViews, DrawnInTheReadOnlyColourAndRefreshedWithTheWindow) {
    address1();
    set(codeB, "123457");
    set(frameB, "36");
    set(batteryB, "4");
    // The short text expected for Address 2 also proves the drawing order: the second display can
    // be short only if Address 1 was drawn before it.
    dialog->drawView();
    app.flushScreen();
    EXPECT_TRUE(h.textIs(sx(20), sy(5), "A0123456      "));
    EXPECT_TRUE(h.textIs(sx(39), sy(5), "B0123457      "));
    EXPECT_EQ(h.terminal().attr(sx(20), sy(5)), HostApp::readOnly);
    set(batteryA, "2");
    dialog->drawView();
    app.flushScreen();
    // Nobody told the display about the new battery cycle; it reads the fields again at each
    // drawing.
    EXPECT_TRUE(h.textIs(sx(20), sy(5), "2A0123456     "));
}

TEST_F(AddressViews, OversizedValuesAreCutToTheBuffer) {
    // Wider lines than the window's, so that values no field allows reach the display.
    auto* wide = add(new TFieldInputLine(TRect(1, 10, 15, 11), 20, 3053, 0));
    // The two wide lines reuse the ids 3053 and 3054, and the expected text shows that their
    // values are the ones read, not those of codeA and frameA.
    auto* wideFrame = add(new TFieldInputLine(TRect(16, 10, 30, 11), 20, 3054, 0));
    auto* view = add(new TAddressView(TRect(0, 0, 14, 1), 14, "5,3053,3054,3045,3057,3060", 3071));
    std::strcpy(wide->data, "99999999999999");
    std::strcpy(wideFrame->data, "99999");
    set(batteryA, "4");
    // The Group type forces the long form, so that the frame appears in the text.
    type->value = 1;
    const std::string text = shown(view);
    EXPECT_EQ(text.size(), 15u);
    // 99999 - 2 * 65536 = -31073, six characters. With the battery cycle 4 and U that makes eight,
    // which leaves seven of the 15 for the first digits of 2147483647.
    EXPECT_EQ(text, "-310734U2147483"); // 99999 as 16 bits, and the saturated address
}

TEST_F(AddressViews, WithoutAWindowEveryValueIsZero) {
    TAddressView alone(TRect(0, 0, 14, 1), 14, "5,3053,3054,3045,3057,3060", 3071);
    // Code, frame, phase and type of 0 agree with each other, so the form is short; the battery
    // cycle 0 is not 4 and is printed in front.
    EXPECT_EQ(trim(shown(&alone)), "0A0000000");
    TSecondAddressView second2(TRect(0, 0, 14, 1), 14, nullptr, 3072);
    // A null list is accepted and gives no ids.
    EXPECT_TRUE(second2.fieldIds().empty());
    // Frame 000, battery cycle 0, U and a zero code.
    EXPECT_EQ(trim(shown(&second2)), "0000U0000000"); // no Address 1 to follow
}

TEST_F(AddressViews, ACopyKeepsItsFieldIds) {
    TSecondAddressView copy(*second);
    EXPECT_EQ(copy.fieldIds(), second->fieldIds());
    EXPECT_EQ(copy.fieldIds().size(), 8u);
    EXPECT_EQ(copy.fieldIds().back(), 3071);
    // The copy keeps the widened length, 14 + 1, and does not add one again.
    EXPECT_EQ(copy.length(), 15);
}
