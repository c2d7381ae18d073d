// vorpager-cpg as a user runs it: the real program on fixture archives, its output, its exit
// codes and what it leaves on disk.
#include "programmer/codeplug/tables/TControlDef.h"
#include "tests/support/TTempDir.h"
#include "tests/tools/cpg/TCpgRun.h"
#include "tools/cpg/TCpgCodeplug.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The pristine archive. Tests only copy from it and edit the copy, so one test's changes never
// reach the next.
const fs::path defaultCodeplug = fs::path(VORPAGER_RUN_DIR) / "Vorpager.ini";
// Expected sheets, compared byte for byte with what the program prints.
const fs::path goldenDir = VP_SHEET_GOLDEN_DIR;

using TRun = TCpgRun;

// Reads in binary so that line ends and printer bytes are compared as they lie on disk. A file
// that cannot be opened reads as an empty string, so a missing output file shows up as a
// difference from the text expected.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The eight items in the order and with the separator show uses. The same string is typed into set
// and expected back from show, so changing the order here would break the second use even though
// set itself takes items in any order.
const std::string allEight = "Memory Cleanup / Out of Range Indicator / Beep on Bad Data / "
                             "Invert Data / Custom Display / Download Password / OTA "
                             "Programming / PRC Character Set";

// Gives a test its own folder with one default archive in it, and runs the program as a child
// process. The printer ports are handed to the child through environment variables of the test
// process, which is why they are cleared on both sides of a test.
class CpgTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir.empty()) << "no temporary folder";
        archive = dir / "pager.cpg";
        fs::copy_file(defaultCodeplug, archive);
        // A port set in the shell that started the tests would make LPT2 available and could send
        // a sheet to a real printer. The printer test relies on LPT2 being unset at its start.
        unsetenv("VORPAGER_LPT1");
        unsetenv("VORPAGER_LPT2");
    }
    // A variable set by a test outlives it in this process, and later children would inherit it.
    void TearDown() override {
        unsetenv("VORPAGER_LPT1");
        unsetenv("VORPAGER_LPT2");
    }

    // For runs that need another program in front: a shell for redirection, prlimit for a file
    // size limit, ldd for the libraries.
    static TRun run(std::vector<std::string> args, const std::string& program) {
        return runProgram(std::move(args), program);
    }
    static TRun cpg(std::vector<std::string> args) { return runCpg(std::move(args)); }
    static std::string shown(const std::string& out, uint16_t id) { return shownValue(out, id); }

    // Must stay above dir: members are initialised in the order they are declared, and dir takes
    // its path from this one.
    TTempDir temp_{"vp-cpg"};
    const fs::path dir = temp_.path();
    fs::path archive;
};

