// The application side: opening and closing, putting a codeplug on the desktop, the check
// for unsaved data, and storing with its messages into the image.
#include "platform/terminal/KeyCodes.h"
#include "programmer/codeplug/model/TAddressCodeword.h"
#include "programmer/codeplug/model/TFieldList.h"
#include "programmer/codeplug/tables/TableQueries.h"
#include "programmer/controls/TFieldInputLine.h"
#include "programmer/controls/TPictureInputLine.h"
#include "programmer/shell/data/MessageTable.h"
#include "tests/programmer/options/OptionWindowFixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Listed in group order, 1000 to 1004, so entry i of commandStates() belongs to the window of
// group 1000 + i.
constexpr uint16_t optionCommands[] = {cmStandardOptions, cmTimeDateOptions, cmAlertOptions,
                                       cmAddressOptions, cmTerminalOptions};

class OptionWindows : public OptionWindow {
protected:
    // Collects the group of each option window on the desktop. The cast skips views of other
    // kinds, so the tests can compare the whole list and catch a missing, extra or misplaced
    // window.
    std::vector<uint16_t> openGroups() {
        std::vector<uint16_t> groups;
        TProgram::deskTop->forEachView([&](TView* p) {
            if (auto* w = dynamic_cast<TOptionDialog*>(p)) {
                groups.push_back(w->group());
            }
        });
        return groups; // front to back
    }
    // True means the command is enabled, which in these tests goes with the window of that group
    // being closed.
    std::vector<bool> commandStates() {
        std::vector<bool> states;
        for (uint16_t c : optionCommands) {
            states.push_back(app.commandEnabled(c));
        }
        return states;
    }
    // Puts the text into the control without any key, so the window does not count it as typing.
    void setLine(TOptionDialog* w, uint16_t id, const char* text) { w->giveText(id, text); }
};

} // namespace

TEST_F(OptionWindows, PuttingACodeplugOnTheDesktopOpensFourWindows) {
    // Disabled by hand first, so that finding them enabled below can only come from
    // putCodeplugOnDesktop().
    for (uint16_t c : {cmSaveCodeplug, cmPrintCodeplug, cmProgramSingle, cmProgramSequential}) {
        app.disableCommand(c);
    }
    app.windows.putCodeplugOnDesktop();
    EXPECT_EQ(openGroups(), (std::vector<uint16_t>{1001, 1000, 1002, 1003}));
    EXPECT_EQ(TProgram::deskTop->current, app.window(1001));
    EXPECT_TRUE(app.window(1001)->getState(sfSelected));
    // Terminal (1004) is not among the windows opened, so its command is the one still enabled.
    EXPECT_EQ(commandStates(), (std::vector<bool>{false, false, false, false, true}));
    for (uint16_t c : {cmSaveCodeplug, cmPrintCodeplug, cmProgramSingle, cmProgramSequential}) {
        EXPECT_TRUE(app.commandEnabled(c)) << c;
    }
    EXPECT_TRUE(app.messages.empty());
}

TEST_F(OptionWindows, AnotherCodeplugClosesEveryWindowWithoutStoringAndReopens) {
    app.windows.putCodeplugOnDesktop();
    // Opens the fifth window, so the second codeplug finds all five to close.
    command(cmTerminalOptions);
    TOptionDialog* address = app.window(1003);
    setLine(address, 3043, "CHANGED");
    message(address, evBroadcast, cmSaveOptions, nullptr); // nothing typed: not stored
    // From here the list holds just the closings caused by the second codeplug.
    app.closed.clear();

    app.windows.putCodeplugOnDesktop();
    // The windows close from front to back: Terminal was opened last and lies on top, the others
    // follow in the order the first codeplug left them.
    EXPECT_EQ(app.closed, (std::vector<uint16_t>{1004, 1001, 1000, 1002, 1003}));
    EXPECT_EQ(openGroups(), (std::vector<uint16_t>{1001, 1000, 1002, 1003}));
    EXPECT_EQ(text(app.window(1003), 3043), std::string(10, ' '));
    // Both the new window and the field are blank: CHANGED went with the old window and never
    // reached the field list.
    EXPECT_EQ(field(3043), std::string(10, ' '));
    EXPECT_EQ(commandStates(), (std::vector<bool>{false, false, false, false, true}));
}

