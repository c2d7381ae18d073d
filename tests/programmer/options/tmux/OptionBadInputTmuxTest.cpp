// Input that tries to break the option windows in the real terminal: long pasted text in
// every input line, control and editing keys in every control, keys that arrive while the
// windows are being built, rapid bursts of keys and clicks. The program must keep every
// field within its length and filter, keep drawing its windows and end with status 0 (a
// crash, or a sanitizer report in a sanitizer build, would not). A Frame out of range is
// reported and stored at its limit.
#include "tests/programmer/options/tmux/TAddressWindow.h"
#include "tests/programmer/options/tmux/TCodeplugBits.h"
#include "tests/programmer/options/tmux/TOptionsTmuxFixture.h"
#include "tests/programmer/options/tmux/TSRecordImage.h"

#include <cctype>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

using A = TAddressWindow;

// Every printable ASCII character many times over, in a scrambled order, with characters
// outside ASCII between them (one the code page has, some it has not).
std::string garbage() {
    std::string text;
    for (int i = 0; i < 1500; ++i) {
        text += static_cast<char>(32 + (i * 37) % 95);
        if (i % 97 == 0) {
            text += "\u00e9\u20ac\u03a9\U0001F600\u00a0";
        }
    }
    return text;
}

bool alnumSpace(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == ' ';
}
bool digit(char c) {
    return c >= '0' && c <= '9';
}
bool numericDash(char c) {
    return digit(c) || c == ' ' || c == '-';
}

// An input line, how to reach it with its text selected, and what it takes.
struct TInputField {
    std::string name;
    const TWindowPlace* window;
    std::vector<std::string> toWindow; // after New Codeplug
    std::vector<std::string> focus;
    int x, y, cells;
    size_t maxLength;
    bool (*accepts)(char);
    bool masked = false;
    bool pasted = false; // by paste-buffer rather than typed
};

const std::vector<std::string> toAddress = {"Escape", "Escape", "Escape"};
const std::vector<TInputField> inputFields = {
    {"PagerPassword", &standardWindow, {"Escape"}, {"Tab"}, 41, 3, 11, 10, alnumSpace, true},
    {"DisplayEntry",
     &standardWindow,
     {"Escape"},
     {"Down", "Down", "Down", "Down", "Space", "Tab", "Tab"},
     41,
     6,
     13,
     12,
     numericDash},
    {"Inventory", &addressWindow, toAddress, {}, 4, 6, 11, 10, alnumSpace, false, true},
    {"CodeA", &addressWindow, toAddress, {"M-a"}, 21, 3, 10, 9, digit},
    {"FrameA", &addressWindow, toAddress, {"M-a", "Tab"}, 21, 8, 4, 3, digit},
    {"BatteryCycleA", &addressWindow, toAddress, {"M-a", "Tab", "Tab"}, 21, 11, 2, 1, digit},
    {"CodeB", &addressWindow, toAddress, {"M-c", "Space", "Tab"}, 40, 3, 10, 9, digit},
    {"FrameB", &addressWindow, toAddress, {"M-c", "Space", "Tab", "Tab"}, 40, 8, 4, 3, digit},
    {"BatteryCycleB",
     &addressWindow,
     toAddress,
     {"M-c", "Space", "Tab", "Tab", "Tab"},
     40,
     11,
     2,
     1,
     digit},
    {"Timeout", &terminalWindow, {"M-o", "t"}, {"Tab"}, 4, 9, 3, 2, digit, false, true},
};

void PrintTo(const TInputField& f, std::ostream* os) {
    *os << f.name;
}

class OptionBadInputTmuxTest : public TOptionsTmuxFixture {
protected:
    // A burst of control and editing keys (no Enter, Tab or Esc, which leave the control).
    void controlKeys() {
        keys({"C-a",     "C-b",    "C-c",   "C-d",    "C-e",   "C-f",      "C-g",     "C-h",
              "C-j",     "C-k",    "C-l",   "C-n",    "C-o",   "C-p",      "C-q",     "C-r",
              "C-s",     "C-t",    "C-u",   "C-v",    "C-w",   "C-x",      "C-y",     "C-z",
              "C-\\",    "C-]",    "C-^",   "C-_",    "Home",  "End",      "DC",      "IC",
              "BSpace",  "Left",   "Right", "Up",     "Down",  "C-Left",   "C-Right", "S-Left",
              "S-Right", "S-Home", "S-End", "C-Home", "C-End", "M-BSpace", "NUL"});
    }
};

