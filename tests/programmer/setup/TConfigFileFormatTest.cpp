/*
 * Checks how a settings record becomes the bytes of the configuration file and is read back. The
 * file is five text lines (port, printer, sound, mask, password hash) followed by three palettes
 * of 108 bytes. The helpers build such a file by hand from one custom record, so that both
 * directions are compared with bytes the formatter did not make. Damaged files, cuts at each
 * length and random bytes then pin the rule for bad input: a bad text line costs its own field,
 * while a palette that cannot be read also costs those after it.
 */
#include "programmer/setup/config/TConfigFileFormat.h"

#include <cctype>
#include <functional>
#include <gtest/gtest.h>
#include <random>

namespace {

// A SHA-512 hash of "ABC": quick to recompute, so that the tests that read thousands of
// files with a password line stay fast.
const std::string storedHash = "$6$saltsaltsaltsalt$VNoQUy0ZiNE7ch7gmlftplZ1hLWe4venn9UFmGrskQz1YB"
                               "vsuCALz1NuN8aFEkNj7ONqFMsso7uSYKJJkUrBd.";

// Every field away from its default, and palettes full of line feeds and zero bytes, which
// must be read by count and not by line.
TConfigRecord customRecord() {
    TConfigRecord record;
    record.port = 2;
    record.printer = 1;
    record.sound = 0;
    record.mask = "*.S19";
    record.passwordHash = storedHash;
    for (int kind = 0; kind < TPaletteSet::kindCount; ++kind) {
        auto& palette = record.palettes.palette(kind);
        for (std::size_t i = 0; i < palette.size(); ++i) {
            // The cast wraps values past 255, which is where a zero byte comes from: for kind 1,
            // index 73 gives 73 * 7 + 1 = 512, stored as 0. Index 0 is a line feed in each kind,
            // right behind the count byte.
            palette[i] = static_cast<std::uint8_t>((i % 3 == 0) ? '\n' : i * 7 + kind);
        }
    }
    return record;
}

// Globals of one source file are initialised from top to bottom, so this must stay below
// storedHash, which it copies, and above badFiles, which is built from it.
const TConfigRecord custom = customRecord();
const TConfigRecord defaults;

// Ends each text with a line feed, the last one too, since a line without its line feed counts as
// cut off.
std::string lines(std::initializer_list<std::string> text) {
    std::string out;
    for (const std::string& line : text) {
        out += line + '\n';
    }
    return out;
}

// One palette as the file stores it: a count byte, the entries as raw bytes and a closing line
// feed, 1 + 106 + 1 = 108 bytes. The offsets used further down rest on that size.
std::string paletteLine(const TPaletteSet::Entries& palette, int count = 106) {
    std::string out(1, static_cast<char>(count));
    out.append(palette.begin(), palette.end());
    return out + '\n';
}

std::string customPalettes() {
    std::string out;
    for (int kind = 0; kind < TPaletteSet::kindCount; ++kind) {
        out += paletteLine(custom.palettes.palette(kind));
    }
    return out;
}

// The five text lines of the custom record with one of them replaced.
std::string textLines(int replaced = 0, const std::string& with = "") {
    // `replaced` counts the lines from 1, and 0 keeps them as they are. These texts must agree
    // with customRecord().
    std::string text[] = {"2", "1", "0", "*.S19", storedHash};
    if (replaced > 0) {
        text[replaced - 1] = with;
    }
    return lines({text[0], text[1], text[2], text[3], text[4]});
}

std::string customFile() {
    return textLines() + customPalettes();
}

// How many of the custom palettes a case keeps, counted from the color one.
TConfigRecord expected(const std::function<void(TConfigRecord&)>& edit, int palettesKept = 3) {
    TConfigRecord record = custom;
    edit(record);
    // Kinds from `palettesKept` on go back to their defaults: with 1 the color palette stays
    // custom, and black and white and monochrome are reset.
    for (int kind = palettesKept; kind < TPaletteSet::kindCount; ++kind) {
        record.palettes.reset(kind);
    }
    return record;
}

// Compares field by field with checks that do not stop the test, so one failure shows each field
// that differs.
void expectRecord(const TConfigRecord& actual, const TConfigRecord& wanted) {
    EXPECT_EQ(actual.port, wanted.port);
    EXPECT_EQ(actual.printer, wanted.printer);
    EXPECT_EQ(actual.sound, wanted.sound);
    EXPECT_EQ(actual.mask, wanted.mask);
    EXPECT_EQ(actual.passwordHash, wanted.passwordHash);
    for (int kind = 0; kind < TPaletteSet::kindCount; ++kind) {
        EXPECT_EQ(actual.palettes.palette(kind), wanted.palettes.palette(kind))
            << "palette " << kind;
    }
}

// Whatever a file holds, what is read is something the programmer can use.
void expectUsable(const TConfigRecord& record) {
    EXPECT_TRUE(TConfigRecord::isValidPort(record.port));
    EXPECT_TRUE(TConfigRecord::isValidPrinter(record.printer));
    EXPECT_TRUE(TConfigRecord::isValidSound(record.sound));
    EXPECT_TRUE(TConfigRecord::isValidMask(record.mask));
    // An empty hash means no password. Anything else that survives reading must at least begin
    // like a crypt hash.
    EXPECT_TRUE(record.passwordHash.empty() || record.passwordHash.substr(0, 1) == "$");
}

} // namespace

