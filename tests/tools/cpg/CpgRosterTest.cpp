// vorpager-cpg program --roster: one pager per row of a CSV file, the template giving the rest;
// the whole file checked before any pager is touched, a failed row offered again, and the
// rows not done left for --next.
#include "tests/tools/cpg/CpgPagerFixture.h"

#include <fstream>

namespace {

// Each test hands program() the CSV text as a string. The fixture writes it beside a template that
// SetUp makes afresh, so a value no column gives comes from that template. Tests then judge the
// run by its exit status, its two output streams, the simulated pager's codeplug and the registry.
class CpgRosterTest : public CpgPagerFixture {
protected:
    void SetUp() override {
        CpgPagerFixture::SetUp();
        archive(templateFile(), desktop); // Code A 0000001, no inventory, no Second Address
    }
    fs::path templateFile() const { return dir / "template.cpg"; }
    // Binary mode lets a byte order mark, CRLF or a lone LF reach the tool exactly as the test
    // spelled it. The stream is a temporary, so the file is flushed and closed by the end of that
    // statement, before the path is returned. A second call overwrites the same order.csv.
    fs::path roster(const std::string& text) const {
        std::ofstream(dir / "order.csv", std::ios::binary) << text;
        return dir / "order.csv";
    }
    // The command has to come first and the template last, so the test's options go between them:
    // {"--no-prompt"} becomes program --roster order.csv --no-prompt template.cpg.
    TRun program(const std::string& text, std::vector<std::string> options = {}) {
        options.insert(options.begin(), {"program", "--roster", roster(text).string()});
        options.push_back(templateFile().string());
        return cpg(options);
    }
    std::string orderName() const { return (dir / "order.csv").string(); }
};

} // namespace

// Header names without regard to case or blanks, a byte order mark, CRLF and quoted fields:
// three pagers, one a row, each holding its row's numbers; --next gets the header alone.
TEST_F(CpgRosterTest, AGoodRosterProgramsAPagerARow) {
    // Each programmed pager is followed by a new one with the next serial, which is how one
    // simulator serves three rows as 1000000000, 1000000001 and 1000000002.
    TSimulatedPager& pager = pagerOn(1, '1', {"--fresh-pagers", "--serial", "1000000000"});
    const fs::path rest = dir / "rest.csv";
    // The escape \xBF ends at the i of inventory because i is no hex digit. A header starting with
    // a letter from a to f, such as Code A, would be drawn into the escape, and the literal would
    // then have to be split there.
    const TRun r = program("\xEF\xBB\xBFinventory, code a ,secondaddress,\"CODE B\"\r\n"
                           "0000000300,0000100,Enabled,\"0000101\"\r\n"
                           "\"0000000301\",0000200,enabled,0000201\r\n"
                           "0000000302,0000300,Enabled,0000301\r\n",
                           {"--no-prompt", "--next", rest.string()});
    ASSERT_EQ(r.code, 0) << r.err;
    // Rows are counted with the header as row 1, so the first pager is row 2 and the third row 4.
    EXPECT_EQ(r.out, "COM1: row 2: serial 1000000000, inventory 0000000300, Code A 0000100, Code "
                     "B 0000101: programmed\n"
                     "COM1: row 3: serial 1000000001, inventory 0000000301, Code A 0000200, Code "
                     "B 0000201: programmed\n"
                     "COM1: row 4: serial 1000000002, inventory 0000000302, Code A 0000300, Code "
                     "B 0000301: programmed\n");
    EXPECT_TRUE(contains(r.err, "COM1: 3 of 3 rows programmed\n")) << r.err;
    // The simulator now holds the last pager's codeplug, hence row 4's Code B and not row 2's.
    EXPECT_EQ(fieldText(pager.stored(), fieldId::codeB), "0000301");
    // The header is written out again from its parsed fields: the byte order mark and the quotes
    // round CODE B are gone, while case and blanks stay as typed. The \r shows that the line still
    // ends in CRLF.
    EXPECT_EQ(fileLines(rest),
              std::vector<std::string>{"inventory, code a ,secondaddress,CODE B\r"});

    const auto held = holders();
    // Three pagers hold three numbers each: Code A, Code B and inventory. Addresses are listed
    // ahead of inventory numbers, so the first entry is row 2's Code A and the last row 4's
    // inventory. The registry writes an address with nine digits, 0000100 becoming 000000100.
    ASSERT_EQ(held.size(), 9u);
    EXPECT_EQ(held[0], "address 000000100 1000000000 programmed");
    EXPECT_EQ(held[8], "inventory 0000000302 1000000002 programmed");
    const auto rows = historyOf("1000000001");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].archive, templateFile().string() + " with " + orderName() + " row 3");
    EXPECT_FALSE(rows[0].runId.empty());
    // An empty key asks for the whole history. All three records must carry one run id, which ties
    // the pagers of a roster together.
    EXPECT_EQ(historyOf("").size(), 3u);
    for (const TRegistryRecord& row : historyOf("")) {
        EXPECT_EQ(row.runId, rows[0].runId);
    }
}

