// vorpager-cpg read and program against the pager simulator, as a bench script runs them:
// from a copy of the program with its EXEC file, so that the backups land beside that copy.
#include "platform/pc/TPseudoTerminal.h"
#include "tests/platform/pc/TLineHolder.h"
#include "tests/tools/cpg/CpgPagerFixture.h"
#include "tests/tools/cpg/TCpgRun.h"

#include <algorithm>
#include <fstream>
#include <sys/stat.h>

namespace {

class CpgPagerTest : public CpgPagerFixture {};

} // namespace

TEST_F(CpgPagerTest, ReadPutsThePagersCodeplugIntoAnArchive) {
    TSimulatedPager& pager = pagerOn(1, '3');
    const TRun r = cpg({"read", (dir / "out.cpg").string()});
    ASSERT_EQ(r.code, 0) << r.err;
    // The stored codeplug carries the changed serial number and byte 7, so an archive of plain
    // defaults would not match.
    EXPECT_EQ(archived(dir / "out.cpg"), pager.stored());
    EXPECT_EQ(r.out, "COM1: serial 3333333333, software 12: read into " +
                         (dir / "out.cpg").string() + "\n");
    // Not a terminal: one plain line for the step.
    EXPECT_TRUE(contains(r.err, "COM1: reading: 809/809 bytes in ")) << r.err;
    // Standard error is captured here, not shown on a terminal, so the progress line must not be
    // redrawn with carriage returns.
    EXPECT_FALSE(contains(r.err, "\r"));
    EXPECT_TRUE(backups().empty()); // a read overwrites nothing

    // Quiet drops the result line as well as the progress, and the exit status is then all that
    // tells of success.
    const TRun quiet = cpg({"read", "--quiet", (dir / "again.cpg").string()});
    EXPECT_EQ(quiet.code, 0) << quiet.err;
    EXPECT_EQ(quiet.out, "");
    EXPECT_EQ(quiet.err, "");
}

// The result lines are what a script reads: read and program whose standard output cannot
// take them fail with 4 as the listings do, not with the status of success.
TEST_F(CpgPagerTest, ResultsThatStandardOutputCannotTakeFail) {
    TSimulatedPager& pager = pagerOn(1, '3');
    for (const std::string& command : {"read '" + (dir / "out.cpg").string() + "'",
                                       "program '" + (dir / "Vorpager.ini").string() + "'"}) {
        SCOPED_TRACE(command);
        TChildProcess& child = *children.emplace_back(std::make_unique<TChildProcess>());
        // Linux's /dev/full refuses all writes as if the disk were full. The shell is needed for
        // the redirection, and exec puts the tool in its place, so the status seen is the tool's
        // own. The single quotes keep a path with blanks in one piece.
        ASSERT_TRUE(child.start(
            "/bin/sh",
            {"sh", "-c",
             "exec '" + (dir / "vorpager-cpg").string() + "' " + command + " >/dev/full"},
            false));
        const TRun r = finish(child);
        EXPECT_EQ(r.code, 4);
        EXPECT_TRUE(contains(r.err, "vorpager-cpg: standard output could not be written\n"))
            << r.err;
    }
    EXPECT_TRUE(fs::exists(dir / "out.cpg")) << "the read was kept";
    // Status 4 speaks of the output alone: the pager work was done before the line was lost. The
    // read programs nothing, so one such line for both runs is right.
    EXPECT_EQ(pager.count("codeplug programmed", 1s), 1) << "the programming went through";
}