TEST(TConfigFileFormatTest, FreshFileHoldsTheDefaults) {
    // The fifth line is there but empty: no password still takes up its line, so the palettes keep
    // their place.
    std::string wanted = "0\n0\n1\n*.CPG\n\n";
    for (int kind = 0; kind < TPaletteSet::kindCount; ++kind) {
        wanted += paletteLine(TPaletteSet::defaultPalette(kind));
    }
    EXPECT_EQ(TConfigFileFormat::format(defaults), wanted);
    // The text is 2 + 2 + 2 + 6 + 1 = 13 bytes, and each palette adds 108.
    EXPECT_EQ(wanted.size(), 13u + 3 * 108);
}

TEST(TConfigFileFormatTest, EveryFieldAndPaletteByteReadsBack) {
    const std::string bytes = TConfigFileFormat::format(custom);
    // Compared with the file built by hand first: a mistake made alike in writing and reading
    // would cancel out in the round trip below.
    EXPECT_EQ(bytes, customFile());
    expectRecord(TConfigFileFormat::parse(bytes), custom);
    expectRecord(TConfigFileFormat::parse(TConfigFileFormat::format(defaults)), defaults);
}

// One row of the damaged files: a label, which also becomes the test's name, the file's bytes, and
// the record that reading them must give.
struct BadFile {
    const char* what;
    std::string bytes;
    TConfigRecord wanted;
};

// Names the case rather than dumping its bytes into the test list.
void PrintTo(const BadFile& file, std::ostream* out) {
    *out << file.what;
}

class TConfigFileFormatBadInput : public testing::TestWithParam<BadFile> {};

TEST_P(TConfigFileFormatBadInput, FallsBackToTheDefaultsForWhatItCannotRead) {
    expectRecord(TConfigFileFormat::parse(GetParam().bytes), GetParam().wanted);
}

