// vorpager-cpg program with the registry of programmed pagers: the numbers claimed after the
// read, settled as the programming ends, refused when another pager holds them, and a registry
// that cannot be opened or written leaving the pager as it was. The registry is the real
// SQLite file beside the program's copy; its holders and history are read back through
// TRegistry and through the tool's own questions.
#include "tests/programmer/registry/RawDatabase.h"
#include "tests/tools/cpg/CpgPagerFixture.h"

#include <fstream>
#include <set>

namespace {

class CpgClaimTest : public CpgPagerFixture {
protected:
    // The default codeplug with an inventory number and an individual Code B (0000002): three
    // numbers to hold.
    Codeplug batch(const std::string& inventory = "0000000199",
                   const std::string& codeA = "0000001") const {
        TByteBuffer image = toBuffer(
            withFields(desktop, {{fieldId::inventory, inventory}, {fieldId::codeA, codeA}}));
        TFieldList fields;
        EXPECT_EQ(fields.build(&image), TFieldList::stOk);
        TFieldDescriptor* second = fields.find(fieldId::secondAddress);
        second->setItemMask(1);
        second->setWord(1);
        fields.storeAll(image);
        return fromBuffer(image);
    }
    fs::path batchFile(const Codeplug& codeplug, const std::string& name = "batch.cpg") const {
        archive(dir / name, codeplug);
        return dir / name;
    }
    // A pager of its own on COM1 in place of the one there.
    TSimulatedPager& nextPager(char digit, const std::vector<std::string>& options = {}) {
        pagers.clear();
        return pagerOn(1, digit, options);
    }
};

std::vector<std::string> heldBy(const std::string& serial, const std::string& state) {
    return {"address 000000001 " + serial + " " + state,
            "address 000000002 " + serial + " " + state,
            "inventory 0000000199 " + serial + " " + state};
}

std::string hex(const Codeplug& bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    for (const uint8_t b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 0x0F];
    }
    return out;
}

} // namespace