// A reader of the result lines that went away stops no transfer: the pager is programmed and
// logged, then the program ends as SIGPIPE ends other tools, quietly. A pager that failed
// keeps its own status.
TEST_F(CpgPagerTest, AClosedPipeOnStandardOutputStopsNoTransfer) {
    TSimulatedPager& pager = pagerOn(1, '3');
    const std::string program = (dir / "vorpager-cpg").string();
    const TClosedPipeRun r =
        runCpgIntoClosedPipe({"program", (dir / "Vorpager.ini").string()}, program);
    EXPECT_EQ(r.signal, SIGPIPE) << "exit " << r.code << ": " << r.err;
    EXPECT_FALSE(contains(r.err, "standard output")) << r.err;
    EXPECT_EQ(pager.count("codeplug programmed", 1s), 1);
    const auto lines = programmingLog();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(contains(lines[0], "\"result\":\"programmed\"")) << lines[0];

    const TClosedPipeRun read = runCpgIntoClosedPipe({"read", (dir / "out.cpg").string()}, program);
    EXPECT_EQ(read.signal, SIGPIPE) << "exit " << read.code;
    EXPECT_EQ(archived(dir / "out.cpg"), pager.stored());

    pagers.clear();
    pagerOn(1, '3', {"--dead-line"});
    const TClosedPipeRun failed =
        runCpgIntoClosedPipe({"program", (dir / "Vorpager.ini").string()}, program);
    EXPECT_EQ(failed.signal, 0);
    EXPECT_EQ(failed.code, 27) << failed.err;
}