TEST_F(CpgTest, HelpAndUsageErrors) {
    const TRun help = cpg({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("Usage: vorpager-cpg"), std::string::npos);
    EXPECT_NE(help.out.find("Exit status"), std::string::npos);
    // Command lines that are wrong before any archive matters: no command, an unknown one, too few
    // or too many files, an edit without an equals sign, --print on a command other than sheet,
    // without a port, or with a port other than LPT1 and LPT2. The archive named in them is a good
    // one, so status 1 can only come from the usage.
    const std::vector<std::vector<std::string>> wrong = {
        {},
        {"frobnicate"},
        {"show"},
        {"show", "a", "b"},
        {"show", archive.string(), "--print", "LPT1"},
        {"set", archive.string()},
        {"set", archive.string(), "no equals sign"},
        {"diff", archive.string()},
        {"sheet", archive.string(), "--print"},
        {"sheet", archive.string(), "--print", "LPT3"},
    };
    for (const auto& args : wrong) {
        const TRun r = cpg(args);
        EXPECT_EQ(r.code, 1) << testing::PrintToString(args);
        EXPECT_NE(r.err.find("vorpager-cpg: "), std::string::npos);
        // A script reading standard output must not take an error text for a listing.
        EXPECT_TRUE(r.out.empty());
    }
}

// Every option of the five windows on its own line; that each value is what its window shows
// is held against the windows' screens by cpg_window_tests.
TEST_F(CpgTest, ShowPrintsEveryOptionOnItsLine) {
    const TRun r = cpg({"show", archive.string()});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(r.err.empty());
    // Needs no archive loaded: only its table of controls is walked, to learn which ids show has
    // to print.
    TCpgCodeplug codeplug;
    int count = 0;
    for (const uint16_t g : TCpgCodeplug::groups) {
        for (const TControlDef* d = codeplug.groupTable.group(g); d != nullptr; d = d->next()) {
            // The address views are left out of the count. As the number of lines must equal the
            // count below, show may not print a line for them either.
            if (d->kind() != TControlDef::ckAddressView &&
                d->kind() != TControlDef::ckSecondAddressView) {
                ++count;
                // For an id without a line, shown gives a text that begins with these eight
                // characters, so the comparison fails with the id in its message.
                EXPECT_NE(shown(r.out, d->id()).substr(0, 8), "(no line") << d->id();
            }
        }
    }
    // The fixed number catches a control lost from the table, which the comparison of table and
    // output alone would miss, since both would shrink together.
    EXPECT_EQ(count, 28);
    // Also fails if a value breaks over two lines or a line is printed twice.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), count);
    // The columns are id, group, label and value, parted by tabs. Other tests cut the value out of
    // a line by these tabs.
    for (const char* line : {"3005\tStandard Options\tStandard\tBeep on Bad Data\n",
                             "3044\tZYRA(tm) Address Options\tFrequency\t929.93750\n",
                             "3045\tZYRA(tm) Address Options\tPhase\tA\n",
                             "3063\tZYRA(tm) Terminal Options\tTimeout for Reacquisition\t30\n"}) {
        EXPECT_NE(r.out.find(line), std::string::npos) << line;
    }
}

TEST_F(CpgTest, ShowJsonHasTheSameOptions) {
    const TRun text = cpg({"show", archive.string()});
    const TRun json = cpg({"show", archive.string(), "--json"});
    ASSERT_EQ(json.code, 0);
    EXPECT_EQ(json.out.front(), '[');
    EXPECT_EQ(json.out.substr(json.out.size() - 2), "]\n");
    EXPECT_NE(json.out.find("{\"id\": 3005, \"group\": \"Standard Options\", \"label\": "
                            "\"Standard\", \"value\": \"Beep on Bad Data\"}"),
              std::string::npos);
    EXPECT_NE(json.out.find("\"label\": \"Frequency\", \"value\": \"929.93750\"}"),
              std::string::npos);
    // One object per option, so opening braces in the JSON are held against lines in the text.
    // This works as long as no label or value contains a brace itself.
    EXPECT_EQ(std::count(json.out.begin(), json.out.end(), '{'),
              std::count(text.out.begin(), text.out.end(), '\n'));
}

TEST_F(CpgTest, AValueWithControlBytesStaysOnItsLineAndInItsString) {
    // Two known letters make the field's place in the image findable below, without an offset
    // written into the test.
    ASSERT_EQ(cpg({"set", archive.string(), "Inventory=AB"}).code, 0);
    // Inventory's bytes in the image (a foreign archive may hold anything there).
    TCpgCodeplug codeplug;
    ASSERT_EQ(codeplug.load(archive), 0);
    const std::string text = codeplug.fields.find(3043)->text();
    // The length is given because the image may hold zero bytes, at which a string made from the
    // pointer alone would end. Only the two typed letters are searched for, not the blanks that
    // fill the field.
    const auto at = std::string(reinterpret_cast<const char*>(codeplug.image.data()), 256)
                        .find(text.substr(0, 2));
    ASSERT_NE(at, std::string::npos);
    // The B and the blank after it are overwritten, so the field then begins with A, a tab and a
    // quote: bytes that set would not take from the command line.
    codeplug.image[static_cast<uint16_t>(at + 1)] = '\t';
    codeplug.image[static_cast<uint16_t>(at + 2)] = '"';
    // The fields were read before the image was changed. They are read again so that both agree
    // when the archive is saved.
    codeplug.fields.loadAll(codeplug.image);
    ASSERT_EQ(codeplug.save(archive), 0);
    const TRun r = cpg({"show", archive.string()});
    // A raw tab would add a column and a raw line end a line. The count stays that of the default
    // codeplug.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 28);
    // Five bytes: one for A, three for the glyph in UTF-8, one for the quote.
    EXPECT_EQ(shown(r.out, 3043).substr(0, 5), "A\xE2\x97\x8B\"") << "tab as its glyph";
    const TRun json = cpg({"show", archive.string(), "--json"});
    // In JSON the quote has a backslash before it, as it would otherwise end the string. The tab
    // is the same glyph as in the text.
    EXPECT_NE(json.out.find("\"value\": \"A\xE2\x97\x8B\\\""), std::string::npos);
}

TEST_F(CpgTest, SheetIsTheGoldenSheet) {
    const TRun r = cpg({"sheet", archive.string()});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, readFile(goldenDir / "default.prn"));
    // Standard output that cannot take it: a printer error of its own.
    const TRun full = run({"-c", std::string("exec '") + VORPAGER_CPG + "' sheet '" +
                                     archive.string() + "' >/dev/full"},
                          "/bin/sh");
    EXPECT_EQ(full.code, 4);
    EXPECT_NE(full.err.find("standard output could not be written"), std::string::npos) << full.err;
}