TEST_F(OptionWindows, AWindowsCommandIsDisabledWhileItIsOpen) {
    command(cmAllOptions); // nothing is enabled yet: nothing opens
    EXPECT_TRUE(openGroups().empty());

    // Without a codeplug on the desktop the command has to be enabled by hand before the window
    // can open.
    app.enableCommand(cmAlertOptions);
    command(cmAlertOptions);
    TOptionDialog* alert = app.window(1002);
    ASSERT_NE(alert, nullptr);
    EXPECT_FALSE(app.commandEnabled(cmAlertOptions));
    command(cmAlertOptions); // cannot open a second one
    EXPECT_EQ(openGroups(), (std::vector<uint16_t>{1002}));

    h.press(kb::Esc).check([&] {
        EXPECT_EQ(app.window(1002), nullptr);
        EXPECT_TRUE(app.commandEnabled(cmAlertOptions));
    });
    h.run(app);
    EXPECT_EQ(app.closed, (std::vector<uint16_t>{1002}));
}

TEST_F(OptionWindows, AllOptionsOpensTheWindowsThatAreClosed) {
    app.windows.putCodeplugOnDesktop();
    // Closes Alert alone, by sending the Cancel broadcast straight to that window instead of
    // choosing its button.
    h.act([&] { message(app.window(1002), evBroadcast, cmCancel, nullptr); })
        .check([&] {
            EXPECT_EQ(openGroups(), (std::vector<uint16_t>{1001, 1000, 1003}));
        })
        .act([&] { command(cmAllOptions); })
        .check([&] {
            // The reopened Alert window comes to the front and the others keep their order.
            // Terminal stays closed although it is not open either: Options, All covers the same
            // four windows as a new codeplug.
            EXPECT_EQ(openGroups(), (std::vector<uint16_t>{1002, 1001, 1000, 1003}));
            EXPECT_EQ(commandStates(), (std::vector<bool>{false, false, false, false, true}));
        });
    h.run(app);
}

TEST_F(OptionWindows, OkReportsACorrectedFrameAndStoresTheLimit) {
    TOptionDialog* w = open(1003);
    h.act([&] { w->focusFirstControl(); })
        .press(kb::AltA)
        .press(kb::Tab) // Frame of Code A
        .type("200")
        .press(kb::Enter) // Ok, the default button
        .check([&] {
            // The message numbers follow the field ids at a distance of 2000: field 3054 gives
            // message 1054.
            EXPECT_EQ(app.messages, (std::vector<std::pair<int, int>>{{1054, mkError}}));
            EXPECT_EQ(field(3054), "127");
            EXPECT_EQ(app.service[17], 127); // the frame byte of the image
            EXPECT_EQ(app.window(1003), nullptr);
            EXPECT_TRUE(app.commandEnabled(cmAddressOptions));
        });
    h.run(app);
    // showMessage() records just the number and kind, so the wording is looked up in the message
    // table separately.
    EXPECT_NE(messageText(Msg::invalidFrame1)
                  .find(" Frame for Address 1 is out of range!  The valid range is 0 to 127. "),
              std::string::npos);
}

TEST_F(OptionWindows, SaveShowsTheLimitedValuesAndKeepsTheWindow) {
    // Save differs from Ok in that the window stays, so the corrected value must show in the line
    // as well as reach the field: 99 becomes the upper limit 60 in both, and the window no longer
    // counts as modified.
    TOptionDialog* w = open(1004);
    h.press(kb::Tab)
        .type("99") // Timeout for Reacquisition, 6 to 60
        .press(kb::AltS)
        .check([&] {
            EXPECT_EQ(app.messages, (std::vector<std::pair<int, int>>{{1063, mkError}}));
            EXPECT_EQ(text(w, 3063), "60");
            EXPECT_EQ(field(3063), "60");
            EXPECT_EQ(app.window(1004), w);
            EXPECT_FALSE(w->modified());
        });
    h.run(app);
}

