/*
 * Checks the key and label helpers against known pairs: control keys turned into editing keys, Alt
 * codes and their characters, and the ~ markers in labels.
 */
#include "platform/views/ViewHelpers.h"
#include "platform/terminal/KeyCodes.h"

#include <gtest/gtest.h>

// Keys without a mapping come back unchanged, plain letters included. The bare control code 0x0013
// gives Left just as CtrlS does.
TEST(ViewHelpers, CtrlToArrowMapsTheWordStarKeys) {
    struct Case {
        ushort in;
        ushort out;
    } cases[] = {
        {kb::CtrlS, kb::Left},  {kb::CtrlD, kb::Right}, {kb::CtrlE, kb::Up},
        {kb::CtrlX, kb::Down},  {kb::CtrlA, kb::Home},  {kb::CtrlF, kb::End},
        {kb::CtrlG, kb::Del},   {kb::CtrlV, kb::Ins},   {kb::CtrlR, kb::PgUp},
        {kb::CtrlC, kb::PgDn},  {kb::CtrlH, kb::Back},  {kb::Back, kb::Back},
        {kb::Enter, kb::Enter}, {kb::Tab, kb::Tab},     {'s', 's'},
        {kb::AltS, kb::AltS},   {kb::F1, kb::F1},       {0x0013, kb::Left},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ctrlToArrow(c.in), c.out) << std::hex << c.in;
    }
}

TEST(ViewHelpers, AltCodesAndLettersGoBothWays) {
    struct Case {
        char c;
        ushort code;
    } cases[] = {{'F', kb::AltF}, {'q', kb::AltQ},     {'M', kb::AltM},    {'1', kb::Alt1},
                 {'0', kb::Alt0}, {'-', kb::AltMinus}, {'=', kb::AltEqual}};
    for (const Case& c : cases) {
        EXPECT_EQ(getAltCode(c.c), c.code) << c.c;
        // Either case finds the code, but the way back gives the capital: 'q' becomes AltQ, then
        // 'Q'. Digits and signs are unaffected by toupper.
        EXPECT_EQ(getAltChar(c.code), static_cast<char>(std::toupper(c.c))) << c.c;
    }
    // Zero means that there is no counterpart, in both directions.
    EXPECT_EQ(getAltCode(0), 0);
    EXPECT_EQ(getAltCode('!'), 0);
    EXPECT_EQ(getAltChar(kb::F1), 0);
    EXPECT_EQ(getAltChar('a'), 0);
    EXPECT_EQ(getAltChar(kb::AltSpace), '\xF0');
    EXPECT_EQ(getAltCode('\xF0'), kb::AltSpace);
}

TEST(ViewHelpers, HighlightMarkersAreNotCountedAndNameTheHotKey) {
    EXPECT_EQ(cstrlen("~F~ile"), 4u);
    EXPECT_EQ(cstrlen("E~x~it"), 4u);
    EXPECT_EQ(cstrlen("plain"), 5u);
    EXPECT_EQ(cstrlen(nullptr), 0u);
    EXPECT_EQ(hotKey("E~x~it"), 'X');
    // Only the first character after the first marker counts, made upper case; a marker with
    // nothing after it gives 0.
    EXPECT_EQ(hotKey("~F10~ Exit"), 'F');
    EXPECT_EQ(hotKey("plain"), 0);
    EXPECT_EQ(hotKey("trailing~"), 0);
}
