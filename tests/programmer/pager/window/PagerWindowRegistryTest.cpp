// The pager window with the registry of programmed pagers, on a real SQLite file in the test's
// run directory, against the simulated pager (serial number 0012345678): the question before
// numbers another pager holds are given again, the sequence that steps over them, each way a
// programming ends as the registry and programming.log keep it, and a registry that cannot be
// written.
#include "programmer/codeplug/model/FieldIds.h"
#include "programmer/codeplug/model/TCapcode.h"
#include "programmer/codeplug/model/TFieldList.h"
#include "programmer/pager/service/TPagerService.h"
#include "programmer/pager/window/TRegistryAccess.h"
#include "programmer/port/TransferStatus.h"
#include "programmer/registry/open/OpenRegistry.h"
#include "programmer/registry/sqlite/TSqliteStore.h"
#include "tests/programmer/pager/window/PagerWindowFixture.h"
#include "tests/programmer/registry/RawDatabase.h"
#include "tests/programmer/registry/TOtherStation.h"

#include <chrono>
#include <cstdio>
#include <fstream>

namespace {

namespace ts = transferStatus;

constexpr const char* simulatedSerial = "0012345678";
constexpr const char* noHint =
    " F1 Help \xB3 Press to acknowledge but reject conditions of message";

std::string nineDigits(uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%09lu", static_cast<unsigned long>(value));
    return text;
}

TPagerNumbers numbersOf(const TPagerStore::Codeplug& codeplug) {
    TByteBuffer image(256, 0);
    std::copy(codeplug.begin(), codeplug.end(), image.data());
    TPagerNumbers numbers;
    EXPECT_TRUE(TPagerNumbers::fromImage(image, numbers));
    return numbers;
}

class PagerWindowRegistryTest : public PagerWindowFixture {
protected:
    void SetUp() override {
        PagerWindowFixture::SetUp();
        settings.file = registryFile;
        settings.identity = {"BENCH-1", "ann", "vorpager", "1.0.0"};
        access = TRegistryAccess(settings, &openRegistry);
    }

    // The default codeplug on the desktop with this Code A (its default phase and frame) and
    // inventory number.
    void desktopNumbers(uint32_t codeA, const std::string& inventory = {}) {
        ASSERT_EQ(TGlobals::pager()->loadDefaultCodeplug(), 0);
        TFieldList fields;
        ASSERT_EQ(fields.build(&image()), TFieldList::stOk);
        fields.find(fieldId::codeA)->setText(nineDigits(codeA));
        fields.find(fieldId::frameA)->setText(std::to_string(TCapcode::defaultFrame(codeA)));
        fields.find(fieldId::phase)->setWord(TCapcode::defaultPhase(codeA));
        fields.find(fieldId::inventory)->setText(inventory);
        fields.storeAll(image());
    }
    TRecordingPagerWindow* claimingWindow(TPagerWindow::Operation operation) {
        TRecordingPagerWindow* window = newWindow(operation);
        window->useRegistry(access, "FLEET.CPG",
                            operation == &TPagerWindow::sequentialFlow ? "run-1" : "");
        return window;
    }
    // The rows the programmer under test wrote for the simulated pager, newest first.
    std::vector<TRegistryRecord> rows() { return bench2.history(simulatedSerial); }
    bool logSays(const std::string& part) {
        const auto lines = logLines();
        return !lines.empty() && lines.back().find(part) != std::string::npos;
    }

    std::filesystem::path registryFile = dir.path() / "registry.sqlite";
    TRegistrySettings settings;
    TRegistryAccess access;
    TOtherStation bench2{registryFile};
};

} // namespace