TEST_F(OptionWindows, OneMessagePerCorrectedValueInControlOrder) {
    TOptionDialog* w = open(1003);
    h.act([&] {
         w->giveText(3044, "928999990"); // 928.99999 MHz
         setLine(w, 3053, "2050000");
         setLine(w, 3054, "200");
         setLine(w, 3057, "9");
         // The second address is switched on and the defaults evaluated before the three lines of
         // Code B are set, so the wrong values below are the last ones written to them.
         w->giveWord(3064, 1);
         w->evaluateAllDefaults();
         setLine(w, 3058, "0");
         setLine(w, 3059, "128");
         setLine(w, 3062, "8");
     })
        .press(kb::Enter)
        .check([&] {
            // A wrong value does not stop the check: seven bad lines give seven messages in one
            // Ok, in ascending field order. The valid 3064 gives none.
            EXPECT_EQ(app.messages, (std::vector<std::pair<int, int>>{{1044, mkError},
                                                                      {1053, mkError},
                                                                      {1054, mkError},
                                                                      {1057, mkError},
                                                                      {1058, mkError},
                                                                      {1059, mkError},
                                                                      {1062, mkError}}));
            // A frequency out of range is not moved to the nearest limit but stored as zeros.
            EXPECT_EQ(field(3044), "000000000");
            // 2009087 is not the highest address there is, since the nine-digit test below stores
            // 123456789 without a message. 2050000 lies in a range that is not accepted and falls
            // back to this value.
            EXPECT_EQ(field(3053), "2009087");
            EXPECT_EQ(field(3058), "0000001");
            EXPECT_EQ(field(3057), "7");
        });
    h.run(app);
}

TEST_F(OptionWindows, TheSavedCheckAsksOnlyAboutChangedWindows) {
    app.windows.putCodeplugOnDesktop();
    // Four windows are open but none is modified, so the answer is true without a question.
    EXPECT_TRUE(app.windows.desktopDataSaved());
    EXPECT_TRUE(app.messages.empty());

    h.press(' ') // Time and Date, on top: Time off
        .act([&] {
            // Each message takes one reply from this queue. Cancel must make the check fail and
            // leave the edit pending in the window, with the old value still in the field.
            app.replies = {cmCancel};
            EXPECT_FALSE(app.windows.desktopDataSaved());
            EXPECT_EQ(app.messages, (std::vector<std::pair<int, int>>{{36, mkWarning}}));
            EXPECT_TRUE(app.window(1001)->modified());
            EXPECT_EQ(word(3018), 1); // nothing stored

            app.replies = {cmOK};
            EXPECT_TRUE(app.windows.desktopDataSaved());
            EXPECT_FALSE(app.window(1001)->modified());
            EXPECT_EQ(word(3018), 0);
            // One request for four open windows: just the modified one was saved, and the
            // cancelled round before sent none.
            EXPECT_EQ(app.saveRequests, 1);
            EXPECT_EQ(app.service[1] & 1, 0); // into the image as well
        });
    h.run(app);
}

TEST_F(OptionWindows, TheTablesAndTheFieldListAnswerTheirBroadcasts) {
    EXPECT_EQ(askGroupTable(app, nullptr), &app.groups);
    EXPECT_EQ(askFieldList(app, nullptr), &app.fields);
    // The numbers other views send.
    EXPECT_EQ(message(&app, evBroadcast, 2001, nullptr), &app.groups);
    // The literal numbers fix the values behind askGroupTable() and askFieldList(): changing a
    // constant would break views that send the number itself.
    EXPECT_EQ(message(&app, evBroadcast, 2002, nullptr), &app.fields);
    // Asked where no owner listens: no answer.
    EXPECT_EQ(askGroupTable(*TProgram::deskTop, nullptr), nullptr);
    EXPECT_EQ(askFieldList(*TProgram::deskTop, nullptr), nullptr);
    // A broadcast of a group number asks for the open window of that group. It answers with its
    // own address; with no such window message() returns nullptr.
    EXPECT_EQ(message(TProgram::deskTop, evBroadcast, 1003, nullptr), nullptr);
    TOptionDialog* w = open(1003);
    EXPECT_EQ(message(TProgram::deskTop, evBroadcast, 1003, nullptr), w);
    EXPECT_EQ(message(TProgram::deskTop, evBroadcast, 1002, nullptr), nullptr);
}