// Every listing that cannot be written fails as the sheet does, never with the status of
// success (diff ended with 0 before, show with 4 and nothing said).
TEST_F(CpgTest, ListingsThatStandardOutputCannotTakeFail) {
    const fs::path other = dir / "other.cpg";
    // Gives diff something to write. Two equal archives give an empty listing, and then no write
    // could fail.
    ASSERT_EQ(cpg({"set", archive.string(), "--allow-corrections", "Inventory=2"}).code, 0);
    fs::copy_file(defaultCodeplug, other);
    for (const std::string& command :
         {std::string("show '") + archive.string() + "'",
          std::string("show '") + archive.string() + "' --json",
          "diff '" + archive.string() + "' '" + other.string() + "'", std::string("--help")}) {
        SCOPED_TRACE(command);
        const TRun full =
            run({"-c", std::string("exec '") + VORPAGER_CPG + "' " + command + " >/dev/full"},
                "/bin/sh");
        EXPECT_EQ(full.code, 4);
        EXPECT_NE(full.err.find("standard output could not be written"), std::string::npos)
            << full.err;
    }
}

TEST_F(CpgTest, SetThenShowAndSheet) {
    // One run mixes the ways to name an option and to write a value: label or field id, small
    // letters for capitals, a short frequency, and an empty value to unmark a check box.
    const TRun set = cpg({"set", archive.string(), "Standard=" + allEight, "phase=c", "3043=ab1",
                          "Frequency=929.6125", "Time=", "Pager Password=secret"});
    ASSERT_EQ(set.code, 0) << set.err;
    EXPECT_TRUE(set.err.empty());
    const TRun show = cpg({"show", archive.string()});
    EXPECT_EQ(shown(show.out, 3005), allEight);
    EXPECT_EQ(shown(show.out, 3045), "C");
    // Typed as ab1: the letters are raised to capitals and the text is filled with blanks to the
    // field's ten characters.
    EXPECT_EQ(shown(show.out, 3043), "AB1       ");
    EXPECT_EQ(shown(show.out, 3044), "929.61250");
    EXPECT_EQ(shown(show.out, 3018), "");
    EXPECT_EQ(shown(show.out, 3019), "") << "Time off clears Time Options, as in its window";
    // Ten stars for the six letters typed, so the mask does not tell the password's length either.
    EXPECT_EQ(shown(show.out, 3015), "**********") << "never shown in the clear";
    EXPECT_EQ(show.out.find("SECRET"), std::string::npos);

    // Starts again from the default, because the golden sheet has only Standard changed and the
    // edits above would show on it.
    fs::copy_file(defaultCodeplug, archive, fs::copy_options::overwrite_existing);
    ASSERT_EQ(cpg({"set", archive.string(), "Standard=" + allEight}).code, 0);
    EXPECT_EQ(cpg({"sheet", archive.string()}).out, readFile(goldenDir / "standard-all.prn"));
}