// One faulty roster and what the tool must answer. The text in says is looked for within the error
// output, so it may stop short of the full message.
struct RosterFault {
    const char* name;
    std::string csv;
    int exit;
    std::string says; // after "vorpager-cpg: ORDER: "
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RosterFault. Without it a failing case would be shown as raw bytes of the struct.
void PrintTo(const RosterFault& c, std::ostream* os) {
    *os << c.name;
}

class CpgRosterFault : public CpgRosterTest, public testing::WithParamInterface<RosterFault> {};

// Every kind of fault in the file: its status, the row and column named, and no pager touched.
TEST_P(CpgRosterFault, IsFoundBeforeAnyPagerIsTouched) {
    const RosterFault& c = GetParam();
    TSimulatedPager& pager = pagerOn(1, '5');
    // A copy taken before the run, to compare with what the pager holds afterwards.
    const Codeplug before = pager.stored();
    const TRun r = program(c.csv, {"--no-prompt"});
    EXPECT_EQ(r.code, c.exit) << r.err;
    EXPECT_TRUE(contains(r.err, "vorpager-cpg: " + orderName() + ": " + c.says)) << r.err;
    EXPECT_EQ(r.out, "");
    // Not even a read may reach the pager, and no registry file may appear: a roster with a fault
    // inside it ends the run before either is used.
    EXPECT_EQ(pager.count("command read"), 0);
    EXPECT_EQ(pager.stored(), before);
    EXPECT_FALSE(fs::exists(registryFile()));
}

// Status 2 is for a file or value that cannot be taken, 3 for a value that would be corrected, 9
// for a number used twice. Code A and Code B share one set of addresses, so row 2's Code B 0000101
// clashes with row 3's Code A 0000101. With no Code A column both rows take the template's
// 0000001, and row 3 clashes with row 2. The case name becomes part of the test's name, so it must
// be unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Kinds, CpgRosterFault,
    testing::Values(
        RosterFault{"ARefusedValue", "Inventory,Code A\n0000000300,0000100\n0000000301,12x\n", 2,
                    "row 3: column \"Code A\": Code A does not take the character 'x'"},
        RosterFault{"ACorrectedValue", "Code A\n0000000\n", 3,
                    "row 2: column \"Code A\": *** Illegal Address 1 *** Address 1 is an illegal "
                    "ZYRA(tm) address!"},
        RosterFault{"AnInventoryNumberTwice",
                    "Inventory,Code A\n0000000300,0000100\n0000000300,0000200\n", 9,
                    "row 3: Inventory number 0000000300 is row 2's Inventory number too"},
        RosterFault{"AnAddressAsCodeAAndCodeB",
                    "Inventory,Code A,Second Address,Code B\n0000000300,0000100,Enabled,0000101\n"
                    "0000000301,0000101,Enabled,0000102\n",
                    9, "row 3: Code A 000000101 is row 2's Code B too"},
        RosterFault{"TheTemplatesNumberInEveryRow", "Inventory\n0000000300\n0000000301\n", 9,
                    "row 3: Code A 000000001 is row 2's Code A too"},
        RosterFault{"MalformedCsv", "Inventory,Code A\n0000000300,\"0000100\"x\n", 2,
                    "the roster cannot be read: line 2: a double quote inside a field"},
        RosterFault{"AnOpenQuote", "Inventory\n\"0000000300\n", 2,
                    "the roster cannot be read: the file ends inside a quoted field"},
        RosterFault{"AShortRow", "Inventory,Code A\n0000000300\n", 2,
                    "the roster cannot be read: record 2 has 1 fields, the first 2"},
        RosterFault{"AColumnOfNoOption", "Inventory,Colour\n0000000300,red\n", 2,
                    "column \"Colour\" names no option"},
        RosterFault{"ALabelOnceTooOften", "Frame,Frame,Frame\n1,2,3\n", 2,
                    "column \"Frame\": there are 2 options of that name, and an earlier column "
                    "has them all"},
        RosterFault{"AnOptionTwice", "Code A,3053\n0000100,0000100\n", 2,
                    "column \"3053\" names the option of column \"Code A\" again"},
        RosterFault{"NoHeader", "", 2, "the roster has no header row"}),
    [](const auto& info) { return std::string(info.param.name); });