TEST_F(OptionWindows, LoadingAnOpenWindowAgainShowsTheNewValues) {
    TOptionDialog* w = open(1003);
    // The window is drawn with its old values before the fields change, so the texts read from the
    // screen below must come from a redraw.
    app.flushScreen();
    app.fields.find(3053)->setText("000000101");
    app.fields.find(3065)->setText("1234567890");
    app.windows.load(*w);
    EXPECT_EQ(text(w, 3053), "0000101");
    app.flushScreen(); // what does not redraw itself is redrawn with the window
    EXPECT_TRUE(h.textIs(sx(w, 3), sy(w, 3), "1234567890"));
    // The combined row ends in the seven digits of the newly loaded 3053, so it follows the line
    // it is made from.
    EXPECT_TRUE(h.textIs(sx(w, 20), sy(w, 5), "0004U0000101"));
}

// Edits in all five windows, accepted with Ok: the image then holds every value, and every
// bit that belongs to no option is as it was loaded.
TEST_F(OptionWindows, EditsInAllWindowsReachTheImageAndNothingElseChanges) {
    // Flip every bit no option owns, so that a write to one would show.
    std::vector<bool> owned(TPagerService::codeplugSize * 8, false);
    for (const auto& d : app.fields) {
        if (d->id() == 0) {
            // Entries with id 0 belong to no option. Their bits stay unowned, so they are flipped
            // and checked with the rest.
            continue;
        }
        // Bits are numbered through the whole image, eight to a byte with the lowest first. A
        // field at byte 17, bit 0, eight bits wide would own 136 to 143; a wider one runs on into
        // the next byte.
        const int first = d->byte() * 8 + d->startBit();
        for (int b = 0; b < d->width(); ++b) {
            owned[static_cast<std::size_t>(first + b)] = true;
        }
    }
    for (std::size_t bit = 0; bit < owned.size(); ++bit) {
        if (!owned[bit]) {
            app.service[static_cast<uint16_t>(bit / 8)] ^= static_cast<uint8_t>(1u << (bit % 8));
        }
    }
    // The fields must be read again after the flips, and the altered image must still load, or the
    // windows would start from other data than the image holds.
    ASSERT_EQ(app.fields.loadAll(app.service), TFieldList::stOk);
    // Taken after the flips and before the first edit, as the reference for the last loop.
    const TByteBuffer before(app.service);

    app.windows.putCodeplugOnDesktop();
    app.enableCommand(cmTerminalOptions);
    h.press(' ') // Time and Date: Time off
        .press(kb::Enter)
        .act([&] { app.window(1000)->select(); })
        .press(' ') // Standard: Memory Cleanup
        .press(kb::Down, 0)
        .press(kb::Down)
        .press(kb::Down)
        .press(kb::Down)
        .press(' ') // Custom Display
        .press(kb::Tab)
        .type("pass 1") // Pager Password
        .press(kb::Tab)
        .type("12-34 5") // Display Entry
        .press(kb::Enter)
        .act([&] { app.window(1002)->select(); })
        .press(' ') // Alert: Completely Silent
        .press(kb::Enter)
        .act([&] { app.window(1003)->select(); })
        .type("inv9") // Inventory
        .press(kb::Tab)
        .type("93125") // Frequency 931.25000
        .press(kb::AltA)
        .type("123456")
        .press(kb::Tab)
        .press(kb::Tab)
        .type("2") // Battery Cycle of Code A
        .press(kb::AltC)
        .press(' ') // Second Address
        .press(kb::AltB)
        .type("123457")
        .press(kb::Enter)
        .act([&] { command(cmTerminalOptions); })
        .press(kb::Down)
        .press(kb::Down) // from 2 to 4 minutes
        .press(kb::Tab)
        .type("45")
        .press(kb::Enter)
        .check([&] { EXPECT_TRUE(openGroups().empty()); });
    h.run(app);
    EXPECT_TRUE(app.messages.empty());

    // A second field list built from the image alone: the values below are what the bytes hold,
    // not what app.fields remembers. The two lambdas hide the fixture's helpers of the same names,
    // which would read the wrong list.
    TFieldList reread;
    ASSERT_EQ(reread.build(&app.service), TFieldList::stOk);
    auto text = [&](uint16_t id) { return reread.find(id)->text(); };
    auto word = [&](uint16_t id) { return reread.find(id)->word(); };
    EXPECT_EQ(word(3018), 0);
    EXPECT_EQ(word(3019), 0);
    EXPECT_EQ(word(3020), 0);
    EXPECT_EQ(word(3005), 1);
    EXPECT_EQ(word(3009), 1);
    // Typed in small letters, stored in capitals and padded with spaces to the ten characters of
    // the field.
    EXPECT_EQ(text(3015), "PASS 1    ");
    EXPECT_EQ(text(3014), "12-34 5     ");
    EXPECT_EQ(word(3027), 1);
    EXPECT_EQ(word(3028), 0);
    EXPECT_EQ(word(3031), 1);
    EXPECT_EQ(word(3030), 0);
    EXPECT_EQ(word(3033), 1);
    EXPECT_EQ(word(3036), 1);
    EXPECT_EQ(word(3038), 1);
    EXPECT_EQ(text(3043), "INV9      ");
    // The five typed digits overwrite the first five of the default 929.93750 and leave its last
    // three, giving 931.25750. The field holds nine digits, hence the extra 0.
    EXPECT_EQ(text(3044), "931257500");
    EXPECT_EQ(text(3053), "0123456");
    // No frame was typed; it follows from the address. The result agrees with 123456 / 16 = 7716,
    // which leaves 36 modulo 128. Code B, 123457, gives the same quotient and so the same frame.
    EXPECT_EQ(text(3054), "36");
    EXPECT_EQ(word(3045), 0);
    EXPECT_EQ(text(3057), "2");
    EXPECT_EQ(word(3064), 1);
    EXPECT_EQ(text(3058), "0123457");
    EXPECT_EQ(text(3059), "36");
    EXPECT_EQ(text(3062), "4");
    EXPECT_EQ(word(3060), 0);
    EXPECT_EQ(word(3049), 3);
    EXPECT_EQ(text(3063), "45");

    for (std::size_t bit = 0; bit < owned.size(); ++bit) {
        if (!owned[bit]) {
            const auto byte = static_cast<uint16_t>(bit / 8);
            const auto mask = static_cast<uint8_t>(1u << (bit % 8));
            // Masking a single bit lets a failure name the exact bit that was overwritten.
            EXPECT_EQ(app.service[byte] & mask, before[byte] & mask) << "bit " << bit;
        }
    }
}

