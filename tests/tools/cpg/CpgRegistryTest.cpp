/*
 * Checks what the history and registry commands print and return for a registry kept in an SQLite
 * file. The fixture writes programmings straight into the file through the library, with a clock
 * it controls, and the commands are then run on the same file, which they find through the
 * environment. Because times and numbers are known, most outputs are compared in full. Tests about
 * opening or creating a registry drop the fixture's own connection first and point the environment
 * elsewhere.
 */
#include "programmer/registry/open/OpenRegistry.h"
#include "programmer/registry/sqlite/TSqliteStore.h"
#include "tests/support/TTempDir.h"
#include "tests/tools/cpg/TCpgRun.h"

#include <cstdlib>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Builds the numbers of one pager with fixed phase, frames and frequency, so that the tests state
// only what they vary. A codeB of 0 means no second address: frame B is then left at its default
// as well, and the outputs show the Code B fields as empty or "-".
TPagerNumbers numbers(std::string inventory, uint32_t codeA, uint32_t codeB = 0,
                      bool group = false) {
    TPagerNumbers n;
    n.inventory = std::move(inventory);
    n.codeA = codeA;
    // Printed as the letter C in the JSON and CSV outputs.
    n.phaseA = 2;
    n.frameA = 36;
    n.secondAddress = codeB != 0;
    n.codeB = codeB;
    if (codeB != 0) {
        n.frameB = 37;
    }
    // Matters only together with a Code B; the listing then adds "group" to the address, and the
    // address is not held for one pager alone.
    n.groupB = group;
    n.frequency = 929937500;
    return n;
}

// vorpager-cpg's registry commands on a registry the test writes itself, at 2027-01-02
// 12:00:00 UTC and a second later for each programming, read in UTC.
class CpgRegistryTest : public ::testing::Test {
protected:
    // Declared before the registry, so the open store is destroyed before the folder that contains
    // its file.
    TTempDir dir{"vp-cpg-registry"};
    fs::path file = dir.path() / "registry.sqlite";
    std::unique_ptr<TRegistry> registry;
    // The registry's clock returns this value, so moving it forward sets the time of the next
    // programming.
    TRegistryTime now{std::chrono::milliseconds(1798891200000LL)};

    // Opening the store creates the file here, unlike the reading commands, which refuse a missing
    // one. The variable names the same file, so the commands see what the test writes.
    void SetUp() override {
        ::setenv("VORPAGER_REGISTRY", file.c_str(), 1);
        ::setenv("TZ", "UTC", 1);
        TRegistryStatus status;
        auto store = TSqliteStore::open(file, status);
        ASSERT_NE(store, nullptr) << status.cause;
        // The identity supplies the station, user, program and version that the outputs show.
        registry = std::make_unique<TRegistry>(
            std::move(store), TRegistryIdentity{"BENCH-2", "ann", "vorpager", "1.0.0"});
        // The lambda reads the member at each call, so later changes of the time reach the
        // registry without setting the clock again.
        registry->setClock([this] { return now; });
    }
    void TearDown() override {
        ::unsetenv("VORPAGER_REGISTRY");
        ::unsetenv("TZ");
    }

    // The id of the history row.
    std::string program(const std::string& serial, const TPagerNumbers& n, TOutcome outcome,
                        const TProgrammingFacts& facts = {}) {
        // Goes through the two steps of a real programming, claim and then settle. Failures are
        // only expected here, not asserted, because a function that returns a value cannot use the
        // ASSERT macros.
        const TClaimResult claim = registry->claim(serial, n, false);
        EXPECT_TRUE(claim.granted()) << claim.status.cause;
        EXPECT_TRUE(registry->settle(claim.claim, outcome, facts).ok());
        // The step of one second gives successive programmings different times, which makes
        // "newest first" a definite order: the third call of a test is stamped 12:00:02.
        now += std::chrono::seconds(1);
        return claim.claim.id;
    }
};