// A label that names two options names them in show's order; a field id names one.
TEST_F(CpgRosterTest, RepeatedLabelsFollowShowsOrder) {
    TSimulatedPager& pager = pagerOn(1, '5');
    // The first Frame column takes the first option of that label, frameA, and 3059 reaches frameB
    // by its id. The two Battery Cycle columns differ in case yet count as one label, so 3 goes to
    // field 3057 and 5 to field 3062.
    const TRun r = program("Code A,Frame,Second Address,Code B,3059,Battery Cycle,battery cycle\n"
                           "0000100,7,Enabled,0000101,9,3,5\n",
                           {"--no-prompt"});
    ASSERT_EQ(r.code, 0) << r.err;
    const Codeplug stored = pager.stored();
    EXPECT_EQ(fieldText(stored, fieldId::frameA), "7");
    EXPECT_EQ(fieldText(stored, fieldId::frameB), "9");
    EXPECT_EQ(fieldText(stored, 3057), "3");
    EXPECT_EQ(fieldText(stored, 3062), "5");
}

// --allow-corrections programs the corrected value, and says so.
TEST_F(CpgRosterTest, CorrectionsCanBeAllowed) {
    TSimulatedPager& pager = pagerOn(1, '5');
    // The same CSV without --allow-corrections is the ACorrectedValue case above, which ends with
    // status 3.
    const TRun r = program("Code A\n0000000\n", {"--no-prompt", "--allow-corrections"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(contains(r.err, orderName() + ": row 2: column \"Code A\": *** Illegal Address 1 "
                                              "***"))
        << r.err;
    EXPECT_TRUE(contains(r.err, "(taken as corrected)")) << r.err;
    // The test pins no particular corrected value, just that the illegal address was not stored.
    EXPECT_NE(fieldText(pager.stored(), fieldId::codeA), "0000000");
    EXPECT_EQ(pager.count("codeplug programmed"), 1);
}

// A number another pager holds refuses the roster before the first pager, naming the row and
// the holder; --allow-reuse gives it to the row's pager.
TEST_F(CpgRosterTest, ANumberHeldInTheRegistryRefusesTheRoster) {
    pagerOn(1, '4');
    ASSERT_EQ(cpg({"program", templateFile().string()}).code, 0); // Code A 1
    // The first simulator must go before another pager is put on the same port. Its numbers stay
    // in the registry, and that is what the roster then runs into.
    pagers.clear();
    TSimulatedPager& pager = pagerOn(1, '5');
    const Codeplug before = pager.stored();
    // Row 2 is free of conflict and comes first, so an untouched pager proves that the whole
    // roster was checked against the registry beforehand.
    const std::string csv = "Inventory,Code A\n0000000300,0000100\n0000000301,0000001\n";
    const TRun r = program(csv, {"--no-prompt"});
    EXPECT_EQ(r.code, 9) << r.err;
    EXPECT_TRUE(contains(r.err, orderName() + ": row 3: Code A 000000001 is already in pager "
                                              "4444444444, programmed "))
        << r.err;
    // Checked apart from the start of the message because the text between the two varies from run
    // to run.
    EXPECT_TRUE(contains(r.err, " at station BENCH-1.\n")) << r.err;
    EXPECT_EQ(pager.count("command read"), 0);
    EXPECT_EQ(pager.stored(), before);

    ::setenv("VORPAGER_COM1", pager.link().c_str(), 1);
    const TRun reused = program(csv, {"--no-prompt", "--allow-reuse"});
    EXPECT_EQ(reused.code, 0) << reused.err;
    EXPECT_TRUE(contains(reused.err, "row 3: Code A 000000001 is already in pager 4444444444"))
        << reused.err;
    EXPECT_TRUE(contains(reused.err, ": --allow-reuse gives it to this row's pager")) << reused.err;
    // Both pagers' records of the address remain, the newer first, and that one names the pager
    // the number was taken from.
    const auto rows = historyOf("000000001");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_TRUE(contains(rows[0].reused, "address 000000001 from 4444444444 (programmed)"))
        << rows[0].reused;
}

// A suspect pager's numbers pass the check, kept for that pager: another pager in the nest
// meets the claim's refusal at that row, the same pager takes it.
TEST_F(CpgRosterTest, ASuspectPagersRowWaitsForThatPager) {
    // The flipped bit makes the run end with status 6 and leaves the numbers held as suspect for
    // pager 7777777777.
    pagerOn(1, '7', {"--bit-flip"});
    ASSERT_EQ(cpg({"program", templateFile().string()}).code, 6);
    pagers.clear();
    pagerOn(1, '8');
    // The inventory cell is empty and the template has no inventory number, so the row claims just
    // an address. That is why the list of holders at the end has a single entry.
    const std::string csv = "Inventory,Code A\n,0000001\n";
    const TRun other = program(csv, {"--no-prompt"});
    EXPECT_EQ(other.code, 9) << other.err;
    EXPECT_TRUE(contains(other.err, "row 2: Code A 000000001 is already in pager 7777777777, left "
                                    "suspect "))
        << other.err;
    EXPECT_TRUE(contains(other.err, ": only that pager can take this row\n")) << other.err;
    EXPECT_TRUE(contains(other.err, "COM1: 0 of 1 rows programmed, stopped at row 2\n"))
        << other.err;
    pagers.clear();
    // The same serial as before but without the fault, so the claim is granted and the holding
    // turns from suspect to programmed.
    pagerOn(1, '7');
    const TRun same = program(csv, {"--no-prompt"});
    EXPECT_EQ(same.code, 0) << same.err;
    EXPECT_EQ(holders(), std::vector<std::string>{"address 000000001 7777777777 programmed"});
}

// Between rows the tool asks for the next pager; a row that failed is offered again at once,
// and q ends the run there: --next keeps that row and those after it.
TEST_F(CpgRosterTest, AFailedRowIsOfferedAgainAndTheRestKeptForNext) {
    // Software 9 refuses the Out of Range Indicator that row 4 sets; the others program.
    pagerOn(1, '1', {"--fresh-pagers", "--serial", "1000000000", "--software", "9"});
    const fs::path rest = dir / "rest.csv";
    const std::string header = "Inventory,Code A,Standard\r\n";
    const std::string row4 = "0000000302,0000300,Out of Range Indicator\r\n";
    TChildProcess& child = start({"program", "--roster",
                                  roster(header + "0000000300,0000100,\r\n0000000301,0000200,\r\n" +
                                         row4 + "0000000303,0000400,\r\n")
                                      .string(),
                                  "--next", rest.string(), templateFile().string()},
                                 true);
    // Row 2 starts without a prompt. The first Enter starts row 3, the second row 4, the third
    // tries row 4 again after it fails, and q answers the second offer. That makes four readings
    // and two offers to try again.
    const TRun r = finish(child, "\n\n\nq\n");
    EXPECT_EQ(r.code, 8) << r.err;
    EXPECT_TRUE(contains(r.err, "Put the pager for row 3 in the nest of COM1 and press Enter"))
        << r.err;
    EXPECT_EQ(occurrences(r.err, "COM1: reading: "), 4u) << r.err; // row 4 twice
    EXPECT_EQ(occurrences(r.err, "Put a pager in the nest of COM1 and press Enter to try row 4 "
                                 "again (q and Enter to stop): "),
              2u)
        << r.err;
    EXPECT_TRUE(contains(r.err, "COM1: 2 of 4 rows programmed, stopped at row 4\n")) << r.err;
    EXPECT_EQ(occurrences(r.out, ": programmed\n"), 2u) << r.out;
    EXPECT_EQ(occurrences(r.out, "nothing was written; claim released\n"), 2u) << r.out;
    // Read as raw bytes, since the comparison covers the CRLF endings and the empty last cells
    // too.
    std::ifstream in(rest, std::ios::binary);
    const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, header + row4 + "0000000303,0000400,\r\n");
    // One record each for rows 2 and 3 and one for each of row 4's two attempts. A released claim
    // leaves its record in the history but no holding.
    EXPECT_EQ(historyOf("").size(), 4u);
    EXPECT_EQ(holders().size(), 4u) << "rows 2 and 3; row 4's claim was released twice";
}

// With --no-prompt a failed row ends the run.
TEST_F(CpgRosterTest, WithoutPromptsAFailedRowEndsTheRun) {
    pagerOn(1, '7', {"--bit-flip"});
    const fs::path rest = dir / "rest.csv";
    const TRun r = program("Inventory,Code A\n0000000300,0000100\n0000000301,0000200\n",
                           {"--no-prompt", "--next", rest.string()});
    EXPECT_EQ(r.code, 6) << r.err;
    EXPECT_TRUE(contains(r.err, "COM1: 0 of 2 rows programmed, stopped at row 2\n")) << r.err;
    // The roster had bare LF endings, yet the file for --next is written with CRLF. The failed row
    // is kept along with the untouched one.
    EXPECT_EQ(fileLines(rest),
              (std::vector<std::string>{"Inventory,Code A\r", "0000000300,0000100\r",
                                        "0000000301,0000200\r"}));
    // Row 2's numbers stay held for the pager that failed, so that row has to go to the same pager
    // later. Row 3 was not reached and holds nothing.
    EXPECT_EQ(holders(), (std::vector<std::string>{"address 000000100 7777777777 suspect",
                                                   "inventory 0000000300 7777777777 suspect"}));
}

// In turn: --roster together with --sequential, --allow-corrections without a roster, --roster
// without its file, and --roster on a command other than program. The test creates none of the
// files named, so the arguments alone must earn status 1.
TEST_F(CpgRosterTest, UsageErrors) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"program", "--roster", "o.csv", "--sequential", "2", "t.cpg"},
          std::vector<std::string>{"program", "--allow-corrections", "t.cpg"},
          std::vector<std::string>{"program", "--roster"},
          std::vector<std::string>{"read", "--roster", "o.csv", "x.cpg"}}) {
        const TRun r = cpg(args);
        EXPECT_EQ(r.code, 1) << testing::PrintToString(args);
        EXPECT_TRUE(contains(r.err, "vorpager-cpg: ")) << r.err;
    }
}
