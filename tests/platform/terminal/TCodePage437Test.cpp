/*
 * Checks the conversion of code page 437 bytes to Unicode, back again and to plain ASCII, over
 * whole byte ranges. The expected glyphs come from outside the table under test: a listing written
 * by hand for the control range and a library converter for the upper half. The way back is
 * checked only against the forward table, so it relies on the other tests to show that table
 * right. The tests can run in any order; the one that changes the process locale restores it.
 */
#include "platform/terminal/TCodePage437.h"

#include "tests/platform/terminal/Cp437Listing.h"
#include "tests/platform/terminal/TUnicodeText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cwchar>
#include <string>

namespace {

TEST(TCodePage437, ControlRangeShowsTheVideoGlyphs) {
    const std::u32string listed = unicodetext::fromUtf8(cp437listing::controlGlyphs);
    // The listing starts at byte 0x01, so byte b is at b - 1 and 0x1F is at index 30. A listing of
    // another length stops the test before the loop can read past its end.
    ASSERT_EQ(listed.size(), 31u);
    for (int b = 1; b < 0x20; ++b) {
        EXPECT_EQ(TCodePage437::toUnicode(static_cast<uint8_t>(b)), listed[b - 1])
            << "byte " << std::hex << b;
    }
    EXPECT_EQ(TCodePage437::toUnicode(0x7F), unicodetext::fromUtf8(cp437listing::deleteGlyph)[0]);
}

TEST(TCodePage437, HintSymbolsAreArrowsAndEnter) {
    // The keyboard-move hint draws 18 19 1B 1A and the Enter key as 11 C4 D9.
    const std::string hint = "\x18\x19\x1B\x1A \x11\xC4\xD9";
    std::u32string shown;
    for (unsigned char b : hint) {
        shown.push_back(TCodePage437::toUnicode(b));
    }
    EXPECT_EQ(unicodetext::toUtf8(shown), "↑↓←→ ◄─┘");
}

TEST(TCodePage437, UpperHalfMatchesTheLibraryConverter) {
    std::string bytes;
    for (int b = 0x80; b < 0x100; ++b) {
        bytes.push_back(static_cast<char>(b));
    }
    const std::u32string expected = unicodetext::fromCp437(bytes);
    // One character for each byte, with 0xFF at index 127; a shorter conversion result must not be
    // indexed.
    ASSERT_EQ(expected.size(), 128u);
    for (int b = 0x80; b < 0x100; ++b) {
        EXPECT_EQ(TCodePage437::toUnicode(static_cast<uint8_t>(b)), expected[b - 0x80])
            << "byte " << std::hex << b;
    }
}

// 0x7F is left out of the loop because it has a glyph of its own and not its ASCII value.
TEST(TCodePage437, AsciiIsItselfAndByteZeroIsBlank) {
    EXPECT_EQ(TCodePage437::toUnicode(0), U' ');
    for (int b = 0x20; b < 0x7F; ++b) {
        EXPECT_EQ(TCodePage437::toUnicode(static_cast<uint8_t>(b)), static_cast<char32_t>(b));
    }
}

// Starts at 1 because bytes 0x00 and 0x20 both show a blank, and the way back can give only one of
// them, 0x20. The round trip also proves that the other glyphs are all different. A character
// outside the table gives -1.
TEST(TCodePage437, FromUnicodeInvertsTheTable) {
    for (int b = 1; b < 0x100; ++b) {
        EXPECT_EQ(TCodePage437::fromUnicode(TCodePage437::toUnicode(static_cast<uint8_t>(b))), b)
            << "byte " << std::hex << b;
    }
    EXPECT_EQ(TCodePage437::fromUnicode(U' '), 0x20);
    EXPECT_EQ(TCodePage437::fromUnicode(U'€'), -1);
    EXPECT_EQ(TCodePage437::fromUnicode(0x1F600), -1);
    EXPECT_EQ(TCodePage437::fromUnicode(0x0A), -1); // a control character has no glyph here
}

TEST(TCodePage437, EveryGlyphTakesOneCell) {
    // The screen is a grid of one-cell glyphs; a double-width or zero-width one would shift
    // the rest of its row.
    const char* old = std::setlocale(LC_CTYPE, nullptr);
    // Copied because a later setlocale call may overwrite the string it returned.
    const std::string saved = old ? old : "C";
    if (!std::setlocale(LC_CTYPE, "C.UTF-8")) {
        GTEST_SKIP() << "no C.UTF-8 locale";
    }
    // wcwidth depends on LC_CTYPE and can give -1 for these glyphs in the plain C locale. Byte 0
    // passes because it maps to a space, which is one cell wide, while a real NUL has width 0.
    for (int b = 0; b < 0x100; ++b) {
        EXPECT_EQ(wcwidth(static_cast<wchar_t>(TCodePage437::toUnicode(static_cast<uint8_t>(b)))),
                  1)
            << "byte " << std::hex << b;
    }
    std::setlocale(LC_CTYPE, saved.c_str());
}

TEST(TCodePage437, AsciiFormsArePrintableAndKeepBoxShapes) {
    for (int b = 0; b < 0x100; ++b) {
        const char c = TCodePage437::toAscii(static_cast<uint8_t>(b));
        EXPECT_TRUE(c >= 0x20 && c < 0x7F) << "byte " << std::hex << b;
    }
    for (int b = 0x20; b < 0x7F; ++b) {
        EXPECT_EQ(TCodePage437::toAscii(static_cast<uint8_t>(b)), static_cast<char>(b));
    }
    struct Case {
        uint8_t byte;
        char ascii;
    };
    // Double and single lines stay apart where ASCII allows it, 0xCD as '=' and 0xC4 as '-', while
    // corners of either kind become '+'. Different bytes may share a form, as 0x1B and 0x11 do, so
    // this conversion has no way back.
    const Case cases[] = {{0xC9, '+'}, {0xCD, '='}, {0xBA, '|'}, {0xC4, '-'}, {0xB3, '|'},
                          {0xDA, '+'}, {0xD9, '+'}, {0xDB, '#'}, {0x18, '^'}, {0x19, 'v'},
                          {0x1A, '>'}, {0x1B, '<'}, {0x11, '<'}, {0x00, ' '}, {0x82, 'e'}};
    for (const Case& c : cases) {
        EXPECT_EQ(TCodePage437::toAscii(c.byte), c.ascii) << "byte " << std::hex << int(c.byte);
    }
}

} // namespace