// Covers the three outcomes in one history: programmed, suspect and failed before anything was
// sent. Two rows belong to the same pager, so the search by serial number has to return more than
// one line and keep their order.
TEST_F(CpgRegistryTest, HistoryPrintsALinePerProgrammingNewestFirst) {
    program("4711000815", numbers("0000000100", 1000007, 1000008), TOutcome::programmed());
    program("4711000816", numbers("0000000101", 1000009, 1500, true), TOutcome::suspect(17));
    program("4711000815", numbers("0000000102", 1000010), TOutcome::failedBeforeSend(16));
    const TCpgRun all = runCpg({"history"});
    EXPECT_EQ(all.code, 0) << all.err;
    // Written last and expected first. The status number is followed up by its explanation in
    // words, and the missing Code B is a dash.
    const std::string failed = "2027-01-02 12:00:02\tBENCH-2\t4711000815\t0000000102\t001000010\t-"
                               "\tfailed: the pager's codeplug could not be backed up; nothing "
                               "was written (status 16)\n";
    // The group address 1500 is filled up to nine digits like an individual one and marked as a
    // group.
    const std::string suspect = "2027-01-02 12:00:01\tBENCH-2\t4711000816\t0000000101\t001000009"
                                "\t000001500 group\tsuspect: the pager did not store the "
                                "codeplug that was sent (status 17)\n";
    const std::string programmed = "2027-01-02 12:00:00\tBENCH-2\t4711000815\t0000000100\t"
                                   "001000007\t001000008\tprogrammed\n";
    EXPECT_EQ(all.out, failed + suspect + programmed);
    // The suspect line of the other pager lies between these two in time and must drop out.
    EXPECT_EQ(runCpg({"history", "4711000815"}).out, failed + programmed);
    // An address matches Code A and Code B, a group one too; an inventory number its own.
    EXPECT_EQ(runCpg({"history", "1000008"}).out, programmed);
    // Leading zeros make no difference to an address: 1000008 above and 001000009 here are both
    // found.
    EXPECT_EQ(runCpg({"history", "001000009"}).out, suspect);
    EXPECT_EQ(runCpg({"history", "1500"}).out, suspect);
    // Ten digits are too many for an address, so this can only match the inventory number.
    EXPECT_EQ(runCpg({"history", "0000000101"}).out, suspect);
    // A search without a match prints nothing at all, not even a message on the output.
    EXPECT_EQ(runCpg({"history", "nothing"}).out, "");
}

TEST_F(CpgRegistryTest, HistoryJsonHasEveryField) {
    // The values fill port, device, software, archive, image, backup and run, in that order, so
    // that these members have something other than null to show.
    TProgrammingFacts facts{"COM2",       "/dev/ttyUSB1", 12,     "FLEET.CPG",
                            {0x00, 0xAB}, "b.cpg",        "run-7"};
    // Growing the vector keeps the two bytes already there and fills the other 254 with 0x5A. The
    // expected text is therefore "00ab" and 254 times "5a", 512 hex digits in all; the leading
    // zero byte shows that no digit is dropped.
    facts.image.resize(256, 0x5A);
    const std::string id = program("4711000815", numbers("0000000100", 1000007, 1000008),
                                   TOutcome::programmed(), facts);
    const TCpgRun r = runCpg({"history", "4711000815", "--json"});
    EXPECT_EQ(r.code, 0) << r.err;
    std::string expectedImage = "00ab";
    for (int i = 0; i < 254; ++i) {
        expectedImage += "5a";
    }
    // The id is the one value not known beforehand, so it is taken from the claim. A member
    // without a value, such as "reused", is printed as null and not left out.
    EXPECT_EQ(r.out, "{\"id\":\"" + id +
                         "\",\"time\":\"2027-01-02T12:00:00.000Z\",\"station\":\"BENCH-2\","
                         "\"user\":\"ann\",\"port\":\"COM2\",\"device\":\"/dev/ttyUSB1\","
                         "\"serial\":\"4711000815\",\"software\":12,\"inventory\":\"0000000100\","
                         "\"codeA\":\"001000007\",\"phaseA\":\"C\",\"frameA\":36,\"codeB\":"
                         "\"001000008\",\"frameB\":37,\"codeBType\":\"individual\","
                         "\"frequency\":929937500,\"archive\":\"FLEET.CPG\",\"image\":\"" +
                         expectedImage +
                         "\",\"backup\":\"b.cpg\",\"result\":\"programmed\",\"status\":0,"
                         "\"reused\":null,\"run\":\"run-7\",\"program\":\"vorpager\","
                         "\"programVersion\":\"1.0.0\"}\n");
}

