#include "tests/programmer/codeplug/CodeplugFixture.h"

#include "programmer/codeplug/model/TPasswordScramble.h"

#include <cstring>

class TextField : public CodeplugFixture {};

TEST_F(TextField, PlainTextsArePaddedWithTheirFillCharacter) {
    struct Case {
        uint16_t id;
        const char* text;
        const char* shown;
    } cases[] = {
        {3043, "AB1", "AB1       "},
        {3043, "", "          "},
        {3043, "ABCDEFGHIJKL", "ABCDEFGHIJ"}, // cut to the field
        {3065, "123", "1230000000"},
    };
    for (const auto& c : cases) {
        setText(c.id, c.text);
        EXPECT_EQ(text(c.id), c.shown);
        const std::size_t byte = c.id == 3043 ? 82 : 92;
        EXPECT_EQ(0, std::memcmp(stored(byte, 10).data(), c.shown, 10)) << c.id;
    }
}

TEST_F(TextField, PagerPasswordIsPaddedAndScrambledByPosition) {
    setText(3015, "ABC");
    const auto bytes = stored(60, 10);
    const auto& a = TPasswordScramble::alphabet;
    const std::string clear = "ABC       ";
    for (std::size_t i = 0; i < 10; ++i) {
        const std::size_t p = a.find(clear[i]);
        EXPECT_EQ(bytes[i], static_cast<uint8_t>(a[(p + i + 1) % 37])) << i;
    }
    load();
    EXPECT_EQ(text(3015), clear);
}

TEST_F(TextField, PagerPasswordOfABlankImageReadsWithoutFailing) {
    std::fill(image.data() + 60, image.data() + 70, 0xFF);
    load();
    EXPECT_EQ(text(3015), std::string(10, '\xFF'));
    setText(3015, text(3015)); // and goes back unchanged
    EXPECT_EQ(stored(60, 10), std::vector<uint8_t>(10, 0xFF));
}

TEST_F(TextField, DisplayEntryIsStoredAsDisplayCodes) {
    setText(3014, "12-34");
    EXPECT_EQ(stored(70, 12), (std::vector<uint8_t>{1, 2, 13, 3, 4, 12, 12, 12, 12, 12, 12, 12}));
    load();
    EXPECT_EQ(text(3014), "12-34       ");
    setText(3014, "------------");
    EXPECT_EQ(stored(70, 12), std::vector<uint8_t>(12, 13));
    // Codes other than digits, 12 and 13 show as '0' + code.
    image[70] = 10;
    image[71] = 0xD0; // '0' + 0xD0 wraps to a NUL byte, which ends the text
    load();
    EXPECT_EQ(text(3014), ":");
}

TEST_F(TextField, GetWritesNoMoreThanItsRoom) {
    setText(3043, "ABCDEFGHIJ");
    char record[8];
    std::memset(record, '#', sizeof record);
    field(3043).get(record, 5);
    EXPECT_STREQ(record, "ABCD");
    EXPECT_EQ(record[5], '#');
    field(3043).get(record, 0);
    EXPECT_EQ(record[0], 'A');
}

TEST_F(TextField, SetReadsNoFurtherThanItsRoom) {
    // An unterminated text of exactly the room: the heap block ends there, so a read past it
    // would be caught by the address sanitizer.
    auto text = std::make_unique<char[]>(4);
    std::memcpy(text.get(), "WXYZ", 4);
    field(3043).set(text.get(), 4);
    EXPECT_EQ(this->text(3043), "WXYZ      ");
    field(3014).set(text.get(), 2);
    EXPECT_EQ(this->text(3014), "WX          ");
}