// One programming holds the pager's three numbers and writes one history row with what the
// programming knew; the log line says what the registry holds. history and registry holders
// give that record in each of their forms.
TEST_F(CpgClaimTest, AProgrammingHoldsItsNumbersAndIsRecorded) {
    const fs::path in = batchFile(batch());
    TSimulatedPager& pager = pagerOn(1, '4');
    const TRun r = cpg({"program", "--log", (dir / "run.json").string(), in.string()});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "COM1: serial 4444444444, inventory 0000000199, Code A 0000001, Code B "
                     "0000002: programmed\n");
    EXPECT_EQ(holders(), heldBy("4444444444", "programmed"));

    const auto rows = historyOf("4444444444");
    ASSERT_EQ(rows.size(), 1u);
    const TRegistryRecord& row = rows[0];
    EXPECT_EQ(row.result, TRecordResult::programmed);
    EXPECT_EQ(row.station, "BENCH-1");
    EXPECT_EQ(row.port, "COM1");
    EXPECT_EQ(row.device, pager.link().string());
    EXPECT_EQ(row.softwareVersion, 12);
    EXPECT_EQ(row.archive, in.string());
    EXPECT_EQ(row.numbers.inventory, "0000000199");
    EXPECT_EQ(row.numbers.codeA, 1u);
    EXPECT_EQ(row.numbers.codeB, 2u);
    EXPECT_EQ(row.numbers.frequency, 929937500);
    const Codeplug stored = pager.stored();
    EXPECT_EQ(row.image, std::vector<uint8_t>(stored.begin(), stored.end()));
    ASSERT_EQ(backups().size(), 1u);
    EXPECT_EQ(row.backup, backups()[0].string());
    EXPECT_EQ(row.runId, "");
    EXPECT_EQ(row.program, "vorpager-cpg");
    EXPECT_FALSE(row.programVersion.empty());

    const auto lines = programmingLog();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(fileLines(dir / "run.json"), lines);
    for (const std::string& part :
         {std::string("\"codeB\":\"0000002\",\"frequency\":929937500,\"archive\":\"" + in.string() +
                      "\""),
          std::string("\"station\":\"BENCH-1\",\"program\":\"vorpager-cpg\",\"programVersion\":\"" +
                      row.programVersion +
                      "\",\"run\":null,\"result\":\"programmed\",\"status\":0,"),
          std::string("\"backup\":\"" + row.backup + "\",\"registry\":\"programmed\"}")}) {
        EXPECT_TRUE(contains(lines[0], part)) << part << " in " << lines[0];
    }

    // What the tool tells of it, in its three forms.
    const TRun plain = cpg({"history", "4444444444"});
    ASSERT_EQ(plain.code, 0) << plain.err;
    EXPECT_EQ(occurrences(plain.out, "\n"), 1u) << plain.out;
    EXPECT_TRUE(contains(plain.out,
                         "\tBENCH-1\t4444444444\t0000000199\t000000001\t000000002\tprogrammed\n"))
        << plain.out;
    const TRun json = cpg({"history", "000000002", "--json"});
    ASSERT_EQ(json.code, 0) << json.err;
    for (const std::string& part :
         {"\"archive\":\"" + in.string() + "\"", "\"image\":\"" + hex(stored) + "\"",
          "\"backup\":\"" + row.backup + "\"", std::string("\"codeBType\":\"individual\""),
          std::string("\"result\":\"programmed\",\"status\":0,\"reused\":null,\"run\":null"),
          std::string("\"device\":\"" + pager.link().string() + "\"")}) {
        EXPECT_TRUE(contains(json.out, part)) << part << " in " << json.out;
    }
    const TRun csv = cpg({"history", "0000000199", "--csv"});
    ASSERT_EQ(csv.code, 0) << csv.err;
    EXPECT_EQ(occurrences(csv.out, "\r\n"), 2u) << csv.out;
    EXPECT_TRUE(contains(csv.out, ",4444444444,12,0000000199,000000001,A,0,000000002,0,individual,"
                                  "929937500," +
                                      in.string() + "," + hex(stored) + ","))
        << csv.out;

    const TRun held = cpg({"registry", "holders"});
    ASSERT_EQ(held.code, 0) << held.err;
    EXPECT_EQ(occurrences(held.out, "\t4444444444\tprogrammed\tBENCH-1\t"), 3u) << held.out;
    const TRun heldJson = cpg({"registry", "holders", "--json"});
    EXPECT_EQ(occurrences(heldJson.out, "\"serial\":\"4444444444\",\"state\":\"programmed\""), 3u)
        << heldJson.out;
    EXPECT_EQ(occurrences(heldJson.out, "\"record\":\"" + row.id + "\""), 3u) << heldJson.out;
    const TRun heldCsv = cpg({"registry", "holders", "--csv"});
    EXPECT_TRUE(contains(heldCsv.out, "kind,number,field,serial,state,station,time,record\r\n"))
        << heldCsv.out;
    EXPECT_TRUE(
        contains(heldCsv.out, "inventory,0000000199,inventory,4444444444,programmed,BENCH-1,"))
        << heldCsv.out;
}

// Each pager of a sequential run has a row of its own with the run's one id, in the log too.
TEST_F(CpgClaimTest, ASequentialRunIsOneRun) {
    const fs::path in = batchFile(batch());
    pagerOn(1, '5', {"--fresh-pagers"});
    const TRun r = cpg({"program", "--sequential", "3", "--no-prompt", in.string()});
    ASSERT_EQ(r.code, 0) << r.err;
    const auto rows = historyOf("");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_FALSE(rows[0].runId.empty());
    std::set<std::string> serials;
    for (const TRegistryRecord& row : rows) {
        EXPECT_EQ(row.runId, rows[0].runId);
        EXPECT_EQ(row.result, TRecordResult::programmed);
        serials.insert(row.serial);
    }
    EXPECT_EQ(serials, (std::set<std::string>{"5555555555", "5555555556", "5555555557"}));
    EXPECT_EQ(holders().size(), 9u);
    for (const std::string& line : programmingLog()) {
        EXPECT_TRUE(contains(line, "\"run\":\"" + rows[0].runId + "\",\"result\":\"programmed\""))
            << line;
    }
}