// RFC 4180: a header, CRLF after each record, a field with a comma, quote, CR or LF quoted
// with its quotes doubled.
TEST_F(CpgRegistryTest, HistoryCsvQuotesAsTheRfcSays) {
    // The archive name has a comma and quotes, the backup name a line feed, so both need quoting:
    // Fleet, "north".CPG becomes "Fleet, ""north"".CPG", and the line feed stays as it is inside
    // its quotes.
    TProgrammingFacts facts;
    facts.archive = "Fleet, \"north\".CPG";
    facts.backup = "two\nlines";
    program("4711000815", numbers("0000000100", 1000007), TOutcome::programmed(), facts);
    const TCpgRun r = runCpg({"history", "--csv"});
    EXPECT_EQ(r.code, 0) << r.err;
    const std::string header = "id,time,station,user,port,device,serial,software,inventory,"
                               "codeA,phaseA,frameA,codeB,frameB,codeBType,frequency,archive,"
                               "image,backup,result,status,reused,run,program,programVersion\r\n";
    // Asserted because the row is cut out behind the header, and substr throws when the output is
    // shorter than that.
    ASSERT_EQ(r.out.substr(0, header.size()), header);
    const std::string row = r.out.substr(header.size());
    // Skips the id, which differs from run to run. The comma expected next also checks that the id
    // is 36 characters long. Fields without a value, such as port, device and software here, are
    // empty between their commas.
    EXPECT_EQ(row.substr(36),
              ",2027-01-02T12:00:00.000Z,BENCH-2,ann,,,4711000815,,0000000100,001000007,C,36,,,,"
              "929937500,\"Fleet, \"\"north\"\".CPG\",,\"two\nlines\",programmed,0,,,vorpager,"
              "1.0.0\r\n");
}

// Two pagers have six numbers between them, but five are listed: the group address 1500 can be
// shared by pagers and so has no single holder. A suspect programming still holds its numbers,
// because the pager may have taken them.
TEST_F(CpgRegistryTest, HoldersListsEveryHeldNumber) {
    program("4711000815", numbers("0000000100", 1000007, 1000008), TOutcome::programmed());
    program("4711000816", numbers("0000000101", 1000009, 1500, true), TOutcome::suspect(17));
    const TCpgRun plain = runCpg({"registry", "holders"});
    EXPECT_EQ(plain.code, 0) << plain.err;
    EXPECT_EQ(plain.out,
              "address\t001000007\tCode A\t4711000815\tprogrammed\tBENCH-2\t2027-01-02 12:00:00\n"
              "address\t001000008\tCode B\t4711000815\tprogrammed\tBENCH-2\t2027-01-02 12:00:00\n"
              "address\t001000009\tCode A\t4711000816\tsuspect\tBENCH-2\t2027-01-02 12:00:01\n"
              "inventory\t0000000100\tinventory\t4711000815\tprogrammed\tBENCH-2\t2027-01-02 "
              "12:00:00\n"
              "inventory\t0000000101\tinventory\t4711000816\tsuspect\tBENCH-2\t2027-01-02 "
              "12:00:01\n");
    const TCpgRun json = runCpg({"registry", "holders", "--json"});
    // The comparison stops before the record member, whose value is not known beforehand.
    EXPECT_EQ(json.out.substr(0, json.out.find("\"record\"")),
              "{\"kind\":\"address\",\"number\":\"001000007\",\"field\":\"codeA\",\"serial\":"
              "\"4711000815\",\"state\":\"programmed\",\"station\":\"BENCH-2\",\"time\":"
              "\"2027-01-02T12:00:00.000Z\",");
    // One newline for each of the five holders, so every object stands on a line of its own.
    EXPECT_EQ(std::count(json.out.begin(), json.out.end(), '\n'), 5);
    const TCpgRun csv = runCpg({"registry", "holders", "--csv"});
    EXPECT_EQ(csv.out.substr(0, csv.out.find("\r\n")),
              "kind,number,field,serial,state,station,time,record");
}