// An edit that gives a control the value it holds is no edit: no default or rule line runs
// for it (a hidden control may be named with its value too).
TEST_F(CpgTest, AnEditThatLeavesAValueAsItIsChangesNothing) {
    // Sets Frame 1 away from its default, so that a Code A edit that was wrongly carried out would
    // show by resetting it.
    ASSERT_EQ(cpg({"set", archive.string(), "3054=9"}).code, 0);
    const std::string before = readFile(archive);
    // Display Entry is hidden here, as Custom Display is not marked, and a new value for it would
    // be refused. Its present value is accepted.
    const TRun r = cpg({"set", archive.string(), "Code A=0000001", "Display Entry=------------",
                        "Phase=A", "Standard=Beep on Bad Data", "Frequency=929.93750"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(readFile(archive), before) << "Frame 1 keeps its 9: Code A was not typed";
    EXPECT_EQ(shown(cpg({"show", archive.string()}).out, 3054), "9");
}

// The spellings set takes besides show's own: check box items in any order with empty items
// between the slashes, and the frequency with or without its point, or with fewer positions
// (the rest keep the blank of their picture position).
TEST_F(CpgTest, SetTakesOtherSpellingsOfAValue) {
    // The frequency 931.01250 has eight digits. It is given here with nine, eight and seven digits
    // without the point, and with four decimals. Ten digits, or six decimals after a point, are
    // refused in the test of refused edits.
    const struct {
        std::string edit;
        uint16_t id;
        std::string shown;
    } cases[] = {
        {"Standard=/ OTA Programming // invert data /", 3005, "Invert Data / OTA Programming"},
        {"Frequency=931012500", 3044, "931.01250"},
        {"Frequency=931.0125", 3044, "931.01250"},
        {"Frequency=93101250", 3044, "931.01250"},
        {"Frequency=9310125", 3044, "931.01250"},
    };
    for (const auto& c : cases) {
        // A fresh copy for each case: four of them expect the same frequency, and on a shared
        // archive an edit that did nothing would pass on the value left by the case before.
        fs::copy_file(defaultCodeplug, archive, fs::copy_options::overwrite_existing);
        const TRun set = cpg({"set", archive.string(), c.edit});
        ASSERT_EQ(set.code, 0) << c.edit << ": " << set.err;
        EXPECT_EQ(shown(cpg({"show", archive.string()}).out, c.id), c.shown) << c.edit;
    }
}

// Every value show prints goes back in through set: a codeplug rebuilt from its show output
// on a default codeplug differs from it nowhere.
TEST_F(CpgTest, ShowOutputSetBackGivesTheSameCodeplug) {
    // Moves options of several kinds off their defaults, so that an equal result cannot come from
    // the default copy. Second Address stands before Code B, which cannot be changed while the
    // second address is not enabled.
    ASSERT_EQ(cpg({"set", archive.string(), "Standard=Invert Data/OTA Programming",
                   "Second Address=Enabled", "Code B=1234567", "Type=Group", "Time Format=24 hour",
                   "Characteristics=", "Silent Mode=Chirp", "Powerup Search Time=4 minutes",
                   "Timeout for Reacquisition=45", "3062=7", "Frequency=931.0125"})
                  .code,
              0);
    const TRun show = cpg({"show", archive.string()});
    std::vector<std::string> edits = {"set", (dir / "copy.cpg").string()};
    fs::copy_file(defaultCodeplug, dir / "copy.cpg");
    std::istringstream lines(show.out);
    for (std::string line; std::getline(lines, line);) {
        const std::string id = line.substr(0, line.find('\t'));
        // The serial number would be refused as read-only, and the password's stars would be typed
        // in as a new password.
        if (id != "3065" && id != "3015") { // read-only; masked
            // The id ends at the first tab and the value begins after the last. This holds because
            // show never prints a tab inside a value.
            std::string value = line.substr(line.rfind('\t') + 1);
            // "AB1" with seven blanks becomes "AB1". For an empty or all-blank value the search
            // finds nothing and returns npos, and npos + 1 is 0, so the whole value is erased and
            // the edit clears the option.
            value.erase(value.find_last_not_of(' ') + 1); // fill blanks are not typed
            edits.push_back(id + "=" + value);
        }
    }
    const TRun set = cpg(edits);
    ASSERT_EQ(set.code, 0) << set.err;
    const TRun diff = cpg({"diff", archive.string(), (dir / "copy.cpg").string()});
    EXPECT_EQ(diff.code, 0);
    EXPECT_EQ(diff.out, "") << diff.out;
}

TEST_F(CpgTest, ACorrectedValueIsReportedAndNotSavedUnlessAllowed) {
    const std::string before = readFile(archive);
    // Inventory is a good edit beside a corrected one. The file must stay as it was, so one
    // correction holds back the whole run, not just its own option.
    const TRun r = cpg({"set", archive.string(), "Code A=2050000", "Inventory=X"});
    EXPECT_EQ(r.code, 3);
    EXPECT_NE(r.err.find("*** Illegal Address 1 *** Address 1 is an illegal ZYRA(tm) address!  "
                         "The nearest default will be used, verify phase and frame."),
              std::string::npos)
        << r.err;
    EXPECT_EQ(readFile(archive), before);

    // Allowing corrections does not soften other errors: the label Frame fits both addresses, so
    // the run still ends with status 1.
    const TRun allowed =
        cpg({"set", archive.string(), "Code A=2050000", "Frame=", "--allow-corrections"});
    EXPECT_EQ(allowed.code, 1) << "Frame is ambiguous";
    // Two corrections in one run. Code A comes first because correcting it also concerns the
    // frame; the frame typed after it, 200, is then corrected by itself to 127.
    const TRun saved =
        cpg({"set", archive.string(), "Code A=2050000", "3054=200", "--allow-corrections"});
    EXPECT_EQ(saved.code, 0);
    EXPECT_NE(saved.err.find("*** Invalid Frame 1 ***"), std::string::npos) << saved.err;
    const TRun show = cpg({"show", archive.string()});
    EXPECT_EQ(shown(show.out, 3053), "2009087");
    EXPECT_EQ(shown(show.out, 3054), "127");
}

TEST_F(CpgTest, EditsTheControlsRefuseChangeNothing) {
    const std::string before = readFile(archive);
    // An edit and a piece of the reason given for it. The last two depend on the default codeplug,
    // where neither the second address nor Custom Display is marked. Display Entry appears twice:
    // with a tab it fails on the character, with good digits on being hidden.
    const std::vector<std::pair<std::string, std::string>> refused = {
        {"No Such Option=1", "no option is labelled"},
        {"9999=1", "no option has the field id 9999"},
        {"Frame=5", "3054 or 3059"},
        {"Inventory=a-b", "does not take the character '-'"},
        {"Inventory=ABCDEFGHIJK", "at most 10 characters"},
        {"Code A=12a", "does not take the character 'a'"},
        {"Standard=Memory Cleanup / Warp Drive", "\"Warp Drive\" is no item of Standard"},
        {"Phase=E", "is no item of Phase (A, B, C, D)"},
        {"Frequency=92x.12345", "does not fit Frequency"},
        {"Frequency=931,01250", "\"931,01250\" does not fit Frequency (the form 999.99999)"},
        {"Frequency=9310125000", "Frequency has the form 999.99999"},
        {"Frequency=931.012500", "Frequency has the form 999.99999"},
        {"Serial Number=123", "read-only"},
        {"Display Entry=1\t2", "does not take the character"},
        {"Code B=1234567",
         "Code B cannot be changed: its window hides it while Second Address \"Enabled\" is "
         "not marked"},
        {"Display Entry=12", "while Standard \"Custom Display\" is not marked"},
    };
    for (const auto& [edit, why] : refused) {
        // A good edit goes before the bad one, so the unchanged file at the end shows that edits
        // are saved together or not at all.
        const TRun r = cpg({"set", archive.string(), "Inventory=OK", edit});
        EXPECT_EQ(r.code, 1) << edit;
        EXPECT_NE(r.err.find(why), std::string::npos) << edit << ": " << r.err;
    }
    EXPECT_EQ(readFile(archive), before);
}

// Every archive error: its message's text and exit status 2.
TEST_F(CpgTest, BadArchivesGiveTheirMessageAndStatus2) {
    const std::string good = readFile(archive);
    // The header line keeps its line end, so the pieces can be joined again with a damaged line
    // between them or another header in front.
    const std::string firstLine = good.substr(0, good.find('\n') + 1);
    const std::string rest = good.substr(firstLine.size());
    struct Bad {
        const char* name;
        std::string contents;
        const char* message;
    };
    // One defect per file. The checksum case changes a single digit past the record's type and
    // length, to 1 if it was 0 and otherwise to 0, so the line keeps its length and only the sum
    // is off. The short line is the first record cut after 20 characters. The other header has a
    // right checksum (03 + 00 + 00 gives FC), so only its contents are wrong. The truncated file
    // lacks its closing S9 record.
    const std::vector<Bad> cases = {
        {"not-srecords.cpg", firstLine + "hello\n" + rest, "Invalid record type found!"},
        {"checksum.cpg",
         firstLine + rest.substr(0, 10) + (rest[10] == '0' ? "1" : "0") + rest.substr(11),
         "Error checking on record failed!"},
        {"short-line.cpg", firstLine + rest.substr(0, 20) + "\n" + rest.substr(rest.find('\n') + 1),
         "Invalid record length, unexpected End-of-Line encountered!"},
        {"other-header.cpg", "S0030000FC\n" + rest, "Invalid header record in file!"},
        {"truncated.cpg", good.substr(0, good.rfind("S9")), "Unexpected End-of-File encountered!"},
    };
    for (const Bad& b : cases) {
        std::ofstream(dir / b.name, std::ios::binary) << b.contents;
        // The bad file is second for diff, after a good one: nothing may be printed before both
        // have been read.
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"show", (dir / b.name).string()},
              std::vector<std::string>{"sheet", (dir / b.name).string()},
              std::vector<std::string>{"set", (dir / b.name).string(), "Phase=B"},
              std::vector<std::string>{"diff", archive.string(), (dir / b.name).string()}}) {
            const TRun r = cpg(args);
            EXPECT_EQ(r.code, 2) << b.name << " " << args[0];
            EXPECT_NE(r.err.find(std::string("*** File I/O Error *** ") + b.message),
                      std::string::npos)
                << b.name << ": " << r.err;
            EXPECT_TRUE(r.out.empty()) << b.name;
        }
        EXPECT_EQ(readFile(dir / b.name), b.contents) << "set leaves a bad file alone";
    }
    const TRun missing = cpg({"show", (dir / "missing.cpg").string()});
    EXPECT_EQ(missing.code, 2);
    EXPECT_NE(missing.err.find("File could not be opened!"), std::string::npos);

    // Replaces the whole mode, which leaves nobody the right to write. The file can still be read
    // back for the comparison below.
    fs::permissions(archive, fs::perms::owner_read | fs::perms::group_read);
    const TRun readOnly = cpg({"set", archive.string(), "Phase=B"});
    EXPECT_EQ(readOnly.code, 2);
    EXPECT_NE(readOnly.err.find("File is archived as read-only!  This file cannot be written to!"),
              std::string::npos)
        << readOnly.err;
    EXPECT_EQ(readFile(archive), good);
}