// A pager programmed again keeps the numbers it holds; with other numbers, it gives its old
// ones free.
TEST_F(CpgClaimTest, APagerProgrammedAgainKeepsItsNumbers) {
    const fs::path in = batchFile(batch());
    pagerOn(1, '4');
    ASSERT_EQ(cpg({"program", in.string()}).code, 0);
    const TRun again = cpg({"program", in.string()});
    ASSERT_EQ(again.code, 0) << again.err;
    EXPECT_EQ(holders(), heldBy("4444444444", "programmed"));
    EXPECT_EQ(historyOf("4444444444").size(), 2u);

    const fs::path other = batchFile(batch("0000000199", "0000009"), "other.cpg");
    ASSERT_EQ(cpg({"program", other.string()}).code, 0);
    EXPECT_EQ(holders(), (std::vector<std::string>{"address 000000002 4444444444 programmed",
                                                   "address 000000009 4444444444 programmed",
                                                   "inventory 0000000199 4444444444 programmed"}));
}

// Numbers another pager holds: status 9, each holder named, nothing written to the pager, the
// refusal recorded as F4's No is (status 18); --allow-reuse gives them to this pager and the
// record says from whom.
TEST_F(CpgClaimTest, AnotherPagersNumbersEndWithStatus9UnlessReuseIsAllowed) {
    const fs::path in = batchFile(batch());
    pagerOn(1, '4');
    ASSERT_EQ(cpg({"program", in.string()}).code, 0);
    TSimulatedPager& second = nextPager('5');
    const Codeplug before = second.stored();
    const TRun r = cpg({"program", in.string()});
    EXPECT_EQ(r.code, 9) << r.err;
    EXPECT_EQ(r.out, "COM1: serial 5555555555, inventory 0000000199, Code A 0000001, Code B "
                     "0000002: another pager holds the numbers; nothing was written\n");
    for (const char* number :
         {"Inventory number 0000000199", "Code A 000000001", "Code B 000000002"}) {
        const std::string head = "vorpager-cpg: COM1: " + std::string(number) +
                                 " is already in pager 4444444444, programmed ";
        ASSERT_TRUE(contains(r.err, head)) << r.err;
        const std::string rest = r.err.substr(r.err.find(head) + head.size());
        EXPECT_EQ(rest.substr(10, 24), " at station BENCH-1.\nvor") << rest;
    }
    EXPECT_TRUE(contains(r.err, "vorpager-cpg: COM1: nothing was written to the pager "
                                "(--allow-reuse programs it all the same)\n"))
        << r.err;
    EXPECT_EQ(second.stored(), before);
    EXPECT_EQ(second.count("codeplug programmed"), 0);
    EXPECT_EQ(backups().size(), 1u);
    const auto lines = programmingLog();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[1].ends_with("\"status\":18,\"backup\":null,\"registry\":\"not claimed\"}"))
        << lines[1];
    EXPECT_EQ(holders(), heldBy("4444444444", "programmed"));
    const auto refusal = historyOf("5555555555");
    ASSERT_EQ(refusal.size(), 1u);
    EXPECT_EQ(refusal[0].result, TRecordResult::failed);
    EXPECT_EQ(refusal[0].status, 18);

    const TRun reused = cpg({"program", "--allow-reuse", in.string()});
    ASSERT_EQ(reused.code, 0) << reused.err;
    EXPECT_TRUE(contains(reused.out, "programmed; reused inventory 0000000199 from 4444444444 "
                                     "(programmed); address 000000001 from 4444444444 "
                                     "(programmed); address 000000002 from 4444444444 "
                                     "(programmed)\n"))
        << reused.out;
    EXPECT_EQ(holders(), heldBy("5555555555", "programmed"));
    const auto rows = historyOf("5555555555");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].result, TRecordResult::programmed);
    EXPECT_TRUE(contains(rows[0].reused, "address 000000001 from 4444444444 (programmed)"))
        << rows[0].reused;
    EXPECT_NE(second.stored(), before);
}

TEST_F(CpgClaimTest, AllowReuseIsForOnePager) {
    const TRun r = cpg({"program", "--sequential", "2", "--allow-reuse", "x.cpg"});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(contains(r.err, "--allow-reuse is for one pager")) << r.err;
}

struct ClaimFailure {
    const char* name;
    std::vector<std::string> simulator;
    int exit;
    const char* claim; // what the log's registry member says
    const char* line;  // the end of the result line
    std::vector<std::string> held;
    TRecordResult result;
    uint16_t status;
};