// Code A of the desktop is in another pager: the question names it, No is the default, and
// No programs nothing. The refusal is a row of its own.
TEST_F(PagerWindowRegistryTest, NumbersInAnotherPagerAreAskedAboutAndNoProgramsNothing) {
    startPager();
    ASSERT_TRUE(bench2.programmed("4711000815", codeANumbers(1000007)));
    desktopNumbers(1000007);
    const auto before = pager.stored();
    const auto desktop = imageBytes();
    h.expectGolden("address-in-use")
        .check([&] {
            EXPECT_TRUE(shows(" Query "));
            EXPECT_TRUE(shows("*** Address In Use ***"));
            // The sentence as the box wraps it, each row centred.
            EXPECT_TRUE(shows("Code A 001000007 is already in pager"));
            EXPECT_TRUE(shows("4711000815, programmed 2027-01-02 at"));
            EXPECT_TRUE(shows("station BENCH-2. Program anyway?"));
            EXPECT_TRUE(shows("Yes"));
            EXPECT_TRUE(shows("No"));
            EXPECT_TRUE(h.rowIs(24, noHint)); // No has the focus
        })
        .press(kb::Enter);
    TRecordingPagerWindow* window = claimingWindow(&TPagerWindow::programFlow);
    EXPECT_EQ(exec(window), ts::addressInUse);

    EXPECT_EQ(window->names(), std::vector<std::string>{"read"});
    EXPECT_EQ(pager.stored(), before);
    EXPECT_EQ(pager.count("command write"), 0);
    EXPECT_TRUE(backups().empty());
    EXPECT_EQ(imageBytes(), desktop);
    EXPECT_EQ(bench2.holders(),
              std::vector<std::string>{"address 001000007 codeA 4711000815 programmed"});
    const auto recorded = rows();
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0].result, TRecordResult::failed);
    EXPECT_EQ(recorded[0].status, ts::addressInUse);
    EXPECT_EQ(recorded[0].numbers.codeA, 1000007u);
    EXPECT_TRUE(recorded[0].image.empty());
    EXPECT_TRUE(logSays("\"status\":18,\"backup\":null,\"registry\":\"not claimed\"}"))
        << logLines().back();
}

TEST_F(PagerWindowRegistryTest, MoreNumbersInOtherPagersAreCountedAfterTheFirst) {
    startPager();
    ASSERT_TRUE(bench2.programmed("4711000815", codeANumbers(1000007)));
    ASSERT_TRUE(bench2.programmed("4711000816", codeANumbers(1000020, "0000000100")));
    desktopNumbers(1000007, "0000000100");
    h.check([&] {
         // The inventory number comes first, as the claim lists the numbers.
         EXPECT_TRUE(shows("Inventory number 0000000100 is"));
         EXPECT_TRUE(shows("4711000816"));
         EXPECT_TRUE(shows("BENCH-2. 1 more number is held by"));
         EXPECT_TRUE(shows("another pager. Program anyway?"));
         EXPECT_FALSE(shows("4711000815"));
     }).press('n');
    EXPECT_EQ(exec(claimingWindow(&TPagerWindow::programFlow)), ts::addressInUse);
}

// Yes gives the numbers to this pager, and its row says whose they were.
TEST_F(PagerWindowRegistryTest, YesProgramsThePagerAndRecordsTheReuse) {
    startPager({"--software", "12"});
    ASSERT_TRUE(bench2.programmed("4711000815", codeANumbers(1000007)));
    desktopNumbers(1000007);
    h.check([&] { EXPECT_TRUE(shows("*** Address In Use ***")); }).press('y');
    EXPECT_EQ(exec(claimingWindow(&TPagerWindow::programFlow)), 0);

    EXPECT_EQ(numbersOf(pager.stored()).codeA, 1000007u);
    EXPECT_EQ(bench2.holders(),
              std::vector<std::string>{"address 001000007 codeA 0012345678 programmed"});
    const auto recorded = rows();
    ASSERT_EQ(recorded.size(), 1u);
    const TRegistryRecord& r = recorded[0];
    EXPECT_EQ(r.result, TRecordResult::programmed);
    EXPECT_EQ(r.reused, "address 001000007 from 4711000815 (programmed)");
    EXPECT_EQ(r.station, "BENCH-1");
    EXPECT_EQ(r.port, "COM1");
    EXPECT_EQ(r.device, pager.link().string());
    EXPECT_EQ(r.softwareVersion, 12);
    EXPECT_EQ(r.archive, "FLEET.CPG");
    EXPECT_EQ(r.runId, "");
    const auto kept = backups();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(r.backup, kept[0].string());
    EXPECT_EQ(r.image, bytes(pager.stored()));
    EXPECT_TRUE(logSays("\"registry\":\"programmed\"}"));
}