// As F4: read, backup of what the pager held, the merge under the masking table, the write,
// and the read-back; a line to programming.log beside the backups and to --log.
TEST_F(CpgPagerTest, ProgramBacksUpMergesWritesAndVerifies) {
    // The port is given in lower case below and comes out as COM2 in the results, which shows that
    // its case does not matter.
    TSimulatedPager& pager = pagerOn(2, '4');
    // Taken before the run, because programming overwrites the simulator's store. It serves both
    // as the base of the expected merge and as the expected backup.
    const Codeplug before = pager.stored();
    const fs::path log = dir / "run.json";
    const TRun r =
        cpg({"program", "--port", "com2", "--log", log.string(), (dir / "Vorpager.ini").string()});
    ASSERT_EQ(r.code, 0) << r.err;
    // The pager must end up with the merge and not with a plain copy of the input: byte 7, set to
    // 0x5A in pagerOn, has to survive from the pager.
    EXPECT_EQ(pager.stored(), merged(before, desktop));
    EXPECT_EQ(pager.count("command read"), 2); // the read and the read-back
    const auto kept = backups();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_TRUE(contains(kept[0].filename().string(), "-4444444444.cpg")) << kept[0];
    EXPECT_EQ(archived(kept[0]), before);
    struct stat st {};
    ASSERT_EQ(::stat(kept[0].c_str(), &st), 0);
    // The mask drops the file type bits and leaves the permissions: read and write for the owner,
    // nothing for others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    EXPECT_EQ(r.out, "COM2: serial 4444444444, inventory none, Code A 0000001, Code B none: "
                     "programmed\n");
    for (const char* step : {"COM2: reading: 809/809 bytes", "COM2: writing: 1,321/1,321 bytes",
                             "COM2: verifying: 809/809 bytes"}) {
        EXPECT_TRUE(contains(r.err, step)) << step << " in " << r.err;
    }
    EXPECT_TRUE(contains(r.err, "COM2: backup " + kept[0].string())) << r.err;

    const auto lines = programmingLog();
    ASSERT_EQ(lines.size(), 1u);
    // Both logs get the same line, so comparing them whole also shows that the --log file holds
    // nothing more.
    EXPECT_EQ(fileLines(log), lines);
    for (const std::string& part :
         {std::string("\"port\":\"COM2\""), std::string("\"serial\":\"4444444444\""),
          std::string("\"software\":12"), std::string("\"codeA\":\"0000001\""),
          std::string("\"result\":\"programmed\""), "\"backup\":\"" + kept[0].string() + "\""}) {
        EXPECT_TRUE(contains(lines[0], part)) << part << " in " << lines[0];
    }
    ASSERT_EQ(::stat(log.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// Three pagers, numbers counted up after each as Shift-F4 does; --next keeps the fourth's.
TEST_F(CpgPagerTest, SequentialProgrammingCountsUpAsShiftF4) {
    const fs::path in = dir / "batch.cpg";
    // The inventory ends in 199 so that the first step has to carry over two digits: 199, 200, 201
    // for the three pagers.
    archive(in, withFields(desktop, {{fieldId::inventory, "0000000199"}}));
    // One simulator stands in for all three pagers, as nobody changes it between the rounds. That
    // is why the serial number is the same on each result line while inventory and Code A move on.
    TSimulatedPager& pager = pagerOn(1, '5');
    const TRun r = cpg({"program", "--sequential", "3", "--no-prompt", "--next",
                        (dir / "next.cpg").string(), in.string()});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out,
              "COM1: pager 1 of 3: serial 5555555555, inventory 0000000199, Code A 0000001, Code "
              "B none: programmed\n"
              "COM1: pager 2 of 3: serial 5555555555, inventory 0000000200, Code A 0000002, Code "
              "B none: programmed\n"
              "COM1: pager 3 of 3: serial 5555555555, inventory 0000000201, Code A 0000003, Code "
              "B none: programmed\n");
    EXPECT_TRUE(contains(r.err, "COM1: 3 of 3 pagers programmed")) << r.err;
    EXPECT_EQ(fieldText(pager.stored(), fieldId::inventory), "0000000201");
    // The three backups share a serial number, so their names must differ in some other part or a
    // later one would replace an earlier one.
    EXPECT_EQ(backups().size(), 3u);
    const auto lines = programmingLog();
    ASSERT_EQ(lines.size(), 3u);
    // Lines are appended in the order of programming, so index 2 is the third pager.
    EXPECT_TRUE(contains(lines[2], "\"inventory\":\"0000000201\",\"codeA\":\"0000003\""))
        << lines[2];
    // The numbers are counted up after the last pager too: 201 becomes 202 and Code A 3 becomes 4,
    // ready for the next batch.
    const Codeplug next = archived(dir / "next.cpg");
    EXPECT_EQ(fieldText(next, fieldId::inventory), "0000000202");
    EXPECT_EQ(fieldText(next, fieldId::codeA), "0000004");
    // The counting must not reach the input archive, which still holds 199.
    EXPECT_EQ(archived(in), withFields(desktop, {{fieldId::inventory, "0000000199"}}));
}

// A bench that puts a new pager in the nest after each one verified: each of the three is
// another pager, read, backed up, written and verified on its own.
TEST_F(CpgPagerTest, SequentialProgrammingMeetsANewPagerEachTime) {
    const fs::path in = dir / "batch.cpg";
    archive(in, withFields(desktop, {{fieldId::inventory, "0000000299"}}));
    TSimulatedPager& pager = pagerOn(1, '5', {"--fresh-pagers"});
    const TRun r = cpg({"program", "--sequential", "3", "--no-prompt", in.string()});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(
        r.out,
        "COM1: pager 1 of 3: serial 5555555555, inventory 0000000299, Code A 0000001, Code B none: "
        "programmed\n"
        "COM1: pager 2 of 3: serial 5555555556, inventory 0000000300, Code A 0000002, Code B none: "
        "programmed\n"
        "COM1: pager 3 of 3: serial 5555555557, inventory 0000000301, Code A 0000003, Code B none: "
        "programmed\n");
    // "programmed" is the verdict of the read-back: each one was verified.
    std::size_t verified = 0;
    for (auto at = r.err.find("COM1: verifying: 809/809 bytes"); at != std::string::npos;
         at = r.err.find("COM1: verifying: 809/809 bytes", at + 1)) {
        ++verified;
    }
    EXPECT_EQ(verified, 3u) << r.err;
    EXPECT_EQ(pager.count("a new pager in the nest"), 2);
    // Each backup is of another pager, as it came: the first the preset one, then new ones.
    const auto kept = backups();
    ASSERT_EQ(kept.size(), 3u);
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const std::string serial = "555555555" + std::to_string(5 + i);
        EXPECT_TRUE(contains(kept[i].filename().string(), "-" + serial + ".cpg")) << kept[i];
        EXPECT_EQ(fieldText(archived(kept[i]), fieldId::serialNumber), serial);
    }
    Codeplug preset = TPagerStore::defaultCodeplug();
    std::fill_n(preset.begin() + 92, 10, '5');
    preset[7] = 0x5A;
    EXPECT_EQ(archived(kept[0]), preset);
    Codeplug fresh = TPagerStore::defaultCodeplug();
    std::copy_n("5555555557", 10, fresh.begin() + 92);
    EXPECT_EQ(archived(kept[2]), fresh);
    const Codeplug last = pager.stored();
    EXPECT_EQ(fieldText(last, fieldId::serialNumber), "5555555557");
    EXPECT_EQ(fieldText(last, fieldId::codeA), "0000003");
    const auto lines = programmingLog();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(contains(lines[1], "\"serial\":\"5555555556\"")) << lines[1];
}