TEST_F(CpgRegistryTest, ReleaseGivesAPagersNumbersFreeAndSaysWhatItChose) {
    // One number is enough to free all that the pager holds, so Code A and the inventory number
    // are released along with the Code B that was asked for.
    program("4711000815", numbers("0000000100", 1000007, 1000008), TOutcome::suspect(17));
    // Seven digits could be an address or an inventory number. Only the address is held, so it is
    // chosen without asking, and the first output line says so.
    const TCpgRun r = runCpg({"registry", "release", "1000008"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "1000008: taken as address 001000008\n"
                     "released address 001000007 (Code A of pager 4711000815, suspect)\n"
                     "released address 001000008 (Code B of pager 4711000815, suspect)\n"
                     "released inventory 0000000100 (inventory of pager 4711000815, suspect)\n");
    // Nothing is held any more, but the history is not erased: it shows the release as a result.
    EXPECT_EQ(runCpg({"registry", "holders"}).out, "");
    EXPECT_NE(runCpg({"history"}).out.find("\treleased\n"), std::string::npos);
    // Now neither reading finds a holder. The message names both, with the address filled up to
    // nine digits and the inventory number as typed, and the status is 1, not the 10 of an
    // unusable registry.
    const TCpgRun again = runCpg({"registry", "release", "1000008"});
    EXPECT_EQ(again.code, 1);
    EXPECT_EQ(again.err, "vorpager-cpg: no pager holds address 001000008 or inventory 1000008: "
                         "nothing released\n");
}

TEST_F(CpgRegistryTest, ANumberThatIsAnAddressAndAnInventoryNumberMustBeNamed) {
    // The same digits are Code A of the first pager and the inventory number of the second, so a
    // release by the bare number has two possible pagers.
    program("4711000815", numbers("0000000100", 1000007), TOutcome::programmed());
    program("4711000816", numbers("1000007", 1000009), TOutcome::programmed());
    const TCpgRun ambiguous = runCpg({"registry", "release", "1000007"});
    EXPECT_EQ(ambiguous.code, 1);
    EXPECT_NE(ambiguous.err.find("say --address or --inventory"), std::string::npos)
        << ambiguous.err;
    // The option settles the choice, so no "taken as" line is printed. The first pager, whose Code
    // A has the same digits, keeps its numbers, as the last release shows.
    const TCpgRun inventory = runCpg({"registry", "release", "--inventory", "1000007"});
    EXPECT_EQ(inventory.code, 0) << inventory.err;
    EXPECT_EQ(inventory.out,
              "released address 001000009 (Code A of pager 4711000816, programmed)\n"
              "released inventory 1000007 (inventory of pager 4711000816, programmed)\n");
    // Ten digits are no address: nothing to choose.
    const TCpgRun inv = runCpg({"registry", "release", "0000000100"});
    EXPECT_EQ(inv.out,
              "released address 001000007 (Code A of pager 4711000815, programmed)\n"
              "released inventory 0000000100 (inventory of pager 4711000815, programmed)\n");
}

// The registry that cannot be opened: status 10 and the cause.
TEST_F(CpgRegistryTest, ARegistryThatCannotBeOpenedEndsWithStatus10) {
    // Closes the fixture's own file; the cases below use other names.
    registry.reset();
    // The temporary stream is closed at the end of the statement, so the 4096 bytes are in the
    // file before a command reads it. They lack the header that an SQLite file starts with.
    std::ofstream(dir.path() / "junk.sqlite") << std::string(4096, 'x');
    const struct {
        const char* registry;
        const char* cause;
    } cases[] = {
        {"off", "vorpager-cpg: registry: the registry is off (VORPAGER_REGISTRY=off)\n"},
        {"missing.sqlite", "missing.sqlite: there is no registry here"},
        {"junk.sqlite", "junk.sqlite: the file is damaged or is not a registry"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.registry);
        // "off" is a keyword and passed as it is; the other names are placed in the test's folder.
        // The causes therefore hold only the end of the path, which is why they are searched for
        // and not compared in full.
        const std::string value =
            std::string(c.registry) == "off" ? "off" : (dir.path() / c.registry).string();
        ::setenv("VORPAGER_REGISTRY", value.c_str(), 1);
        for (const std::vector<std::string>& args : {std::vector<std::string>{"history"},
                                                     {"registry", "holders"},
                                                     {"registry", "release", "7"}}) {
            const TCpgRun r = runCpg(args);
            EXPECT_EQ(r.code, 10) << args[0];
            EXPECT_NE(r.err.find(c.cause), std::string::npos) << r.err;
            EXPECT_EQ(r.out, "");
        }
    }
    // Commands that read or release must not create a missing registry; that is left to init.
    EXPECT_FALSE(fs::exists(dir.path() / "missing.sqlite"));
}

TEST_F(CpgRegistryTest, InitMakesTheFileOnceAndThenHasNothingToDo) {
    registry.reset();
    // The folder "new" does not exist yet, so init has to make it along with the file.
    const fs::path fresh = dir.path() / "new" / "registry.sqlite";
    ::setenv("VORPAGER_REGISTRY", fresh.c_str(), 1);
    const TCpgRun made = runCpg({"registry", "init"});
    EXPECT_EQ(made.code, 0) << made.err;
    EXPECT_EQ(made.out, fresh.string() + ": registry created, schema version 2\n");
    EXPECT_TRUE(fs::exists(fresh));
    // Running init again is no error, so it can be repeated without checking first.
    const TCpgRun again = runCpg({"registry", "init"});
    EXPECT_EQ(again.code, 0) << again.err;
    EXPECT_EQ(again.out,
              fresh.string() + ": registry at schema version 2 already, nothing to do\n");
    ::setenv("VORPAGER_REGISTRY", "off", 1);
    // With the registry switched off there is nothing to create, which counts as an unusable
    // registry and not as a usage error.
    EXPECT_EQ(runCpg({"registry", "init"}).code, 10);
}

TEST_F(CpgRegistryTest, UsageErrors) {
    // The registry set in SetUp is usable, so none of these can fail for want of one. They cover
    // operands too many or missing, options that contradict each other, and options that the
    // command does not take.
    const std::vector<std::vector<std::string>> wrong = {
        {"history", "a", "b"},
        {"history", "--json", "--csv"},
        {"history", "--address"},
        {"registry"},
        {"registry", "frob"},
        {"registry", "holders", "x"},
        {"registry", "release"},
        {"registry", "release", "--json", "7"},
        {"registry", "release", "abc", "--address"},
        {"registry", "init", "x"},
        {"registry", "init", "--grant"},
        {"registry", "init", "--grant", "stations"}, // a file has no roles
        {"registry", "init", "--json"},
    };
    // All of them end with 1 and the hint to the help text, which keeps them apart from the status
    // 10 of a registry that cannot be used.
    for (const auto& args : wrong) {
        const TCpgRun r = runCpg(args);
        EXPECT_EQ(r.code, 1) << args.size() << " " << args.back() << ": " << r.err;
        EXPECT_NE(r.err.find("Try 'vorpager-cpg --help'"), std::string::npos) << r.err;
    }
    // The help is searched for the command forms and, with the last entry, for the line that
    // explains status 10.
    const TCpgRun help = runCpg({"--help"});
    for (const char* line :
         {"  history [SERIAL|ADDRESS|INVENTORY] [--json|--csv]",
          "  registry holders [--json|--csv]", "  registry release NUMBER [--address|--inventory]",
          "  registry init [--grant ROLE]", "10 registry not"}) {
        EXPECT_NE(help.out.find(line), std::string::npos) << line;
    }
}

} // namespace