// programming.log's line and the registry's row tell the same of the programming: the
// frequency, the archive, the station, the program and its version, and the run.
TEST_F(PagerWindowRegistryTest, TheLogLineTellsWhatTheRowTells) {
    startPager();
    desktopNumbers(1000007);
    EXPECT_EQ(exec(claimingWindow(&TPagerWindow::sequentialFlow)), 0);
    const auto recorded = rows();
    ASSERT_EQ(recorded.size(), 1u);
    const TRegistryRecord& r = recorded[0];
    EXPECT_EQ(r.archive, "FLEET.CPG");
    EXPECT_EQ(r.runId, "run-1");
    EXPECT_EQ(r.station, "BENCH-1");
    EXPECT_EQ(r.programVersion, "1.0.0");
    ASSERT_NE(r.numbers.frequency, 0);
    const auto lines = logLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("\"frequency\":" + std::to_string(r.numbers.frequency) +
                            ",\"archive\":\"FLEET.CPG\",\"station\":\"BENCH-1\",\"program\":"
                            "\"vorpager\",\"programVersion\":\"1.0.0\",\"run\":\"run-1\","),
              std::string::npos)
        << lines[0];
}

// Yes holds for the pager it was given for: a Retry of the same pager is not asked again,
// although its failure gave the numbers back to their pager.
TEST_F(PagerWindowRegistryTest, ARetryOfTheSamePagerIsNotAskedAgain) {
    startPager();
    ASSERT_TRUE(bench2.programmed("4711000815", codeANumbers(1000007)));
    desktopNumbers(1000007);
    std::ofstream(backupFolder()) << "a file where the folder should be";
    int questions = 0;
    h.check([&] { questions += shows("*** Address In Use ***") ? 1 : 0; })
        .press('y')
        .check([&] {
            EXPECT_TRUE(shows("File could not be opened!"));
            EXPECT_EQ(bench2.holders(),
                      std::vector<std::string>{"address 001000007 codeA 4711000815 programmed"});
        })
        .act([&] { std::filesystem::remove(backupFolder()); })
        .press(kb::Enter); // Retry
    EXPECT_EQ(exec(claimingWindow(&TPagerWindow::programFlow)), 0);
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(bench2.holders(),
              std::vector<std::string>{"address 001000007 codeA 0012345678 programmed"});
    const auto recorded = rows();
    ASSERT_EQ(recorded.size(), 2u);
    EXPECT_EQ(recorded[0].result, TRecordResult::programmed);
    EXPECT_EQ(recorded[1].result, TRecordResult::failed);
    EXPECT_EQ(recorded[1].status, ts::noBackup);
}

// Numbers of the sequence that other pagers hold are passed over: the pager gets the first
// step free of them, and the image holds it when the window ends.
TEST_F(PagerWindowRegistryTest, TheSequenceStepsOverNumbersOtherPagersHold) {
    startPager();
    ASSERT_TRUE(bench2.programmed("4711000815", codeANumbers(1000007)));
    ASSERT_TRUE(bench2.programmed("4711000816", codeANumbers(1000020, "0000000101")));
    desktopNumbers(1000007, "0000000100");
    TRecordingPagerWindow* window = claimingWindow(&TPagerWindow::sequentialFlow);
    EXPECT_EQ(exec(window), 0);
    EXPECT_EQ(window->sequenceSteps(), 2);

    const TPagerNumbers programmed = numbersOf(pager.stored());
    EXPECT_EQ(programmed.codeA, 1000009u);
    EXPECT_EQ(programmed.inventory, "0000000102");
    TPagerNumbers onDesktop;
    ASSERT_TRUE(TPagerNumbers::fromImage(image(), onDesktop));
    EXPECT_EQ(onDesktop, programmed);
    EXPECT_EQ(bench2.holders(),
              (std::vector<std::string>{"address 001000007 codeA 4711000815 programmed",
                                        "address 001000009 codeA 0012345678 programmed",
                                        "address 001000020 codeA 4711000816 programmed",
                                        "inventory 0000000101 inventory 4711000816 programmed",
                                        "inventory 0000000102 inventory 0012345678 programmed"}));
    const auto recorded = rows();
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0].runId, "run-1");
    EXPECT_EQ(recorded[0].numbers.codeA, 1000009u);
}