// A save that runs out of room half-way (a file size limit) leaves the archive as it was and
// no temporary file beside it.
TEST_F(CpgTest, SetNeverLeavesAHalfWrittenFile) {
    const std::string before = readFile(archive);
    // Writing past a file size limit raises SIGXFSZ, which by default ends the process. Status 2
    // shows that the program lived to report the failure itself and to clear up.
    const TRun r =
        run({"--fsize=300", VORPAGER_CPG, "set", archive.string(), "Phase=D"}, "/usr/bin/prlimit");
    EXPECT_EQ(r.code, 2) << r.err;
    EXPECT_NE(r.err.find("File could not be opened!"), std::string::npos) << r.err;
    EXPECT_EQ(readFile(archive), before);
    // The archive's own folder is listed, as a temporary file left there would lie beside the
    // user's archives.
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(dir)) {
        left.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(left, std::vector<std::string>{"pager.cpg"});
    // The same edit without the limit goes through, so it was the limit that made the first run
    // fail.
    ASSERT_EQ(cpg({"set", archive.string(), "Phase=D"}).code, 0);
    EXPECT_EQ(shown(cpg({"show", archive.string()}).out, 3045), "D");
}

TEST_F(CpgTest, DiffListsTheOptionsThatDiffer) {
    const fs::path other = dir / "other.cpg";
    fs::copy_file(archive, other);
    // Equal archives give no output at all, which the test of show's output set back also relies
    // on.
    EXPECT_EQ(cpg({"diff", archive.string(), other.string()}).out, "");
    ASSERT_EQ(cpg({"set", other.string(), "Phase=B", "Escalert=Enabled"}).code, 0);
    const TRun r = cpg({"diff", archive.string(), other.string()});
    EXPECT_EQ(r.code, 0);
    // The last two columns are the values of the first and the second archive. Escalert is off in
    // the first, hence two tabs in a row. The lines follow the order of the options, not that of
    // the edits, where Phase came first.
    EXPECT_EQ(r.out, "3028\tAlert Options\tEscalert\t\tEnabled\n"
                     "3045\tZYRA(tm) Address Options\tPhase\tA\tB\n");
}

