// End to end, as a new user works: New Codeplug, options changed in all five windows (by
// keyboard, and by mouse for some), Ok, Save to a file; the tests' own S-record reader finds
// exactly the bits of the values typed, and every bit no option owns as the loaded file had
// it. Then Load brings every value back into the windows, and Ok and Save again write the
// same file.
#include "tests/programmer/options/tmux/TAddressWindow.h"
#include "tests/programmer/options/tmux/TCodeplugBits.h"
#include "tests/programmer/options/tmux/TOptionsTmuxFixture.h"
#include "tests/programmer/options/tmux/TSRecordImage.h"

#include <cctype>

namespace {

using A = TAddressWindow;
using Bits = TCodeplugBits;

const std::string on = "[X] ";
const std::string off = "[ ] ";
const std::string chosen = "(\u2022) ";

class OptionRoundTripTmuxTest : public TOptionsTmuxFixture {
protected:
    void SetUp() override {
        TOptionsTmuxFixture::SetUp();
        if (IsSkipped()) {
            return;
        }
        std::string error;
        ASSERT_TRUE(TSRecordImage::read(run.read("Vorpager.ini"), shipped, error)) << error;
        // The default codeplug with every bit that no option owns set, and bytes 106 to 255
        // of a pattern: what the windows must keep, whatever it is.
        loaded = shipped;
        for (const Bits::Range& r : Bits::reserved()) {
            Bits::setField(loaded, r.byte, r.bit, r.width, 0xFFFFFFFFu);
        }
        for (size_t n = 106; n < 256; ++n) {
            loaded[n] = static_cast<uint8_t>(n * 37 + 11);
        }
        run.write("Vorpager.ini", TSRecordImage::write(loaded));
    }

    // Waits for the archive and reads it with the tests' own reader.
    TImage saved(const std::string& name) {
        TImage image{};
        EXPECT_TRUE(waitScreen([&](const TScreenText&) { return run.exists(name); })) << name;
        std::string error;
        EXPECT_TRUE(TSRecordImage::read(run.read(name), image, error)) << name << ": " << error;
        return image;
    }

    void saveAs(const std::string& name) {
        key("F7");
        ASSERT_TRUE(see("Save Codeplug"));
        typeText(name);
        key("Enter");
        ASSERT_TRUE(gone("Save Codeplug"));
    }

    TImage shipped{};
    TImage loaded{};
};

} // namespace