// With nothing in its way the sequence programs the desktop's own numbers.
TEST_F(PagerWindowRegistryTest, ASequenceWithNothingInItsWayProgramsTheDesktopsNumbers) {
    startPager();
    desktopNumbers(1000007, "0000000100");
    const auto desktop = imageBytes();
    TRecordingPagerWindow* window = claimingWindow(&TPagerWindow::sequentialFlow);
    EXPECT_EQ(exec(window), 0);
    EXPECT_EQ(window->sequenceSteps(), 0);
    EXPECT_EQ(imageBytes(), desktop);
    EXPECT_EQ(numbersOf(pager.stored()).codeA, 1000007u);
}

// How each programming ends in the registry: nothing claimed when it ended before the claim,
// the numbers given free when the codeplug never went out, held as suspect when it may have.
struct EndingCase {
    const char* name;
    std::vector<std::string> options;
    bool leaveBeforeWrite; // the pager leaves the nest between the read and the write
    bool sequence;
    ushort result;
    TRecordResult row;
    const char* held;    // the state of the pager's numbers, "" for none held
    const char* logWord; // programming.log's "registry"
    bool sent;           // the row keeps the bytes sent
};

void PrintTo(const EndingCase& c, std::ostream* os) {
    *os << c.name;
}

class ProgrammingEnding : public PagerWindowRegistryTest,
                          public ::testing::WithParamInterface<EndingCase> {};

TEST_P(ProgrammingEnding, IsKeptInTheRegistryAndTheLog) {
    const EndingCase& c = GetParam();
    startPager(c.options);
    desktopNumbers(1000007, "0000000100");
    image()[3] |= 0x08; // Out of Range Indicator: software 9 refuses it
    const auto desktop = imageBytes();
    ASSERT_TRUE(bench2.programmed("4711000815", codeANumbers(1000008)));
    h.press(kb::Esc); // Abort, or Ok for the Out of Range message
    TRecordingPagerWindow* window =
        claimingWindow(c.sequence ? &TPagerWindow::sequentialFlow : &TPagerWindow::programFlow);
    if (c.leaveBeforeWrite) {
        window->beforeWrite = [&] { pager.stop(); };
    }
    EXPECT_EQ(exec(window), c.result);
    EXPECT_EQ(imageBytes(), desktop);

    std::vector<std::string> expected = {"address 001000008 codeA 4711000815 programmed"};
    if (*c.held != '\0') {
        expected = {"address 001000007 codeA 0012345678 " + std::string(c.held), expected[0],
                    "inventory 0000000100 inventory 0012345678 " + std::string(c.held)};
    }
    EXPECT_EQ(bench2.holders(), expected);
    std::vector<TRegistryRecord> recorded;
    for (const TRegistryRecord& row : bench2.history()) {
        if (row.station == "BENCH-1") {
            recorded.push_back(row);
        }
    }
    ASSERT_EQ(recorded.size(), 1u);
    const TRegistryRecord& r = recorded[0];
    EXPECT_EQ(r.result, c.row);
    EXPECT_EQ(r.status, c.result);
    EXPECT_EQ(r.numbers.codeA, 1000007u);
    EXPECT_EQ(r.image.empty(), !c.sent);
    EXPECT_TRUE(logSays("\"registry\":\"" + std::string(c.logWord) + "\"}")) << logLines().back();
}