void PrintTo(const ClaimFailure& c, std::ostream* os) {
    *os << c.name;
}

class CpgClaimFailure : public CpgClaimTest, public testing::WithParamInterface<ClaimFailure> {};

// A failure before any claim is a row of its own; one before the codeplug was sent gives the
// claim free; one after it leaves the pager suspect, its numbers held.
TEST_P(CpgClaimFailure, IsSettledByWhetherTheCodeplugWasSent) {
    const ClaimFailure& c = GetParam();
    Codeplug in = batch();
    if (std::string(c.name) == "OutOfRange") {
        in[3] |= 0x08;
    }
    const fs::path file = batchFile(in);
    pagerOn(1, '7', c.simulator);
    const TRun r = cpg({"program", "--log", (dir / "run.json").string(), file.string()});
    EXPECT_EQ(r.code, c.exit) << r.err;
    EXPECT_TRUE(r.out.ends_with(std::string(c.line) + "\n")) << r.out;
    EXPECT_EQ(holders(), c.held);
    const auto rows = historyOf("");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].result, c.result);
    EXPECT_EQ(rows[0].status, c.status);
    // A pager that did not answer is not known.
    EXPECT_EQ(rows[0].serial, std::string(c.claim) == "not claimed" ? "" : "7777777777");
    EXPECT_EQ(rows[0].image.empty(), c.result != TRecordResult::suspect);
    const auto lines = fileLines(dir / "run.json");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(contains(lines[0], "\"registry\":\"" + std::string(c.claim) + "\"}")) << lines[0];
}

INSTANTIATE_TEST_SUITE_P(Ends, CpgClaimFailure,
                         testing::Values(ClaimFailure{"DeadLine",
                                                      {"--dead-line"},
                                                      27,
                                                      "not claimed",
                                                      "no line-echo: an echo is missing or short",
                                                      {},
                                                      TRecordResult::failed,
                                                      7},
                                         ClaimFailure{"OutOfRange",
                                                      {"--software", "9"},
                                                      8,
                                                      "released",
                                                      "; claim released",
                                                      {},
                                                      TRecordResult::failed,
                                                      28},
                                         ClaimFailure{"NoConfirmation",
                                                      {"--no-confirmation"},
                                                      31,
                                                      "suspect",
                                                      "; suspect: its numbers stay held",
                                                      heldBy("7777777777", "suspect"),
                                                      TRecordResult::suspect,
                                                      11},
                                         ClaimFailure{"BitFlip",
                                                      {"--bit-flip"},
                                                      6,
                                                      "suspect",
                                                      "; suspect: its numbers stay held",
                                                      heldBy("7777777777", "suspect"),
                                                      TRecordResult::suspect,
                                                      17}),
                         [](const auto& info) { return std::string(info.param.name); });

// A backup that fails after the claim (the folder was there at the start, a file in its place
// by the second pager of a sequence): nothing was sent, so the claim is given free.
TEST_F(CpgClaimTest, ABackupThatFailsAfterTheClaimGivesItFree) {
    const fs::path in = batchFile(batch());
    TSimulatedPager& pager = pagerOn(1, '7', {"--fresh-pagers"});
    TChildProcess& run = start(
        {"program", "--sequential", "2", "--log", (dir / "run.json").string(), in.string()}, true);
    ASSERT_EQ(pager.count("codeplug programmed", 20s), 1);
    // The first pager is backed up by now; the second waits for Enter.
    fs::rename(dir / "backups", dir / "first-backups");
    std::ofstream(dir / "backups") << "a file where the folder should be";
    const TRun r = finish(run, "\n");
    EXPECT_EQ(r.code, 7) << r.err;
    EXPECT_TRUE(r.out.ends_with("; claim released\n")) << r.out;
    EXPECT_TRUE(contains(r.err, "Nothing was written.")) << r.err;
    EXPECT_EQ(holders(), heldBy("7777777777", "programmed"));
    const auto rows = historyOf("7777777778");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].result, TRecordResult::failed);
    EXPECT_EQ(rows[0].status, 16);
    EXPECT_TRUE(rows[0].image.empty());
    const auto lines = fileLines(dir / "run.json");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(contains(lines[1], "\"registry\":\"released\"}")) << lines[1];
}