TEST_F(OptionRoundTripTmuxTest, EveryValueTypedReachesItsBitsAndComesBackAfterLoad) {
    // The default codeplug holds no pager password: bytes 60 to 69 are ten blanks
    // scrambled, blank moving i + 1 places at position i. So they are the ten letters that
    // follow the blank in the scramble's alphabet, in order, which is all this test needs of
    // the alphabet: typing their first three (in lower case) stores the letters 1, 3 and 5
    // places on, and blanks after them.
    std::string password;
    for (size_t i = 60; i < 63; ++i) {
        password += static_cast<char>(std::tolower(loaded[i]));
    }

    start();
    newCodeplug();

    // Time and Date: 24 Hour, Show Slot Number, Show Source, DD-MM.
    keys({"Tab", "Tab", "Down", "Tab", "Space", "Down", "Space", "Tab", "Down"});
    ASSERT_TRUE(shows(timeDateWindow, {{4, 11, chosen + "24 Hour"},
                                       {32, 3, on + "Show Slot Number"},
                                       {32, 4, on + "Show Source"},
                                       {32, 8, chosen + "DD-MM"}}));
    key("Enter");
    ASSERT_TRUE(onTop(standardWindow));

    // Standard: Memory Cleanup on, Beep on Bad Data off, Invert Data on, Custom Display on
    // (which shows Display Entry), OTA Programming on; a password; a display entry. Ok by
    // mouse.
    keys({"Space", "Down", "Down", "Space", "Down", "Space", "Down", "Space", "Down", "Down",
          "Space", "Tab"});
    typeText(password);
    key("Tab");
    typeText("12-34 5");
    ASSERT_TRUE(shows(standardWindow, {{4, 3, on + "Memory Cleanup"},
                                       {4, 5, off + "Beep on Bad Data"},
                                       {4, 6, on + "Invert Data"},
                                       {4, 7, on + "Custom Display"},
                                       {4, 9, on + "OTA Programming"},
                                       {41, 3, "***       "},
                                       {41, 6, "12-34 5     "}}));
    click(standardWindow, standardWindow.width - 30, standardWindow.height - 3);
    ASSERT_TRUE(onTop(alertWindow));

    // Alert: Escalert and Astral by mouse; Low Cell on, Alert Menu off, 16 Seconds, Chirp.
    click(alertWindow, 37, 3);
    ASSERT_TRUE(shows(alertWindow, {{36, 3, on + "Enabled"}}));
    click(alertWindow, 6, 14);
    ASSERT_TRUE(shows(alertWindow, {{4, 14, chosen + "Astral"}}));
    keys({"M-h", "Space", "Down", "Down", "Space", "M-d", "Down", "M-m", "Up"});
    ASSERT_TRUE(shows(alertWindow, {{4, 6, on + "Low Cell in Silent"},
                                    {4, 7, on + "Reminder Alert"},
                                    {4, 8, off + "Alert Menu"},
                                    {36, 8, chosen + "16 Seconds"},
                                    {36, 11, chosen + "Chirp"}}));
    key("Enter");
    ASSERT_TRUE(onTop(addressWindow));

    // Address: inventory, frequency, two long addresses that share their first codeword,
    // Group; then frames, battery cycles and the phase of their own (after the Type, whose
    // rule sets them).
    typeText("inv 42");
    key("Tab");
    typeText("93100000");
    keys({"Tab", "Tab"});
    typeText("2101264");
    keys({"Tab", "Tab", "Tab", "Space", "Tab"});
    typeText("2134032");
    keys({"Tab", "Tab", "Tab", "Down", "BTab"});
    typeText("6");
    key("BTab");
    typeText("9");
    keys({"BTab", "BTab", "BTab"});
    typeText("2");
    key("BTab");
    typeText("5");
    keys({"M-p", "Down", "Down"});
    ASSERT_TRUE(shows(addressWindow, {{4, 6, "INV 42    "},
                                      {4, 9, "931.00000"},
                                      A::codeA("2101264"),
                                      A::frameA("5"),
                                      A::batteryA("2"),
                                      A::phase(2),
                                      A::secondAddress(true),
                                      A::codeB("2134032"),
                                      A::frameB("9"),
                                      A::batteryB("6"),
                                      A::group(),
                                      A::address1("0052W002101264"),
                                      A::address2("0096W002134032")}));
    key("Enter");
    ASSERT_TRUE(gone("\u2550 ZYRA(tm) Address Options \u2550"));

    // Terminal: 4 minutes, 45.
    keys({"M-o", "t"});
    ASSERT_TRUE(onTop(terminalWindow));
    keys({"Down", "Down", "Tab"});
    typeText("45");
    ASSERT_TRUE(shows(terminalWindow, {{4, 6, chosen + "4 minutes"}, {4, 9, "45  "}}));
    key("Enter");
    ASSERT_TRUE(gone("Terminal Options"));

    saveAs("ROUND");
    const TImage round = saved("ROUND.CPG");

    // What the bits must be.
    TImage expected = loaded;
    Bits::setField(expected, 1, 4, 1, 1); // 24 Hour
    Bits::setField(expected, 1, 2, 1, 1); // Show Slot Number
    Bits::setField(expected, 1, 1, 1, 1); // Show Source
    Bits::setField(expected, 3, 2, 1, 1); // DD-MM
    Bits::setField(expected, 1, 5, 1, 1); // Memory Cleanup
    Bits::setField(expected, 2, 4, 1, 0); // Beep on Bad Data
    Bits::setField(expected, 9, 1, 1, 0); // Invert Data, stored inverted
    Bits::setField(expected, 1, 6, 1, 1); // Custom Display
    Bits::setField(expected, 2, 0, 1, 1); // OTA Programming
    const uint8_t passwordBytes[10] = {loaded[61], loaded[63], loaded[65], loaded[63], loaded[64],
                                       loaded[65], loaded[66], loaded[67], loaded[68], loaded[69]};
    for (size_t i = 0; i < 10; ++i) {
        expected[60 + i] = passwordBytes[i];
    }
    const uint8_t displayCodes[12] = {1, 2, 13, 3, 4, 12, 5, 12, 12, 12, 12, 12};
    for (size_t i = 0; i < 12; ++i) {
        expected[70 + i] = displayCodes[i];
    }
    Bits::setField(expected, 5, 6, 1, 1); // Escalert
    Bits::setField(expected, 6, 0, 8, 4); // Astral: index 3, stored one-based
    Bits::setField(expected, 5, 7, 1, 1); // Low Cell in Silent
    Bits::setField(expected, 4, 5, 1, 0); // Alert Menu
    Bits::setField(expected, 5, 0, 2, 3); // 16 Seconds: index 2, stored with the gap
    Bits::setField(expected, 5, 3, 1, 0); // Chirp
    const std::string inventory = "INV 42    ";
    for (size_t i = 0; i < 10; ++i) {
        expected[82 + i] = static_cast<uint8_t>(inventory[i]);
    }
    const auto frequency = Bits::frequencyBytes("93100000");
    for (size_t i = 0; i < 4; ++i) {
        expected[102 + i] = frequency[i];
    }
    // 931.00000 MHz takes the clock of code 20; the timer value 9 (code 24 stores it as
    // 9) is stored as 7 in the column of code 20.
    expected[27] = 20;
    expected[20] = 7;
    const auto codeA = Bits::addressBytes(2101264);
    const auto codeB = Bits::addressBytes(2134032);
    for (size_t i = 0; i < 8; ++i) {
        expected[37 + i] = codeA[i];
        expected[45 + i] = codeB[i];
    }
    Bits::setField(expected, 11, 0, 1, 1); // Code A is long
    Bits::setField(expected, 12, 0, 1, 1); // Code B is long
    Bits::setField(expected, 9, 4, 1, 1);  // ... and shares its first codeword with Code A
    Bits::setField(expected, 12, 1, 1, 1); // Group
    Bits::setField(expected, 12, 7, 1, 1); // Second Address
    expected[14] = 2;                      // Phase C
    expected[15] = 2;                      // Battery Cycle of Code A
    expected[16] = 6;                      // Battery Cycle of Code B
    expected[17] = 5;                      // Frame of Code A
    expected[18] = 9;                      // Frame of Code B
    expected[36] = 192;                    // 4 minutes
    expected[28] = 0x05;                   // 45 minutes: 45 x 32, big-endian
    expected[29] = 0xA0;

    for (const Bits::Range& r : Bits::reserved()) {
        EXPECT_EQ(Bits::field(round, r.byte, r.bit, r.width),
                  Bits::field(loaded, r.byte, r.bit, r.width))
            << "reserved bits at byte " << r.byte << " bit " << r.bit;
    }
    for (size_t n = 106; n < 256; ++n) {
        EXPECT_EQ(round[n], loaded[n]) << "byte " << n;
    }
    EXPECT_EQ(Bits::differences(expected, round), "") << "expected -> saved";

    // The default codeplug again, then the archive: each window shows what was typed, and Ok
    // in each stores it unchanged.
    newCodeplug();
    ASSERT_TRUE(shows(timeDateWindow, {{4, 10, chosen + "12 Hour"}}));
    key("F8");
    ASSERT_TRUE(see("Load Codeplug"));
    typeText("ROUND.CPG");
    key("Enter");
    ASSERT_TRUE(shows(timeDateWindow, {{4, 11, chosen + "24 Hour"},
                                       {32, 3, on + "Show Slot Number"},
                                       {32, 4, on + "Show Source"},
                                       {32, 8, chosen + "DD-MM"}}));
    key("Enter");
    ASSERT_TRUE(onTop(standardWindow));
    ASSERT_TRUE(shows(standardWindow, {{4, 3, on + "Memory Cleanup"},
                                       {4, 5, off + "Beep on Bad Data"},
                                       {4, 6, on + "Invert Data"},
                                       {4, 7, on + "Custom Display"},
                                       {4, 9, on + "OTA Programming"},
                                       {41, 3, "**********"},
                                       {41, 6, "12-34 5     "}}));
    key("Enter");
    ASSERT_TRUE(onTop(alertWindow));
    ASSERT_TRUE(shows(alertWindow, {{36, 3, on + "Enabled"},
                                    {4, 14, chosen + "Astral"},
                                    {4, 6, on + "Low Cell in Silent"},
                                    {4, 7, on + "Reminder Alert"},
                                    {4, 8, off + "Alert Menu"},
                                    {36, 8, chosen + "16 Seconds"},
                                    {36, 11, chosen + "Chirp"}}));
    key("Enter");
    ASSERT_TRUE(onTop(addressWindow));
    ASSERT_TRUE(shows(addressWindow, {{4, 6, "INV 42    "},
                                      {4, 9, "931.00000"},
                                      A::codeA("002101264"),
                                      A::frameA("5"),
                                      A::batteryA("2"),
                                      A::phase(2),
                                      A::secondAddress(true),
                                      A::codeB("002134032"),
                                      A::frameB("9"),
                                      A::batteryB("6"),
                                      A::group(),
                                      A::address1("0052W002101264"),
                                      A::address2("0096W002134032")}));
    key("Enter");
    ASSERT_TRUE(gone("\u2550 ZYRA(tm) Address Options \u2550"));
    keys({"M-o", "t"});
    ASSERT_TRUE(onTop(terminalWindow));
    ASSERT_TRUE(shows(terminalWindow, {{4, 6, chosen + "4 minutes"}, {4, 9, "45  "}}));
    key("Enter");
    ASSERT_TRUE(gone("Terminal Options"));

    saveAs("AGAIN");
    const TImage again = saved("AGAIN.CPG");
    EXPECT_EQ(Bits::differences(round, again), "") << "first save -> second save";
    EXPECT_EQ(run.read("AGAIN.CPG"), run.read("ROUND.CPG"));
    quit();
}