class OptionPasteTmuxTest : public OptionBadInputTmuxTest,
                            public testing::WithParamInterface<TInputField> {};

} // namespace

TEST_P(OptionPasteTmuxTest, ALongPasteFillsTheLineOnlyWithWhatItsFilterTakes) {
    const TInputField& f = GetParam();
    start();
    newCodeplug();
    keys(f.toWindow);
    ASSERT_TRUE(onTop(*f.window));
    keys(f.focus);
    const std::string text = garbage();
    if (f.pasted) {
        session->paste(text);
    } else {
        typeText(text);
    }
    // The selected text is replaced by the first characters the filter lets through, in
    // capitals, up to the line's length; nothing else.
    std::string expected;
    for (char c : text) {
        if (expected.size() < f.maxLength && static_cast<unsigned char>(c) < 0x80 && f.accepts(c)) {
            expected += f.masked ? '*' : static_cast<char>(std::toupper(c));
        }
    }
    expected.resize(static_cast<size_t>(f.cells), ' ');
    EXPECT_TRUE(shows(*f.window, {{f.x, f.y, expected}}));
    EXPECT_TRUE(onTop(*f.window));
    quit();
}

INSTANTIATE_TEST_SUITE_P(Lines, OptionPasteTmuxTest, testing::ValuesIn(inputFields),
                         [](const testing::TestParamInfo<TInputField>& info) {
                             return info.param.name;
                         });

TEST_F(OptionBadInputTmuxTest, TheFrequencyTakesOnlyDigitsWrappingRoundItsPicture) {
    start();
    newCodeplug();
    keys(toAddress);
    ASSERT_TRUE(onTop(addressWindow));
    key("Tab");
    ASSERT_TRUE(hint("Enter the frequency of the pager receiver (Numeric - 999.99999)"));
    const std::string text = garbage();
    typeText(text);
    // Each digit overwrites the next digit position, the point skipped, back to the start
    // after the last.
    std::string shown = "929.93750";
    const int positions[8] = {0, 1, 2, 4, 5, 6, 7, 8};
    int n = 0;
    for (char c : text) {
        if (digit(c)) {
            shown[static_cast<size_t>(positions[n++ % 8])] = c;
        }
    }
    EXPECT_TRUE(shows(addressWindow, {{4, 9, shown + " "}}));
    controlKeys();
    typeText("93");
    EXPECT_TRUE(waitScreen([&](const TScreenText& s) {
        const std::string f = s.text(addressWindow.x() + 4, addressWindow.y() + 9, 10);
        return f != shown + " " && f[3] == '.' && f[9] == ' ' &&
               std::all_of(f.begin(), f.begin() + 9, [](char c) { return digit(c) || c == '.'; });
    })) << screen().dump();
    quit();
}

TEST_F(OptionBadInputTmuxTest, ControlAndEditingKeysInEveryControlLeaveEveryWindowWhole) {
    start();
    newCodeplug();
    const std::vector<std::pair<const TWindowPlace*, int>> windows = {
        {&timeDateWindow, 8}, {&standardWindow, 6}, {&alertWindow, 9}, {&addressWindow, 14}};
    for (const auto& [window, stops] : windows) {
        ASSERT_TRUE(onTop(*window));
        for (int i = 0; i < stops; ++i) {
            controlKeys();
            key("Tab");
        }
        ASSERT_TRUE(onTop(*window)) << "after the keys";
        EXPECT_TRUE(see(" F1 Help \u2502 "));
        key("Escape");
    }
    keys({"M-o", "t"});
    ASSERT_TRUE(onTop(terminalWindow));
    for (int i = 0; i < 5; ++i) {
        controlKeys();
        key("Tab");
    }
    ASSERT_TRUE(onTop(terminalWindow));
    key("Escape");
    ASSERT_TRUE(gone("Terminal Options"));
    quit();
}