INSTANTIATE_TEST_SUITE_P(Endings, ProgrammingEnding,
                         ::testing::Values(EndingCase{"NoPagerInTheNest",
                                                      {"--dead-line"},
                                                      false,
                                                      false,
                                                      ts::noEcho,
                                                      TRecordResult::failed,
                                                      "",
                                                      "not claimed",
                                                      false},
                                           EndingCase{"OutOfRange",
                                                      {"--software", "9"},
                                                      false,
                                                      false,
                                                      ts::outOfRange,
                                                      TRecordResult::failed,
                                                      "",
                                                      "not claimed",
                                                      false},
                                           EndingCase{"PagerGoneBeforeTheWrite",
                                                      {},
                                                      true,
                                                      false,
                                                      ts::notAvailable,
                                                      TRecordResult::failed,
                                                      "",
                                                      "released",
                                                      false},
                                           EndingCase{"PagerGoneInASequence",
                                                      {},
                                                      true,
                                                      true,
                                                      ts::notAvailable,
                                                      TRecordResult::failed,
                                                      "",
                                                      "released",
                                                      false},
                                           EndingCase{"NoConfirmation",
                                                      {"--no-confirmation"},
                                                      false,
                                                      false,
                                                      ts::confirmTimeout,
                                                      TRecordResult::suspect,
                                                      "suspect",
                                                      "suspect",
                                                      true},
                                           EndingCase{"StoredSomethingElse",
                                                      {"--bit-flip"},
                                                      false,
                                                      true,
                                                      ts::notStored,
                                                      TRecordResult::suspect,
                                                      "suspect",
                                                      "suspect",
                                                      true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A Retry after a write that was not confirmed reads the pager again: the same pager takes
// its suspect numbers back and is programmed.
TEST_F(PagerWindowRegistryTest, ASuspectPagerProgrammedAgainHoldsItsNumbersAsProgrammed) {
    startPager({"--no-confirmation"});
    desktopNumbers(1000007);
    h.check([&] {
         EXPECT_TRUE(shows("A timeout has occurred!"));
         EXPECT_EQ(bench2.holders(),
                   std::vector<std::string>{"address 001000007 codeA 0012345678 suspect"});
         pager.stop();
         ASSERT_TRUE(pager.start()) << pager.error();
     }).press(kb::Enter);
    EXPECT_EQ(exec(claimingWindow(&TPagerWindow::programFlow)), 0);
    EXPECT_EQ(bench2.holders(),
              std::vector<std::string>{"address 001000007 codeA 0012345678 programmed"});
    const auto recorded = rows();
    ASSERT_EQ(recorded.size(), 2u);
    EXPECT_EQ(recorded[0].result, TRecordResult::programmed);
    EXPECT_EQ(recorded[1].result, TRecordResult::suspect);
}

// A damaged registry file: the box names the cause before the pager is even read.
TEST_F(PagerWindowRegistryTest, ARegistryThatCannotBeOpenedEndsTheProgrammingUntouched) {
    startPager();
    desktopNumbers(1000007);
    const auto before = pager.stored();
    const auto damaged = dir.path() / "damaged.sqlite";
    std::ofstream(damaged) << std::string(4096, 'x');
    settings.file = damaged;
    access = TRegistryAccess(settings, &openRegistry);
    h.check([&] {
         EXPECT_TRUE(shows(" Error "));
         EXPECT_TRUE(shows("*** Registry Error ***"));
         EXPECT_TRUE(shows("The registry could not be written!"));
         EXPECT_TRUE(shows("The pager has not been touched."));
         EXPECT_TRUE(shows(damaged.string() + ":"));
         EXPECT_TRUE(shows("the file is damaged or is not a"));
     }).press(kb::Enter);
    TRecordingPagerWindow* window = claimingWindow(&TPagerWindow::programFlow);
    EXPECT_EQ(exec(window), ts::noRegistry);
    EXPECT_TRUE(window->names().empty());
    EXPECT_EQ(pager.count("wake-up", std::chrono::milliseconds(0)), 0);
    EXPECT_EQ(pager.stored(), before);
    EXPECT_TRUE(logSays("\"status\":19,\"backup\":null,\"registry\":\"not written\"}"));
}

// Another program holds the registry's write lock past the wait: the claim after the read
// fails, and nothing is written to the pager.
TEST_F(PagerWindowRegistryTest, ARegistryThatCannotBeWrittenLeavesThePagerUntouched) {
    startPager();
    desktopNumbers(1000007);
    const auto before = pager.stored();
    TRawDatabase holder(registryFile);
    ASSERT_EQ(holder.exec("BEGIN IMMEDIATE"), SQLITE_OK) << holder.error();
    access = TRegistryAccess(settings, [](const TRegistrySettings& s, TRegistryStatus& status) {
        auto store = TSqliteStore::open(s.file, status, std::chrono::milliseconds(50));
        return store != nullptr ? std::make_unique<TRegistry>(std::move(store), s.identity)
                                : nullptr;
    });
    h.check([&] {
         EXPECT_TRUE(shows("*** Registry Error ***"));
         EXPECT_TRUE(shows("another program holds the"));
         EXPECT_TRUE(shows("locked and did not let go within 50"));
     }).press(kb::Enter);
    TRecordingPagerWindow* window = claimingWindow(&TPagerWindow::sequentialFlow);
    EXPECT_EQ(exec(window), ts::noRegistry);
    EXPECT_EQ(window->names(), std::vector<std::string>{"read"});
    EXPECT_EQ(pager.count("command write"), 0);
    EXPECT_EQ(pager.stored(), before);
    EXPECT_TRUE(backups().empty());
    holder.exec("ROLLBACK");
    EXPECT_TRUE(bench2.holders().empty());
    EXPECT_TRUE(rows().empty());
}

// The registry locked by another program while the pager is written: the pager is
// programmed, the box says its record is missing, and its numbers stay held as claimed.
TEST_F(PagerWindowRegistryTest, ASettleThatCannotBeWrittenLeavesTheNumbersClaimed) {
    startPager();
    desktopNumbers(1000007);
    access = TRegistryAccess(settings, [](const TRegistrySettings& s, TRegistryStatus& status) {
        auto store = TSqliteStore::open(s.file, status, std::chrono::milliseconds(50));
        return store != nullptr ? std::make_unique<TRegistry>(std::move(store), s.identity)
                                : nullptr;
    });
    TRawDatabase holder(registryFile);
    TRecordingPagerWindow* window = claimingWindow(&TPagerWindow::programFlow);
    window->beforeWrite = [&] { ASSERT_EQ(holder.exec("BEGIN IMMEDIATE"), SQLITE_OK); };
    h.check([&] {
         EXPECT_TRUE(shows("*** Registry Error ***"));
         EXPECT_TRUE(shows("The record of the programming could"));
         EXPECT_TRUE(shows("not be written!  Its numbers stay"));
     }).press(kb::Enter);
    EXPECT_EQ(exec(window), 0);
    EXPECT_EQ(numbersOf(pager.stored()).codeA, 1000007u);
    holder.exec("ROLLBACK");
    EXPECT_EQ(bench2.holders(),
              std::vector<std::string>{"address 001000007 codeA 0012345678 claimed"});
    EXPECT_TRUE(rows().empty());
    EXPECT_TRUE(logSays("\"status\":0,") && logSays("\"registry\":\"not written\"}"));
}

// VORPAGER_REGISTRY=off: no file, no claim, and the log line as it has always been.
TEST_F(PagerWindowRegistryTest, WithTheRegistryOffNothingIsClaimedOrRecorded) {
    startPager();
    ASSERT_TRUE(bench2.programmed("4711000815", codeANumbers(1000007)));
    desktopNumbers(1000007);
    ::setenv(TRegistrySettings::variable, "off", 1);
    TRegistrySettings off = TRegistrySettings::fromEnvironment(backupFolder(), "vorpager", "1");
    ::unsetenv(TRegistrySettings::variable);
    ASSERT_TRUE(off.off);
    access = TRegistryAccess(off, &openRegistry);
    EXPECT_EQ(exec(claimingWindow(&TPagerWindow::programFlow)), 0);
    EXPECT_EQ(bench2.holders(),
              std::vector<std::string>{"address 001000007 codeA 4711000815 programmed"});
    EXPECT_TRUE(rows().empty());
    ASSERT_FALSE(logLines().empty());
    EXPECT_EQ(logLines().back().find("registry"), std::string::npos) << logLines().back();
    EXPECT_EQ(access.opened(), nullptr);
}