// A suspect pager's numbers go to no other pager: the next one of a sequence passes over them,
// and that same pager programmed again well holds them as programmed.
TEST_F(CpgClaimTest, ASuspectPagersNumbersStayItsOwn) {
    const fs::path in = batchFile(batch());
    nextPager('7', {"--bit-flip"});
    ASSERT_EQ(cpg({"program", in.string()}).code, 6);
    EXPECT_EQ(holders(), heldBy("7777777777", "suspect"));

    TSimulatedPager& other = nextPager('8');
    const TRun next = cpg({"program", "--sequential", "1", "--no-prompt", in.string()});
    ASSERT_EQ(next.code, 0) << next.err;
    EXPECT_TRUE(contains(next.err, "COM1: 1 step of the sequence passed over: other pagers hold "
                                   "them\n"))
        << next.err;
    EXPECT_EQ(fieldText(other.stored(), fieldId::codeA), "0000003");
    EXPECT_EQ(fieldText(other.stored(), fieldId::inventory), "0000000200");

    nextPager('7');
    const TRun again = cpg({"program", in.string()});
    ASSERT_EQ(again.code, 0) << again.err;
    const auto held = holders();
    EXPECT_EQ(
        std::count_if(held.begin(), held.end(),
                      [](const std::string& h) { return h.ends_with(" 7777777777 programmed"); }),
        3);
}

// VORPAGER_REGISTRY=off: nothing claimed, nothing recorded, no file made; two pagers take the
// same numbers as before the registry.
TEST_F(CpgClaimTest, TheRegistryOffProgramsAsBefore) {
    const fs::path in = batchFile(batch());
    ::setenv("VORPAGER_REGISTRY", "off", 1);
    pagerOn(1, '4');
    const TRun first = cpg({"program", in.string()});
    nextPager('5');
    const TRun second = cpg({"program", in.string()});
    ::unsetenv("VORPAGER_REGISTRY");
    EXPECT_EQ(first.code, 0) << first.err;
    EXPECT_EQ(second.code, 0) << second.err;
    EXPECT_FALSE(fs::exists(registryFile()));
    const auto lines = programmingLog();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(contains(lines[1], "\"serial\":\"5555555555\"")) << lines[1];
    EXPECT_FALSE(contains(lines[1], "\"registry\"")) << lines[1];
}

// A registry that cannot be opened: status 10 with the cause, and the pager is not even read.
TEST_F(CpgClaimTest, ADamagedRegistryTouchesNoPager) {
    const fs::path in = batchFile(batch());
    std::ofstream(registryFile()) << std::string(4096, 'x');
    TSimulatedPager& pager = pagerOn(1, '4');
    const Codeplug before = pager.stored();
    const TRun r = cpg({"program", in.string()});
    EXPECT_EQ(r.code, 10) << r.err;
    EXPECT_TRUE(contains(r.err, "vorpager-cpg: registry: " + registryFile().string() +
                                    ": the file is damaged or is not a registry"))
        << r.err;
    EXPECT_TRUE(contains(r.err, "vorpager-cpg: no pager was touched\n")) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(pager.count("command read"), 0);
    EXPECT_EQ(pager.stored(), before);
    EXPECT_TRUE(backups().empty());
}