namespace {

// Edits for expected(): each puts one field of the custom record back to the default that the
// reader falls back to. The values must match those of a default TConfigRecord.
auto portDefault = [](TConfigRecord& r) { r.port = 0; };
auto printerDefault = [](TConfigRecord& r) { r.printer = 0; };
auto soundDefault = [](TConfigRecord& r) { r.sound = 1; };
auto maskDefault = [](TConfigRecord& r) { r.mask = "*.CPG"; };
auto noPassword = [](TConfigRecord& r) { r.passwordHash.clear(); };
auto nothing = [](TConfigRecord&) {};
auto allDefault = [](TConfigRecord& r) { r = TConfigRecord{}; };

// `offset` counts from the first byte after the text lines: 0 is the color palette's count, 107
// its closing line feed, and 108 the count of the black and white palette.
std::string withPaletteByte(std::size_t offset, char byte) {
    std::string bytes = customFile();
    bytes[textLines().size() + offset] = byte;
    return bytes;
}

// In these rows a bad value in a text line leaves the other lines and the palettes alone, because
// the line feed still shows where the next one starts. Palettes have no such mark, so a wrong
// count or closing byte loses what follows. The last palette is the exception: its closing line
// feed may be missing, since its entries are complete without it.
const BadFile badFiles[] = {
    {"empty file", "", expected(allDefault, 0)},
    {"port line only", "3\n",
     expected(
         [](TConfigRecord& r) {
             // The port line arrived with its line feed, so 3 is taken although the rest of the
             // file is missing.
             r = TConfigRecord{};
             r.port = 3;
         },
         0)},
    {"cut inside the first line", "3", expected(allDefault, 0)},
    {"cut inside the hash line", textLines().substr(0, textLines().size() - 9),
     expected([](TConfigRecord& r) { r.passwordHash.clear(); }, 0)},
    {"text lines only", textLines(), expected(nothing, 0)},
    {"non-numeric port", textLines(1, "COM1") + customPalettes(), expected(portDefault)},
    {"number and letters", textLines(1, "1x") + customPalettes(), expected(portDefault)},
    {"negative port", textLines(1, "-1") + customPalettes(), expected(portDefault)},
    {"port past COM4", textLines(1, "4") + customPalettes(), expected(portDefault)},
    {"port overflowing", textLines(1, "99999999999999999999999") + customPalettes(),
     expected(portDefault)},
    {"empty port line", textLines(1, "") + customPalettes(), expected(portDefault)},
    {"printer past LPT2", textLines(2, "2") + customPalettes(), expected(printerDefault)},
    {"sound neither 0 nor 1", textLines(3, "7") + customPalettes(), expected(soundDefault)},
    {"numbers padded with blanks", textLines(1, " 2\t") + customPalettes(), expected(nothing)},
    {"empty mask", textLines(4, "") + customPalettes(), expected(maskDefault)},
    {"blank mask", textLines(4, "   ") + customPalettes(), expected(maskDefault)},
    {"mask of two words", textLines(4, "*.CPG *.S19") + customPalettes(), expected(maskDefault)},
    {"mask of 84 characters", textLines(4, std::string(80, 'A') + ".CPG") + customPalettes(),
     expected(maskDefault)},
    {"mask of 83 characters", textLines(4, std::string(79, 'A') + ".CPG") + customPalettes(),
     expected([](TConfigRecord& r) { r.mask = std::string(79, 'A') + ".CPG"; })},
    {"mask with a control byte", textLines(4, "*.\x01PG") + customPalettes(),
     expected(maskDefault)},
    {"overlong password line", textLines(5, "$6$" + std::string(5000, 'A')) + customPalettes(),
     expected(noPassword)},
    {"a scrambled password of the old kind", textLines(5, "K1M") + customPalettes(),
     expected(noPassword)},
    {"hash with a byte changed",
     textLines(5, storedHash.substr(0, 30) + "#" + storedHash.substr(31)) + customPalettes(),
     expected(noPassword)},
    {"line ends of another system",
     "2\r\n1\r\n0\r\n*.S19\r\n" + storedHash + "\r\n" + customPalettes(), expected(nothing)},
    {"color count 105", withPaletteByte(0, 105), expected(nothing, 0)},
    {"color count 255", withPaletteByte(0, '\xFF'), expected(nothing, 0)},
    {"black and white count 0", withPaletteByte(108, 0), expected(nothing, 1)},
    {"monochrome cut short", customFile().substr(0, customFile().size() - 2), expected(nothing, 2)},
    {"no final line feed", customFile().substr(0, customFile().size() - 1), expected(nothing)},
    {"out of step after the color table", withPaletteByte(107, 'X'), expected(nothing, 1)},
    {"bytes after the last table", customFile() + "trailing\n\x6A", expected(nothing)},
    {"a missing text line", lines({"2", "1", "0", storedHash}) + customPalettes(),
     expected(
         [](TConfigRecord& r) {
             // With the mask line gone the rest moves up by one. The 106-character hash lands on
             // the mask line, where 83 is the limit. The fifth line is then the color count 106 up
             // to the line feed at index 0, no hash. The palettes would start at index 1, whose
             // value 7 is not a count of 106.
             r.mask = "*.CPG";
             r.passwordHash.clear();
         },
         0)},
};

} // namespace

// GoogleTest wants test names of letters, digits and underscores, and no two alike, so the label
// is stripped to its letters and digits: "port past COM4" runs as "portpastCOM4". Two labels that
// differ just in blanks or signs would clash.
INSTANTIATE_TEST_SUITE_P(Table, TConfigFileFormatBadInput, testing::ValuesIn(badFiles),
                         [](const testing::TestParamInfo<BadFile>& info) {
                             std::string name;
                             for (const char* c = info.param.what; *c != '\0'; ++c) {
                                 // isalnum is undefined for negative values, which a plain char
                                 // can hold, hence the cast.
                                 if (std::isalnum(static_cast<unsigned char>(*c))) {
                                     name += *c;
                                 }
                             }
                             return name;
                         });