// Between pagers the tool waits for a line on standard input; its end stops the run.
TEST_F(CpgPagerTest, SequentialProgrammingWaitsForEnterBetweenPagers) {
    pagerOn(1, '6');
    // The last argument gives the child an input the test can write to, which the prompt between
    // pagers reads.
    TChildProcess& child =
        start({"program", "--sequential", "3", (dir / "Vorpager.ini").string()}, true);
    // One line answers the prompt for pager 2. The prompt for pager 3 then meets the end of the
    // input, so two pagers are programmed and the run still counts as a success.
    const TRun r = finish(child, "\n");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(contains(r.err, "Put pager 2 of 3 in the nest of COM1 and press Enter")) << r.err;
    // An answer from a pipe is not echoed: the prompt's line is ended, so that the next
    // step's line starts on a line of its own.
    EXPECT_TRUE(contains(r.err, "(q and Enter to stop): \nCOM1: reading: ")) << r.err;
    EXPECT_TRUE(contains(r.err, "(q and Enter to stop): \nCOM1: 2 of 2")) << r.err;
    // The total drops to the pagers that were reached, 2 of 2, and the pager not reached is named
    // separately.
    EXPECT_TRUE(contains(r.err, "COM1: 2 of 2 pagers programmed, stopped before pager 3")) << r.err;
    EXPECT_EQ(programmingLog().size(), 2u);
}

// Two nests at once, each port kept to one program; a port another program holds is busy,
// with the holder named.
TEST_F(CpgPagerTest, TwoPortsRunSideBySide) {
    std::vector<std::unique_ptr<TSimulatorProcess>> nests;
    for (int com = 1; com <= 2; ++com) {
        // At the line's own pace, so that the two runs overlap.
        const fs::path folder = dir / ("paced" + std::to_string(com));
        fs::create_directories(folder);
        Codeplug own = TPagerStore::defaultCodeplug();
        std::fill_n(own.begin() + 92, 10, static_cast<char>('0' + com));
        ASSERT_TRUE(TPagerStore(folder / "pager.cpg").save(own));
        nests.push_back(std::make_unique<TSimulatorProcess>());
        ASSERT_TRUE(nests.back()->start(
            PAGERSIM_PATH,
            {"--link", (folder / "COM").string(), "--store", (folder / "pager.cpg").string()}, 20s))
            << nests.back()->error();
        ::setenv(("VORPAGER_COM" + std::to_string(com)).c_str(), (folder / "COM").c_str(), 1);
    }
    // Two codeplugs of their own: the registry would give one Code A to one pager only.
    archive(dir / "second.cpg", withFields(desktop, {{fieldId::codeA, "0000002"}}));
    TChildProcess& first = start({"program", "--port", "COM1", (dir / "Vorpager.ini").string()});
    TChildProcess& second = start({"program", "--port", "COM2", (dir / "second.cpg").string()});
    const TRun a = finish(first);
    const TRun b = finish(second);
    EXPECT_EQ(a.code, 0) << a.err;
    EXPECT_EQ(b.code, 0) << b.err;
    EXPECT_TRUE(contains(a.out, "COM1: serial 1111111111")) << a.out;
    EXPECT_TRUE(contains(b.out, "COM2: serial 2222222222")) << b.out;
    EXPECT_EQ(backups().size(), 2u);
    const auto lines = programmingLog();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return contains(l, "\"port\":\"COM2\""); }),
              1);

    // While another program has COM1's line open, a run there is told who holds it.
    TLineHolder holder(TLineHolder::How::plainOpen, nests[0]->devicePath());
    ASSERT_TRUE(holder.ok());
    const TRun busy = cpg({"program", (dir / "Vorpager.ini").string()});
    EXPECT_EQ(busy.code, 5);
    EXPECT_TRUE(contains(busy.err, "COM1: *** Device I/O Error *** The hard-contact interface is "
                                   "currently busy, retry later! (status 3)"))
        << busy.err;
    EXPECT_TRUE(contains(busy.err, "vorpager-cpg: COM1: " + (dir / "paced1" / "COM").string() +
                                       " is held by sleep (pid " + std::to_string(holder.pid()) +
                                       ")."))
        << busy.err;
    EXPECT_EQ(backups().size(), 2u);
    ::unsetenv("VORPAGER_COM1");
    ::unsetenv("VORPAGER_COM2");
}