// The registry on a file system with no room left (a tmpfs of its own, filled up): status 10,
// the disk named, the pager as it was.
TEST_F(CpgClaimTest, ARegistryOnAFullDiskTouchesNoPager) {
    const fs::path full = dir / "full";
    fs::create_directories(full);
    if (std::system(("unshare -rm sh -c \"mount -t tmpfs -o size=64k tmpfs '" + full.string() +
                     "'\" >/dev/null 2>&1")
                        .c_str()) != 0) {
        GTEST_SKIP() << "no private mount namespace here (unshare -rm): a tmpfs cannot be mounted";
    }
    const fs::path in = batchFile(batch());
    TSimulatedPager& pager = pagerOn(1, '4');
    const Codeplug before = pager.stored();
    const std::string file = (full / "registry.sqlite").string();
    TChildProcess& child = *children.emplace_back(std::make_unique<TChildProcess>());
    ASSERT_TRUE(child.start(
        "/usr/bin/unshare",
        {"unshare", "-rm", "sh", "-c",
         "mount -t tmpfs -o size=64k tmpfs '" + full.string() + "' && { dd if=/dev/zero of='" +
             full.string() + "/fill' bs=4k 2>/dev/null; VORPAGER_REGISTRY='" + file + "' exec '" +
             (dir / "vorpager-cpg").string() + "' program '" + in.string() + "'; }"},
        false));
    const TRun r = finish(child);
    EXPECT_EQ(r.code, 10) << r.err;
    EXPECT_TRUE(contains(r.err, "vorpager-cpg: registry: " + file + ": the disk is full")) << r.err;
    EXPECT_EQ(pager.count("codeplug programmed"), 0);
    EXPECT_EQ(pager.stored(), before);
    EXPECT_TRUE(backups().empty());
}

// A registry that takes no claim (here a rule that refuses every new holding): the pager was
// read, but nothing was written to it.
TEST_F(CpgClaimTest, AClaimThatCannotBeWrittenWritesNothing) {
    const fs::path in = batchFile(batch());
    ASSERT_NE(registry(), nullptr);
    TRawDatabase raw(registryFile());
    ASSERT_EQ(raw.exec("CREATE TRIGGER no_claim BEFORE INSERT ON held BEGIN SELECT "
                       "RAISE(ABORT, 'no more claims'); END"),
              SQLITE_OK)
        << raw.error();
    TSimulatedPager& pager = pagerOn(1, '4');
    const Codeplug before = pager.stored();
    const TRun r = cpg({"program", in.string()});
    EXPECT_EQ(r.code, 10) << r.err;
    EXPECT_TRUE(contains(r.err, "vorpager-cpg: registry: " + registryFile().string() + ": "))
        << r.err;
    EXPECT_TRUE(contains(r.err, "no more claims")) << r.err;
    EXPECT_TRUE(contains(r.err, "vorpager-cpg: COM1: nothing was written to the pager\n")) << r.err;
    EXPECT_TRUE(r.out.ends_with(": the registry could not be opened or written; nothing was "
                                "written\n"))
        << r.out;
    EXPECT_EQ(pager.count("codeplug programmed"), 0);
    EXPECT_EQ(pager.stored(), before);
    EXPECT_TRUE(backups().empty());
    EXPECT_TRUE(holders().empty());
    ASSERT_EQ(programmingLog().size(), 1u);
    EXPECT_TRUE(programmingLog()[0].ends_with("\"status\":19,\"backup\":null,\"registry\":\"not "
                                              "written\"}"))
        << programmingLog()[0];
}

// A programmed pager whose record cannot be written: status 12, and its numbers stay claimed
// for it so that no other pager gets them.
TEST_F(CpgClaimTest, ARecordThatCannotBeWrittenEndsWithStatus12) {
    const fs::path in = batchFile(batch());
    ASSERT_NE(registry(), nullptr);
    TRawDatabase raw(registryFile());
    ASSERT_EQ(raw.exec("CREATE TRIGGER no_record BEFORE INSERT ON history BEGIN SELECT "
                       "RAISE(ABORT, 'no more records'); END"),
              SQLITE_OK)
        << raw.error();
    TSimulatedPager& pager = pagerOn(1, '4');
    const TRun r = cpg({"program", "--log", (dir / "run.json").string(), in.string()});
    EXPECT_EQ(r.code, 12) << r.err;
    EXPECT_EQ(pager.count("codeplug programmed"), 1);
    EXPECT_TRUE(contains(r.err, "no more records")) << r.err;
    EXPECT_TRUE(contains(r.err, "vorpager-cpg: COM1: the record of pager 4444444444 could not be "
                                "written: its numbers stay claimed for it"))
        << r.err;
    EXPECT_TRUE(r.out.ends_with(": programmed; its record could not be written, its numbers "
                                "stay claimed\n"))
        << r.out;
    EXPECT_EQ(holders(), heldBy("4444444444", "claimed"));
    const auto lines = fileLines(dir / "run.json");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].ends_with("\"registry\":\"not written\"}")) << lines[0];
}
