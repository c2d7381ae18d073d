// Defaults and rules as the user meets them in the windows, and the address code displays
// that follow every key.
#include "platform/terminal/KeyCodes.h"
#include "programmer/controls/TFieldCheckBoxes.h"
#include "programmer/controls/TFieldRadioButtons.h"
#include "tests/programmer/options/OptionWindowFixture.h"

#include <string>

namespace {

class OptionRules : public OptionWindow {
protected:
    ushort value(TOptionDialog* w, uint16_t id) {
        auto* c = dynamic_cast<TCluster*>(w->control(id));
        return c != nullptr ? c->value : 0xFFFF;
    }
    // What the two address code displays show.
    std::string display(TOptionDialog* w, int x) {
        return h.terminal().text(sx(w, x), sy(w, 5), 14);
    }
    std::string address1(TOptionDialog* w) { return display(w, 20); }
    std::string address2(TOptionDialog* w) { return display(w, 39); }
    static std::string padded(const std::string& s) { return s + std::string(14 - s.size(), ' '); }
};

} // namespace

TEST_F(OptionRules, TimeOffHidesFourControlsWithTheirLabels) {
    TOptionDialog* w = open(1001); // Time, Time Stamping and Date Enabled are on
    ASSERT_TRUE(shown(w, 3019));
    ASSERT_TRUE(shown(w, 3021));
    ASSERT_TRUE(shown(w, 3025));
    h.press(' ') // Time off
        .check([&] {
            for (uint16_t id : {3019, 3023, 3021, 3025}) {
                EXPECT_FALSE(shown(w, id)) << id;
            }
            EXPECT_EQ(value(w, 3019), 0);
            EXPECT_EQ(value(w, 3021), 0);
            EXPECT_EQ(value(w, 3025), 0);
            EXPECT_EQ(w->current, w->control(3018)); // the focus stays
            EXPECT_EQ(screenRow(sy(w, 5)).find("Time Options"), std::string::npos);
            EXPECT_EQ(screenRow(sy(w, 2)).find("Page Display Format"), std::string::npos);
            EXPECT_EQ(screenRow(sy(w, 6)).find("Date Format"), std::string::npos);
        })
        .press(' ') // Time on again
        .check([&] {
            EXPECT_TRUE(shown(w, 3019));
            EXPECT_TRUE(shown(w, 3023));
            EXPECT_FALSE(shown(w, 3021)); // until Time Stamping is marked
            EXPECT_FALSE(shown(w, 3025)); // until Date Enabled is marked
            EXPECT_NE(screenRow(sy(w, 5)).find("Time Options"), std::string::npos);
        })
        .press(kb::AltM) // Time Options
        .press(' ')      // Time Stamping
        .check([&] {
            EXPECT_TRUE(shown(w, 3021));
            EXPECT_FALSE(shown(w, 3025));
            EXPECT_NE(screenRow(sy(w, 2)).find("Page Display Format"), std::string::npos);
        })
        .press(kb::Down)
        .press(' ') // Date Enabled
        .check([&] { EXPECT_TRUE(shown(w, 3025)); });
    h.run(app);
}

TEST_F(OptionRules, CompletelySilentHidesFiveControlsWithTheirDefaults) {
    TOptionDialog* w = open(1002);
    h.press(' ').check([&] {
        for (uint16_t id : {3028, 3030, 3033, 3036, 3038}) {
            EXPECT_FALSE(shown(w, id)) << id;
        }
        EXPECT_EQ(value(w, 3028), 0);
        EXPECT_EQ(value(w, 3030), 2); // Reminder Alert only
        EXPECT_EQ(value(w, 3033), 1); // 8 Seconds
        EXPECT_EQ(value(w, 3036), 1); // Vibrate
        EXPECT_EQ(value(w, 3038), 1); // Arpeggio
    });
    h.press(' ').check([&] {
        for (uint16_t id : {3028, 3030, 3033, 3036, 3038}) {
            EXPECT_TRUE(shown(w, id)) << id;
        }
        EXPECT_EQ(value(w, 3038), 1); // the values they were given, not the earlier ones
    });
    h.run(app);
}

TEST_F(OptionRules, SecondAddressOffGivesCodeBItsDefaults) {
    TOptionDialog* w = open(1003);
    h.press(kb::AltC)
        .press(' ') // Second Address on
        .check([&] {
            for (uint16_t id : {3058, 3059, 3060, 3062, 3072}) {
                EXPECT_TRUE(shown(w, id)) << id;
            }
        })
        .press(kb::AltB)
        .type("123457")
        .press(kb::AltC)
        .press(' ') // and off again
        .check([&] {
            EXPECT_EQ(text(w, 3058), "0000002");
            EXPECT_EQ(text(w, 3062), "4");
            EXPECT_EQ(text(w, 3059), "0");
            EXPECT_EQ(value(w, 3060), 0);
            EXPECT_FALSE(shown(w, 3058));
        });
    h.run(app);
}