// Cut at every length, the file keeps exactly the lines and tables that arrived whole.
TEST(TConfigFileFormatTest, TruncationKeepsEverythingBeforeTheCut) {
    const std::string bytes = customFile();
    std::vector<std::size_t> lineEnds; // offset just past each of the five text lines
    // Stops at the fifth line feed, because those after it belong to the palettes. For the custom
    // file the ends are 2, 4, 6, 12 and 119.
    for (std::size_t i = 0; lineEnds.size() < 5; ++i) {
        if (bytes[i] == '\n') {
            lineEnds.push_back(i + 1);
        }
    }
    // Both ends are included: 0 is an empty file, and the full length is the file uncut.
    for (std::size_t length = 0; length <= bytes.size(); ++length) {
        SCOPED_TRACE(testing::Message() << "cut after " << length << " bytes");
        const TConfigRecord read =
            TConfigFileFormat::parse(std::string_view(bytes).substr(0, length));
        // `line` counts from 1. A line has arrived once its line feed is inside the cut: the port
        // needs 2 bytes, and with 1 byte the reader must give the default.
        const auto whole = [&](int line) { return length >= lineEnds[line - 1]; };
        EXPECT_EQ(read.port, whole(1) ? custom.port : defaults.port);
        EXPECT_EQ(read.printer, whole(2) ? custom.printer : defaults.printer);
        EXPECT_EQ(read.sound, whole(3) ? custom.sound : defaults.sound);
        EXPECT_EQ(read.mask, whole(4) ? custom.mask : defaults.mask);
        EXPECT_EQ(read.passwordHash, whole(5) ? custom.passwordHash : defaults.passwordHash);
        for (int kind = 0; kind < TPaletteSet::kindCount; ++kind) {
            // The - 1 leaves out the closing line feed, which a palette at the end of the file can
            // do without: the color palette counts as arrived from 119 + 108 - 1 = 226 bytes on.
            const bool arrived = length >= lineEnds[4] + (kind + 1) * 108 - 1;
            EXPECT_EQ(read.palettes.palette(kind),
                      (arrived ? custom : defaults).palettes.palette(kind))
                << "palette " << kind;
        }
    }
}

// Random bytes, and damaged copies of a good file, never crash the reader and never give a
// value the programmer cannot use. Run under the sanitizers this also shows that no read
// goes past the bytes it was given.
TEST(TConfigFileFormatTest, RandomFilesGiveUsableSettings) {
    // A fixed seed, so that a failing round comes up again on the next run with the same library.
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> byte(0, 255);
    const auto randomBytes = [&](std::size_t maxLength) {
        std::string bytes(std::uniform_int_distribution<std::size_t>(0, maxLength)(random), '\0');
        for (char& c : bytes) {
            // Mostly digits and line feeds, so that many files get past the first lines.
            const int pick = byte(random);
            // Of the 256 picks 40 give a line feed and 80 a digit, each digit equally often: 40
            // gives '0' and 119 gives '9'. The other 136 draw a fresh byte, which may be anything.
            c = pick < 40    ? '\n'
                : pick < 120 ? static_cast<char>('0' + pick % 10)
                             : static_cast<char>(byte(random));
        }
        return bytes;
    };

    for (int round = 0; round < 4000; ++round) {
        const std::string bytes = randomBytes(700);
        const TConfigRecord read = TConfigFileFormat::parse(bytes);
        expectUsable(read);
        // expectUsable() reports without stopping, so this ends the loop at the first bad round
        // and names it.
        ASSERT_FALSE(HasFailure()) << "round " << round;
    }

    // Most damaged copies start from a file without a password, since checking a hash means
    // computing it again.
    TConfigRecord passwordless = custom;
    passwordless.passwordHash.clear();
    const std::string good = TConfigFileFormat::format(passwordless);
    const std::string goodWithHash = TConfigFileFormat::format(custom);
    for (int round = 0; round < 4000; ++round) {
        // A few hundred rounds keep the password line, which the reader must recompute.
        std::string bytes = round % 16 == 0 ? goodWithHash : good;
        const int damage = std::uniform_int_distribution<int>(1, 4)(random);
        // Stops once the file is empty: size() - 1 would wrap around to a huge upper bound for the
        // position.
        for (int i = 0; i < damage && !bytes.empty(); ++i) {
            const std::size_t at =
                std::uniform_int_distribution<std::size_t>(0, bytes.size() - 1)(random);
            // Overwrites a byte, drops one, inserts one or cuts the file at `at`. Dropping and
            // inserting shift what follows, which puts the palettes out of step. A cut at 0
            // empties the file.
            switch (byte(random) % 4) {
            case 0:
                bytes[at] = static_cast<char>(byte(random));
                break;
            case 1:
                bytes.erase(at, 1);
                break;
            case 2:
                bytes.insert(at, 1, static_cast<char>(byte(random)));
                break;
            default:
                bytes.resize(at);
                break;
            }
        }
        const TConfigRecord read = TConfigFileFormat::parse(bytes);
        expectUsable(read);
        ASSERT_FALSE(HasFailure()) << "round " << round;
    }
}