TEST_F(OptionBadInputTmuxTest, KeysThatComeWhileTheWindowsAreBuiltReachThemInOrder) {
    start();
    // New Codeplug and the keys after it in one go: they wait until the windows stand, and
    // go to the window on top in the order typed.
    keys({"M-f", "n", "Space", "Tab", "Tab"});
    ASSERT_TRUE(shows(timeDateWindow, {{4, 3, "[ ] Enabled"}}));
    EXPECT_TRUE(hint("Accept the settings in this box, but do not exit"));
    EXPECT_TRUE(blank(timeDateWindow, 3, 5, 22, 7));

    // New again, while the windows are open, with a burst behind it.
    std::vector<std::string> burst = {"M-f", "n"};
    for (int i = 0; i < 60; ++i) {
        burst.insert(burst.end(), {"Down", "1", "Up", "Space", "BSpace", "Right"});
    }
    keys(burst);
    ASSERT_TRUE(onTop(timeDateWindow));
    key("Escape");
    ASSERT_TRUE(onTop(standardWindow));
    quit();
}

TEST_F(OptionBadInputTmuxTest, RapidBurstsOfRandomKeysAndClicksDoNotBreakTheProgram) {
    static const std::vector<std::string> safeKeys = {
        "Tab", "BTab", "Space", "Up",    "Down", "Left", "Right", "Home", "End", "BSpace",
        "DC",  "IC",   "PPage", "NPage", "C-y",  "C-a",  "C-d",   "C-f",  "C-g", "C-v",
        "0",   "1",    "2",     "5",     "7",    "9",    "-",     "a",    "b",   "c",
        "d",   "e",    "f",     "h",     "i",    "m",    "o",     "p",    "s",   "t",
        "x",   "z",    ".",     "*",     "~",    "\\",   "'",     "#",    "%",   "!"};
    std::mt19937 random(20240611);
    start();
    newCodeplug();
    for (int round = 0; round < 30; ++round) {
        std::vector<std::string> burst;
        for (int i = 0; i < 40; ++i) {
            burst.push_back(safeKeys[random() % safeKeys.size()]);
        }
        keys(burst);
        for (int i = 0; i < 3; ++i) {
            click(static_cast<int>(random() % 80), 2 + static_cast<int>(random() % 22));
        }
        if (round % 10 == 9) {
            // Options, All: the windows closed by now open again. No Esc here: one that runs
            // into the next burst would be Alt with its first key.
            keys({"M-o", "a"});
        }
    }
    // Whatever is open now closes with Esc: windows and message boxes alike.
    for (int i = 0; i < 8; ++i) {
        key("Escape");
    }
    ASSERT_TRUE(waitScreen([](const TScreenText& s) {
        return s.row(24).find("F10 Exit") != std::string::npos;
    })) << screen().dump();
    // And the program still works.
    newCodeplug();
    quit();
}

TEST_F(OptionBadInputTmuxTest, AFrameOf200IsReportedAndStoredAs127) {
    start();
    newCodeplug();
    keys(toAddress);
    ASSERT_TRUE(onTop(addressWindow));
    keys({"Tab", "Tab", "Tab", "Tab"});
    ASSERT_TRUE(hint("Enter the pager default frame for Code A (Numeric, 0-127)"));
    typeText("200");
    ASSERT_TRUE(shows(addressWindow, {A::frameA("200")}));
    key("Enter");
    // " Frame for Address 1 is out of range!  The valid range is 0 to 127. " in its box.
    ASSERT_TRUE(see("*** Invalid Frame 1 ***"));
    EXPECT_TRUE(see(" Frame for Address 1 is out of range! "));
    EXPECT_TRUE(see(" The valid range is 0 to 127. "));
    key("Enter");
    ASSERT_TRUE(gone("Invalid Frame 1"));
    ASSERT_TRUE(gone("\u2550 ZYRA(tm) Address Options \u2550"));
    keys({"M-o", "a"});
    ASSERT_TRUE(onTop(addressWindow));
    EXPECT_TRUE(shows(addressWindow, {A::frameA("127"), A::address1("1274U0000001")}));
    key("Escape");
    ASSERT_TRUE(gone("\u2550 ZYRA(tm) Address Options \u2550"));

    key("F7");
    ASSERT_TRUE(see("Save Codeplug"));
    typeText("FRAME");
    key("Enter");
    ASSERT_TRUE(waitScreen([&](const TScreenText&) { return run.exists("FRAME.CPG"); }));
    TImage image{};
    std::string error;
    ASSERT_TRUE(TSRecordImage::read(run.read("FRAME.CPG"), image, error)) << error;
    EXPECT_EQ(image[17], 127);
    quit();
}