// One row of the failure table: how the simulator misbehaves, and what the tool must then return,
// say and leave in the pager.
struct FailureCase {
    const char* name;
    std::vector<std::string> simulator; // empty: no simulator, COM1 names a missing device
    // A status reported with the message can come through as 20 plus its number, as status 7 does
    // with 27. Others have a code of their own: status 17 ends with 6 and the busy port's status 3
    // with 5.
    int exit;
    const char* says;
    bool written; // whether the pager's codeplug changed
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FailureCase. Failures then show the case's name instead of its raw bytes.
void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

class CpgPagerFailure : public CpgPagerTest, public testing::WithParamInterface<FailureCase> {};

// Each class of failure has its exit status, and its message on standard error.
TEST_P(CpgPagerFailure, HasItsExitStatusAndMessage) {
    const FailureCase& c = GetParam();
    Codeplug in = desktop;
    // Sets one more bit in the input and keeps the others, which turns on the option that this
    // case's message names. The simulator is started as version 9, which has to refuse it.
    if (std::string(c.name) == "OutOfRange") {
        in[3] |= 0x08;
    }
    archive(dir / "in.cpg", in);
    // Stays null when there is no simulator, and the check of the pager's codeplug at the end is
    // then skipped.
    const Codeplug* before = nullptr;
    Codeplug previous{};
    if (c.simulator.empty()) {
        ::setenv("VORPAGER_COM1", (dir / "no-such-tty").c_str(), 1);
    } else {
        TSimulatedPager& pager = pagerOn(1, '7', c.simulator);
        previous = pager.stored();
        before = &previous;
    }
    if (std::string(c.name) == "NoBackup") {
        // A plain file under the folder's name keeps the tool from creating the folder, so the
        // backup cannot be made and nothing may be written to the pager.
        std::ofstream(dir / "backups") << "a file where the folder should be";
    }
    const TRun r = cpg({"program", (dir / "in.cpg").string()});
    EXPECT_EQ(r.code, c.exit) << r.err;
    EXPECT_TRUE(contains(r.err, c.says)) << r.err;
    if (before != nullptr) {
        // Compares "changed" with what the case expects, so it works both ways: BitFlip must leave
        // a changed codeplug behind although the run failed, while the other simulated cases must
        // leave the old one.
        EXPECT_EQ(pagers.back()->stored() != *before, c.written);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Classes, CpgPagerFailure,
    testing::Values(
        FailureCase{"MissingDevice",
                    {},
                    5,
                    "COM1: *** Device I/O Error *** Specified hard-contact port is not available",
                    false},
        FailureCase{"DeadLine",
                    {"--dead-line"},
                    27,
                    "No line-echo detected!  Check hard-contact port is properly setup and "
                    "connected. (status 7)",
                    false},
        FailureCase{"BitFlip",
                    {"--bit-flip"},
                    6,
                    "The pager did not store the codeplug that was sent!  Check the nest contacts "
                    "and program it again. (status 17)",
                    true},
        FailureCase{"NoBackup",
                    {"--software", "12"},
                    7,
                    "File could not be opened! (Not a directory) Nothing was written.",
                    false},
        FailureCase{
            "OutOfRange",
            {"--software", "9"},
            8,
            "does not support setting \"Out of Range Indicator\" Option Nothing was written.",
            false},
        FailureCase{"NoPassword",
                    {"--password", "OPEN"},
                    32,
                    "give it with --password-file FILE or VORPAGER_PAGER_PASSWORD",
                    false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CpgPagerTest, TheMissingDeviceIsNamed) {
    ::setenv("VORPAGER_COM1", (dir / "no-such-tty").c_str(), 1);
    const TRun r = cpg({"read", (dir / "out.cpg").string()});
    EXPECT_EQ(r.code, 5);
    EXPECT_TRUE(contains(r.err, "vorpager-cpg: COM1: The device " + (dir / "no-such-tty").string() +
                                    " does not exist.\n"))
        << r.err;
    // The device is missing, so no empty or partial archive may appear under the requested name.
    EXPECT_FALSE(fs::exists(dir / "out.cpg"));
}

// The download password comes from a file or the environment, never the command line.
TEST_F(CpgPagerTest, ThePasswordComesFromAFileOrTheEnvironment) {
    TSimulatedPager& pager = pagerOn(1, '8', {"--password", "OPEN 42", "--retries", "100"});
    // The file holds the password in lower case and with a line end, while the pager expects "OPEN
    // 42". The read succeeds only if the tool drops the line end and raises the letters.
    std::ofstream(dir / "password") << "open 42\n";
    TRun r =
        cpg({"read", "--password-file", (dir / "password").string(), (dir / "a.cpg").string()});
    EXPECT_EQ(r.code, 0) << r.err;
    ::setenv("VORPAGER_PAGER_PASSWORD", "OPEN 42", 1);
    r = cpg({"program", (dir / "Vorpager.ini").string()});
    EXPECT_EQ(r.code, 0) << r.err;
    // One acceptance for the read and three for the programming make 4.
    EXPECT_EQ(pager.count("password accepted"), 4); // the read; the read, write and read-back
    ::setenv("VORPAGER_PAGER_PASSWORD", "WRONG", 1);
    r = cpg({"read", (dir / "b.cpg").string()});
    EXPECT_EQ(r.code, 29) << r.err; // 20 + 9, refused
    EXPECT_TRUE(contains(r.err, "The password sent is invalid!")) << r.err;
    ::unsetenv("VORPAGER_PAGER_PASSWORD");

    // Both spellings, with the value as the next argument and after an equals sign, must be
    // refused with the explanation and not as an unknown option.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"read", "--password", "OPEN 42", "x.cpg"},
          std::vector<std::string>{"read", "--password=OPEN", "x.cpg"}}) {
        r = cpg(args);
        EXPECT_EQ(r.code, 1);
        EXPECT_TRUE(contains(r.err, "never taken from the command line")) << r.err;
    }
    // The hyphen and the exclamation mark are outside the permitted characters. A readable file
    // with a bad password is a usage error, 1, while a file that cannot be read gives 2.
    std::ofstream(dir / "bad") << "OPEN-42!\n";
    r = cpg({"read", "--password-file", (dir / "bad").string(), "x.cpg"});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(contains(r.err, "takes up to 10 letters, digits and blanks")) << r.err;
    r = cpg({"read", "--password-file", (dir / "none").string(), "x.cpg"});
    EXPECT_EQ(r.code, 2);
    // A folder reads as nothing; sent as an empty password, it would cost one of the
    // pager's tries.
    r = cpg({"read", "--password-file", dir.string(), (dir / "c.cpg").string()});
    EXPECT_EQ(r.code, 2);
    EXPECT_TRUE(contains(r.err, dir.string() + ": the password file cannot be read")) << r.err;
    // Counted after all the failing runs, so it also shows that the bad file, the missing file,
    // the folder and the command line attempts never reached the pager.
    EXPECT_EQ(pager.count("password refused", 1s), 1) << "only WRONG was sent";
}

// A password file other users may read is still used, with a warning as ssh gives for a key.
TEST_F(CpgPagerTest, APasswordFileOthersMayReadIsUsedWithAWarning) {
    pagerOn(1, '8', {"--password", "OPEN 42", "--retries", "100"});
    const fs::path file = dir / "password";
    std::ofstream(file) << "OPEN 42\n";
    const std::string warning =
        "vorpager-cpg: warning: " + file.string() + " can be read by other users (mode 06";
    for (const auto& [mode, warned] : std::vector<std::pair<fs::perms, bool>>{
             {fs::perms::owner_read | fs::perms::owner_write, false},
             {fs::perms::owner_read, false},
             {fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read, true},
             {fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read, true}}) {
        fs::permissions(file, mode);
        SCOPED_TRACE(static_cast<int>(mode));
        const TRun r = cpg({"read", "--password-file", file.string(), (dir / "a.cpg").string()});
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(contains(r.err, warning), warned) << r.err;
    }
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                              fs::perms::others_read);
    const TRun r = cpg({"read", "--password-file", file.string(), (dir / "b.cpg").string()});
    EXPECT_TRUE(
        contains(r.err, warning + "44); chmod 600 " + file.string() + " makes it private\n"))
        << r.err;
}

TEST_F(CpgPagerTest, UsageErrors) {
    const std::vector<std::vector<std::string>> wrong = {
        {"read"},
        {"read", "a.cpg", "b.cpg"},
        {"read", "--port", "COM5", "a.cpg"},
        {"read", "--port", "ttyUSB0", "a.cpg"}, // a device is named by its path
        {"read", "--port"},
        {"read", "--sequential", "2", "a.cpg"},
        {"program", "--sequential", "0", "a.cpg"},
        {"program", "--sequential", "x", "a.cpg"},
        {"program", "--bogus", "a.cpg"},
    };
    for (const auto& args : wrong) {
        const TRun r = cpg(args);
        EXPECT_EQ(r.code, 1) << testing::PrintToString(args);
        EXPECT_TRUE(contains(r.err, "vorpager-cpg: ")) << r.err;
    }
}

TEST_F(CpgPagerTest, TraceOptionAndEnvironment) {
    pagerOn(1, '9');
    const fs::path trace = dir / "trace.txt";
    // The first run takes the trace file from the option and the second from the environment, both
    // naming the same file.
    TRun r = cpg({"read", "--trace", trace.string(), (dir / "a.cpg").string()});
    ASSERT_EQ(r.code, 0) << r.err;
    ::setenv("VORPAGER_TRACE", trace.c_str(), 1);
    r = cpg({"read", (dir / "b.cpg").string()});
    ::unsetenv("VORPAGER_TRACE");
    ASSERT_EQ(r.code, 0) << r.err;
    const auto lines = fileLines(trace);
    // Two beginnings in one file show that each way works and that the second run appended to the
    // trace instead of replacing it.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return contains(l, "read begins"); }),
              2);
    // The folder "none" does not exist, so the trace cannot be opened. The run must stop at that
    // point, before any archive is made.
    r = cpg({"read", "--trace", (dir / "none" / "t.txt").string(), (dir / "c.cpg").string()});
    EXPECT_EQ(r.code, 2);
    EXPECT_TRUE(contains(r.err, "the trace cannot be written")) << r.err;
    EXPECT_FALSE(fs::exists(dir / "c.cpg"));
}
