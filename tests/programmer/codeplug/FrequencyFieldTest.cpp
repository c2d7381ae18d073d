#include "tests/programmer/codeplug/CodeplugFixture.h"

class FrequencyField : public CodeplugFixture {};

TEST_F(FrequencyField, IsStoredAsPackedDigitsOfTenHertz) {
    setText(3044, "929937500");
    EXPECT_FALSE(field(3044).outOfRange());
    EXPECT_EQ(stored(102, 4), (std::vector<uint8_t>{0x92, 0x99, 0x37, 0x50}));
    load();
    EXPECT_EQ(text(3044), "929937500");
}

TEST_F(FrequencyField, OnlyTheBandsAreAccepted) {
    struct Case {
        const char* text;
        const char* shown;
        bool outOfRange;
    } cases[] = {
        {"000000000", "000000000", false},
        {"929000000", "929000000", false},
        {"932000000", "932000000", false},
        {"928999990", "000000000", true},
        {"932000010", "000000000", true},
        {"931234567", "931234560", false}, // the tenth of a 10 Hz step is not kept
        {"", "000000000", false},          // no digits: 0, which is a band
        {"-929000000", "000000000", true},
        {"99999999999999999999", "000000000", true},
        {"  929500000", "929500000", false}, // the number, not the characters, is stored
        {"9295", "000000000", true},
    };
    for (const auto& c : cases) {
        setText(3044, "930000000");
        setText(3044, c.text);
        EXPECT_EQ(text(3044), c.shown) << '"' << c.text << '"';
        EXPECT_EQ(field(3044).outOfRange(), c.outOfRange) << '"' << c.text << '"';
    }
}

TEST_F(FrequencyField, ForeignDigitsReadAsCharactersPastNine) {
    std::fill(image.data() + 102, image.data() + 106, 0xFF);
    load();
    EXPECT_EQ(text(3044), "????????0");
}

TEST_F(FrequencyField, AcceptingAFrequencySetsTheClockCodeAndKeepsTheTimerValue) {
    image[27] = 20; // clock code 20: column 0
    image[20] = 7;  // timer value 8 in column 0
    load();
    EXPECT_EQ(text(3070), "8");
    setText(3044, "929937500"); // clock code 24
    EXPECT_EQ(text(3069), "24");
    EXPECT_EQ(text(3070), "8");
    const auto bytes = stored(20, 8);
    EXPECT_EQ(bytes[0], 8); // 8 in column 4
    EXPECT_EQ(bytes[7], 24);
}

TEST_F(FrequencyField, TimerValueFollowsTheTableOfItsClockCode) {
    struct Case {
        uint8_t code;
        const char* value;
        uint8_t stored;
        const char* shown;
    } cases[] = {
        {20, "6", 5, "6"},    {20, "9", 7, "8"},    {74, "12", 10, "12"}, {22, "7", 6, "6"},
        {194, "10", 9, "10"}, {24, "11", 11, "11"}, {0, "12", 0, "6"},
    };
    for (const auto& c : cases) {
        image[27] = c.code;
        load();
        setText(3070, c.value);
        EXPECT_EQ(stored(20, 1)[0], c.stored) << int(c.code) << " " << c.value;
        EXPECT_EQ(text(3070), c.shown) << int(c.code) << " " << c.value;
    }
}

TEST_F(FrequencyField, TimerValuesTheTableCannotConvertLeaveTheByteAlone) {
    image[27] = 20;
    image[20] = 0xEE; // not in column 0
    load();
    EXPECT_EQ(text(3070), "13");
    setText(3070, "4"); // in range, but the table has no row for it
    EXPECT_FALSE(field(3070).outOfRange());
    setText(3070, "25");
    EXPECT_TRUE(field(3070).outOfRange());
    EXPECT_EQ(stored(20, 1)[0], 0xEE);

    image[27] = 99; // no column
    image[20] = 7;
    load();
    EXPECT_EQ(text(3070), "13");
    setText(3070, "8");
    EXPECT_EQ(stored(20, 1)[0], 7);
    // Accepting a frequency gives a known clock code; the unknown value stays unknown.
    setText(3044, "930000000");
    EXPECT_EQ(text(3069), "20");
    EXPECT_EQ(stored(20, 1)[0], 7);
}