TEST_F(CpgTest, SheetPrintGoesToTheConfiguredPrinter) {
    // Does not exist yet: a port may be set to a plain file, and printing creates it.
    const fs::path printed = dir / "lpt1.prn";
    setenv("VORPAGER_LPT1", printed.c_str(), 1);
    const TRun r = cpg({"sheet", archive.string(), "--print", "LPT1"});
    EXPECT_EQ(r.code, 0) << r.err;
    // The sheet goes to the printer alone and is not copied to standard output.
    EXPECT_TRUE(r.out.empty());
    EXPECT_EQ(readFile(printed), readFile(goldenDir / "default.prn"));

    // LPT2 is a valid name without a device behind it, so this is a printer error with status 4,
    // unlike LPT3, which is a usage error with status 1.
    const TRun none = cpg({"sheet", archive.string(), "--print", "LPT2"});
    EXPECT_EQ(none.code, 4);
    EXPECT_NE(none.err.find("LPT2: *** Printer Error *** Specified printer port is not available "
                            "on this machine!"),
              std::string::npos)
        << none.err;
    // Here the port opens and the writing fails, which has another message than a port that is not
    // there.
    setenv("VORPAGER_LPT2", "/dev/full", 1);
    const TRun full = cpg({"sheet", archive.string(), "--print", "LPT2"});
    EXPECT_EQ(full.code, 4);
    EXPECT_NE(full.err.find("An error has occurred at the printer!"), std::string::npos);
}

TEST_F(CpgTest, NeedsNoTerminal) {
    // The child inherits an environment without a terminal type, as under a scheduled job.
    unsetenv("TERM");
    EXPECT_EQ(cpg({"show", archive.string()}).code, 0);
    // Lists the shared libraries the program is linked with, including those brought in by other
    // libraries. The search below therefore also finds ncurses and its wide-character form.
    const TRun ldd = run({VORPAGER_CPG}, "/usr/bin/ldd");
    ASSERT_EQ(ldd.code, 0) << ldd.err;
    EXPECT_EQ(ldd.out.find("curses"), std::string::npos) << ldd.out;
}

} // namespace
