/*
 * Checks the text of the pager data sheet and the bytes it becomes on a printer. A TSheetCodeplug
 * supplies the groups and fields, edits go in through setWord and setText, and body builds the
 * text in memory while printed sends that text through a port onto a temporary file. Whole sheets
 * are compared with golden files, single rows through lineOf. The two forms differ in their line
 * ends: the body has CR LF, and the port adds another CR.
 */
#include "programmer/archive/sheet/TDataSheet.h"

#include "tests/programmer/archive/sheet/TSheetCodeplug.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const std::filesystem::path goldenDir = VP_SHEET_GOLDEN_DIR;

// The buffer has the full textSize, so nothing is cut off here. The returned length leaves out the
// terminating zero, which is checked separately.
std::string body(TSheetCodeplug& codeplug) {
    TDataSheet sheet;
    std::vector<char> text(TSheetPrinter::textSize, '\0');
    const std::size_t n = sheet.buildSheet(text, codeplug.groups, codeplug.fields);
    EXPECT_EQ(text[n], '\0');
    return std::string(text.data(), n);
}

// What the printer receives: the sheet printed through a port on a temporary file.
std::string printed(TSheetCodeplug& codeplug) {
    // mkstemp writes the chosen name over the X characters, so this has to be a writable array and
    // not a pointer to a literal.
    char name[] = "/tmp/vp-sheet-XXXXXX";
    const int fd = mkstemp(name);
    EXPECT_GE(fd, 0);
    TDataSheet sheet;
    const std::string text = body(codeplug);
    EXPECT_EQ(sheet.openDescriptor(fd), 0);
    EXPECT_EQ(sheet.printReport(text), 0);
    EXPECT_EQ(sheet.close(), 0);
    ::close(fd);
    std::ifstream in(name, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(name);
    return bytes;
}

void expectGolden(const std::string& bytes, const std::string& name) {
    const auto path = goldenDir / (name + ".prn");
    // With VORPAGER_UPDATE_GOLDEN starting with 1 the file is rewritten first, and the comparison
    // below then compares the bytes with themselves. A changed golden sheet has to be read by a
    // person.
    if (const char* update = std::getenv("VORPAGER_UPDATE_GOLDEN"); update && *update == '1') {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    std::ifstream in(path, std::ios::binary);
    // ASSERT returns from this function only, so a caller goes on with its remaining checks.
    ASSERT_TRUE(in) << path << " is missing (VORPAGER_UPDATE_GOLDEN=1 writes it)";
    const std::string golden((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes, golden) << name;
}

// The lines of a body, without their CR LF.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find("\r\n", at);
        // For a last line without CR LF, end is npos and the length comes out huge; substr cuts it
        // to what is left. A text that ends in CR LF gives no extra empty line: "a\r\nb\r\n" gives
        // "a" and "b".
        out.push_back(text.substr(at, end - at));
        at = end == std::string::npos ? text.size() : end + 2;
    }
    return out;
}

// The line of the sheet that begins with the label part.
std::string lineOf(const std::string& text, const std::string& label, int nth = 0) {
    for (const std::string& line : lines(text)) {
        // The seven blanks and the colon make this a match of the whole label. nth counts down on
        // matching lines alone, because && stops before it on the others; with nth 1 the second
        // match is returned.
        if (line.rfind("       " + label + " :  ", 0) == 0 && nth-- == 0) {
            return line;
        }
    }
    // The text returned for a missing row cannot equal an expected one, and it names the label in
    // the failure message.
    return "(no line for " + label + ")";
}

TEST(DataSheetTest, DefaultCodeplugMatchesItsGoldenSheet) {
    TSheetCodeplug codeplug;
    expectGolden(printed(codeplug), "default");
}

TEST(DataSheetTest, AllEightStandardOptionsBreakOnceAfterBeepOnBadData) {
    TSheetCodeplug codeplug;
    codeplug.setWord(3005, 0x00FF);
    const std::string text = body(codeplug);
    // The label part is 19 characters: 7 blanks, "Standard" and " :  ". The value breaks after 60,
    // right behind the third slash, which gives the 79 checked below.
    const std::string first =
        "       Standard :  Memory Cleanup / Out of Range Indicator / Beep on "
        "Bad Data /";
    // The continuation is 18 blanks plus the blank that followed the slash, so its first item
    // starts under the first item of the line above.
    const std::string second = std::string(18, ' ') +
                               " Invert Data / Custom Display / Download Password / OTA "
                               "Programming / PRC Character Set / ";
    EXPECT_NE(text.find(first + "\r\n" + second + "\r\n"), std::string::npos) << text;
    EXPECT_EQ(first.size(), 79u);
    expectGolden(printed(codeplug), "standard-all");
}

TEST(DataSheetTest, EveryItemWithinTheLimitMovesTheLastItemOn) {
    TSheetCodeplug codeplug;
    codeplug.setWord(3005, 0x0007); // 61 characters: the line would be 80 long
    const std::string text = body(codeplug);
    // All three slashes lie within the limit, so the break goes behind the last but one. That is
    // the slash at index 40 of the value, and the third item moves on with its own separator.
    EXPECT_NE(text.find("       Standard :  Memory Cleanup / Out of Range Indicator /\r\n" +
                        std::string(18, ' ') + " Beep on Bad Data / \r\n"),
              std::string::npos)
        << text;
}

TEST(DataSheetTest, ACheckBoxOptionWithNothingMarkedEndsAfterTheSeparator) {
    TSheetCodeplug codeplug;
    codeplug.setWord(3030, 0); // Characteristics
    codeplug.setWord(3005, 0); // Standard
    const std::string text = body(codeplug);
    // The row stays on the sheet with its label, and the two blanks after the colon are kept.
    EXPECT_EQ(lineOf(text, "Characteristics"), "       Characteristics :  ");
    EXPECT_EQ(lineOf(text, "Standard"), "       Standard :  ");
    expectGolden(printed(codeplug), "nothing-marked");
}

TEST(DataSheetTest, SecondAddressOnAndOff) {
    TSheetCodeplug codeplug;
    codeplug.setWord(3064, 0);
    std::string text = body(codeplug);
    EXPECT_EQ(lineOf(text, "Second Address"), "       Second Address :  ");
    expectGolden(printed(codeplug), "default"); // the default codeplug has it off

    codeplug.setWord(3064, 1);
    codeplug.setText(3058, "1234567");
    text = body(codeplug);
    EXPECT_EQ(lineOf(text, "Second Address"), "       Second Address :  Enabled / ");
    EXPECT_EQ(lineOf(text, "Code B"), "       Code B :  1234567");
    expectGolden(printed(codeplug), "second-address-on");
}

TEST(DataSheetTest, FrameAndBatteryCycleOfAddress1ComeBeforeThoseOfAddress2) {
    TSheetCodeplug codeplug;
    codeplug.setWord(3064, 1);
    codeplug.setText(3054, "12");
    codeplug.setText(3059, "99");
    codeplug.setText(3057, "3");
    codeplug.setText(3062, "6");
    const std::string text = body(codeplug);
    // Both addresses have rows with the same labels, so they are told apart by their order alone:
    // number 0 belongs to Code A and number 1 to Code B.
    EXPECT_EQ(lineOf(text, "Frame", 0), "       Frame :  12");
    EXPECT_EQ(lineOf(text, "Frame", 1), "       Frame :  99");
    EXPECT_EQ(lineOf(text, "Battery Cycle", 0), "       Battery Cycle :  3");
    EXPECT_EQ(lineOf(text, "Battery Cycle", 1), "       Battery Cycle :  6");
    EXPECT_LT(text.find("Code A"), text.find("Frame :  12"));
    EXPECT_LT(text.find("Frame :  12"), text.find("Code B"));
    EXPECT_LT(text.find("Code B"), text.find("Frame :  99"));
}

TEST(DataSheetTest, HeadingsTitleAndLineEndsAreAsPrinted) {
    TSheetCodeplug codeplug;
    const std::string text = body(codeplug);
    // rfind from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(text.rfind("       \r\n\r\n   ZYRA(tm) ADDRESS OPTIONS :  \r\n", 0), 0u);
    for (const char* heading :
         {"ALERT OPTIONS", "STANDARD OPTIONS", "TIME/DATE OPTIONS", "ZYRA(tm) TERMINAL OPTIONS"}) {
        EXPECT_NE(text.find("\r\n       \r\n\r\n   " + std::string(heading) + " :  \r\n"),
                  std::string::npos)
            << heading;
    }
    // 27 option rows and 5 headings; the Pager Password is not on the sheet.
    EXPECT_EQ(lines(text).size(), 27u + 5u * 3u);
    EXPECT_EQ(text.find("Password :"), std::string::npos);
    EXPECT_EQ(text.find('~'), std::string::npos);

    const std::string bytes = printed(codeplug);
    EXPECT_EQ(TDataSheet::title.size(), 48u);
    EXPECT_EQ(bytes.rfind(
                  "\r\r\n                 PAGER PERSONALITY DATA SHEET\r\n\r\r\n       \r\r\n", 0),
              0u);
    EXPECT_EQ(bytes.back(), '\f');
    // An empty line of the body reaches the printer as CR CR LF, so two plain CR LF in a row would
    // mean that a line feed was passed on untranslated.
    EXPECT_EQ(bytes.find("\r\n\r\n"), std::string::npos) << "every CR LF of the body gets a CR";
}

TEST(DataSheetTest, ValuesAreTheControlsDisplayTexts) {
    TSheetCodeplug codeplug;
    codeplug.setWord(3045, 2);     // Phase C
    codeplug.setWord(3023, 1);     // Time Format 24 Hour
    codeplug.setText(3043, "AB1"); // Inventory
    codeplug.setText(3044, "929612500");
    const std::string text = body(codeplug);
    EXPECT_EQ(lineOf(text, "Phase"), "       Phase :  C");
    EXPECT_EQ(lineOf(text, "Time Format"), "       Time Format :  24 Hour");
    // Compares 22 characters: the label part is 20 long, so just the first two of the value, "AB",
    // are checked.
    EXPECT_EQ(lineOf(text, "Inventory").substr(0, 22), "       Inventory :  AB");
    EXPECT_EQ(lineOf(text, "Frequency"), "       Frequency :  929612500");
}

TEST(DataSheetTest, NeverWritesPastASmallBuffer) {
    TSheetCodeplug codeplug;
    codeplug.setWord(3005, 0x00FF);
    const std::string whole = body(codeplug);
    // The last size holds the text but not its terminating zero, so even that buffer is one byte
    // too small.
    for (std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{100}, whole.size()}) {
        // Eight marked bytes follow the part handed to buildSheet; a write past the end would
        // change them.
        std::vector<char> text(size + 8, '\x55');
        TDataSheet sheet;
        const std::size_t n =
            sheet.buildSheet(std::span<char>(text.data(), size), codeplug.groups, codeplug.fields);
        // The zero counts towards the size. A buffer of size 0 has no room even for that, so n
        // must be 0.
        EXPECT_LE(n + (size > 0 ? 1 : 0), size);
        // A shortened sheet must be an exact beginning of the whole one.
        EXPECT_EQ(std::string(text.data(), n), whole.substr(0, n));
        for (std::size_t i = size; i < text.size(); ++i) {
            ASSERT_EQ(text[i], '\x55') << "byte " << i << " of a " << size << "-byte buffer";
        }
    }
}

} // namespace