// No address above 999999999 can be typed (nine digits), but the codewords of an image read
// from a pager or loaded from an archive can stand for one. The nine-digit line shows its
// first nine characters, and Ok stores them as they are shown: a ten-digit address loses its
// last digit without a message; a negative one, shown from its minus sign, is replaced by
// 999999999 with message 1053.
TEST_F(OptionWindows, AnAddressBeyondNineDigitsIsCutToWhatTheLineShows) {
    struct Case {
        uint32_t codewordsOf;
        const char* shown;
        const char* stored;
        std::vector<std::pair<int, int>> messages;
    };
    // 3000000000 does not fit a signed 32-bit number and reads as 3000000000 - 4294967296 =
    // -1294967296, whose first nine characters are -12949672.
    const Case cases[] = {
        {1234567890u, "123456789", "123456789", {}},
        {3000000000u, "-12949672", "999999999", {{1053, mkError}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        uint32_t word1 = 0;
        uint32_t word2 = 0;
        TAddressCodeword::encode(c.codewordsOf, word1, word2);
        for (int i = 0; i < 4; ++i) {
            // Each codeword is stored with its highest byte first: i = 0 shifts by 24 and fills
            // byte 37 or 41, i = 3 shifts by 0 and fills byte 40 or 44.
            app.service[37 + i] = static_cast<uint8_t>(word1 >> (24 - 8 * i));
            app.service[41 + i] = static_cast<uint8_t>(word2 >> (24 - 8 * i));
        }
        app.fields.loadAll(app.service);
        app.messages.clear();
        TOptionDialog* w = open(1003);
        EXPECT_EQ(text(w, 3053), c.shown);
        h.press(kb::Enter).check([&] {
            EXPECT_EQ(app.messages, c.messages);
            EXPECT_EQ(field(3053), c.stored);
        });
        // Runs inside the loop because the queued check refers to this turn's c, and because Ok
        // must close the window before the next turn opens it again.
        h.run(app);
    }
}