TEST_F(OptionRules, TypingCodeAWithAnIndividualTypeSetsPhaseAndFramesAtOnce) {
    TOptionDialog* w = open(1003);
    h.act([&] { w->giveWord(3045, 1); }) // Phase B, so that the change shows
        .press(kb::AltA)
        .type("1")
        .check([&] {
            EXPECT_EQ(text(w, 3053), "1");
            EXPECT_EQ(value(w, 3045), 0);
            EXPECT_EQ(address1(w), padded("A0000001"));
        })
        .type("2")
        .check([&] {
            EXPECT_EQ(value(w, 3045), 3); // 12 / 4 = 3: D
            EXPECT_EQ(text(w, 3054), "0");
            EXPECT_EQ(text(w, 3059), "0");
            EXPECT_EQ(address1(w), padded("A0000012"));
            EXPECT_EQ(w->current, w->control(3053));
        });
    h.run(app);
}

TEST_F(OptionRules, WithAGroupTypeCodeAChangesNothingUntilIndividualIsChosen) {
    TOptionDialog* w = open(1003);
    h.press(kb::AltC)
        .press(' ') // Second Address on, so that Type can be chosen
        .press(kb::AltT)
        .press(kb::Down) // Group: Phase and Frames follow Code B, 0000002
        .check([&] {
            EXPECT_EQ(value(w, 3060), 1);
            EXPECT_EQ(value(w, 3045), 0);
        })
        .press(kb::AltA)
        .type("12")
        .check([&] {
            EXPECT_EQ(value(w, 3045), 0);
            EXPECT_EQ(text(w, 3054), "0");
        })
        .press(kb::CtrlY) // Code A still has the focus: empty it
        .type("123456")
        .check([&] { EXPECT_EQ(text(w, 3054), "0"); })
        .press(kb::AltT)
        .press(kb::Up) // Individual: recomputed from Code A
        .check([&] {
            EXPECT_EQ(value(w, 3060), 0);
            EXPECT_EQ(value(w, 3045), 0);
            EXPECT_EQ(text(w, 3054), "36");
            EXPECT_EQ(text(w, 3059), "36");
        });
    h.run(app);
}

TEST_F(OptionRules, TheAddressDisplaysFollowEveryKey) {
    TOptionDialog* w = open(1003);
    h.check([&] { EXPECT_EQ(address1(w), padded("A0000001")); })
        .press(kb::AltA)
        .type("123456")
        .check([&] { EXPECT_EQ(address1(w), padded("A0123456")); })
        .press(kb::Tab) // Frame, 36 by the rule
        .press(kb::Tab) // Battery Cycle
        .type("2")
        .check([&] { EXPECT_EQ(address1(w), padded("2A0123456")); })
        .press(kb::Back)
        .type("4")
        .press(kb::ShiftTab)
        .type("35")
        .check([&] { EXPECT_EQ(address1(w), padded("0354U0123456")); })
        .press(kb::Back)
        .type("6")
        .check([&] { EXPECT_EQ(address1(w), padded("A0123456")); })
        // Address 2 right after Address 1 on its frame.
        .press(kb::AltC)
        .press(' ')
        .press(kb::AltB)
        .type("123457")
        .check([&] {
            EXPECT_EQ(text(w, 3059), "36");
            EXPECT_EQ(address2(w), padded("B0123457"));
        })
        .press(kb::Tab)
        .press(kb::Tab)
        .type("3") // Battery Cycle B
        .check([&] { EXPECT_EQ(address2(w), padded("3B0123457")); })
        .press(kb::AltB)
        .type("123458")
        .check([&] { EXPECT_EQ(address2(w), padded("0363U0123458")); })
        // A Group Code B: both frames and the phase follow Code B.
        .press(kb::AltT)
        .press(kb::Down)
        .press(kb::AltB)
        .type("123456")
        .check([&] {
            EXPECT_EQ(address1(w), padded("0364U0123456"));
            EXPECT_EQ(address2(w), padded("0363U0123456"));
        })
        .press(kb::AltT)
        .press(kb::Up)
        .press(kb::AltA)
        .type("2101264")
        .check([&] { EXPECT_EQ(address1(w), padded("A002101264")); });
    h.run(app);
}

TEST_F(OptionRules, TheStatusHintFollowsTheStandardItems) {
    open(1000);
    h.check([&] { EXPECT_EQ(app.getHelpCtx(), 3005); })
        .press(kb::Down)
        .press(kb::Down)
        .check([&] { EXPECT_EQ(app.getHelpCtx(), 3007); })
        .press(kb::Up)
        .check([&] { EXPECT_EQ(app.getHelpCtx(), 3006); });
    h.run(app);
}

TEST_F(OptionRules, CustomDisplayShowsDisplayEntry) {
    TOptionDialog* w = open(1000);
    h.click(sx(w, 5), sy(w, 7)) // Custom Display, item 4 of the Standard check boxes
        .check([&] {
            EXPECT_TRUE(shown(w, 3014));
            EXPECT_EQ(value(w, 3005) & (1 << 4), 1 << 4);
            EXPECT_NE(screenRow(sy(w, 5)).find("Display Entry"), std::string::npos);
        })
        .advanceClock(1000)
        .click(sx(w, 5), sy(w, 7))
        .check([&] {
            EXPECT_FALSE(shown(w, 3014));
            EXPECT_EQ(text(w, 3014), "------------");
        });
    h.run(app);
}
