// vorpager-cpg as other Unix tools behave: --version, options with '=' and '--', '-' for
// standard input, file errors with the system's cause, a closed pipe on standard output, diff
// --exit-code and --print to a queue of any name. The real program on fixture archives.
#include "tests/support/InSmallFileSystem.h"
#include "tests/support/TTempDir.h"
#include "tests/tools/cpg/TCpgRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path defaultCodeplug = fs::path(VORPAGER_RUN_DIR) / "Vorpager.ini";
const fs::path goldenDir = VP_SHEET_GOLDEN_DIR;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A word as the shell takes it literally.
std::string quoted(const std::string& word) {
    return "'" + word + "'";
}

class CpgConventionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir.empty()) << "no temporary folder";
        fs::copy_file(defaultCodeplug, archive);
        fs::copy_file(defaultCodeplug, other);
        ASSERT_EQ(cpg({"set", other.string(), "Phase=B"}).code, 0);
        unsetenv("VORPAGER_LPT1");
        unsetenv("VORPAGER_LPT2");
    }
    void TearDown() override {
        unsetenv("VORPAGER_LPT1");
        unsetenv("VORPAGER_LPT2");
    }

    static TCpgRun cpg(std::vector<std::string> args) { return runCpg(std::move(args)); }
    // A command line of the shell, "$CPG" naming the program.
    static TCpgRun shell(const std::string& line) {
        return runProgram({"-c", "CPG=" + quoted(VORPAGER_CPG) + "; " + line}, "/bin/sh");
    }
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    TTempDir temp_{"vp-cpg-conventions"};
    const fs::path dir = temp_.path();
    const fs::path archive = dir / "pager.cpg";
    const fs::path other = dir / "other.cpg"; // Phase B
};

// Each program says the one version of the project, the manual pages carry it in their
// footers and the Debian changelog's newest entry is of it.
TEST_F(CpgConventionsTest, EveryProgramAndManualPageHasTheProjectsVersion) {
    const std::string version = VORPAGER_VERSION;
    // Without TERM the programmer can start no screen (and never takes this test's terminal).
    unsetenv("TERM");
    const struct {
        const char* program;
        const char* name;
    } programs[] = {
        {VORPAGER_CPG, "vorpager-cpg"},
        {VORPAGER_PROGRAMMER, "vorpager"},
        {VORPAGER_PAGERSIM, "vorpager-pagersim"},
    };
    for (const auto& p : programs) {
        const TCpgRun r = runProgram({"--version"}, p.program);
        EXPECT_EQ(r.code, 0) << p.name << ": " << r.err;
        EXPECT_EQ(r.out, std::string(p.name) + " " + version + "\n");
        EXPECT_EQ(r.err, "") << p.name;
    }
    // The programmer prints it without the terminal it needs for anything else.
    EXPECT_EQ(runProgram({}, VORPAGER_PROGRAMMER).code, 1);
    EXPECT_EQ(runProgram({"/F", "--version"}, VORPAGER_PROGRAMMER).code, 1);
    EXPECT_EQ(cpg({"--version", "show"}).code, 1);

    // .TH NAME 1 "DATE" "FOOTER" "User Commands": the footer is the second quoted field.
    for (const char* page : {"vorpager.1", "vorpager-cpg.1", "vorpager-pagersim.1"}) {
        const std::string text = readFile(fs::path(VORPAGER_SOURCE_DIR) / "docs/man" / page);
        ASSERT_TRUE(text.starts_with(".TH ")) << page;
        std::vector<std::string> quoted;
        for (std::size_t at = text.find('"'); at != std::string::npos && at < text.find('\n');
             at = text.find('"', text.find('"', at + 1) + 1)) {
            quoted.push_back(text.substr(at + 1, text.find('"', at + 1) - at - 1));
        }
        ASSERT_GE(quoted.size(), 2u) << page;
        EXPECT_EQ(quoted[1], "VORPAGER " + version) << page;
    }
    const std::string changelog =
        readFile(fs::path(VORPAGER_SOURCE_DIR) / "packaging/deb/changelog");
    EXPECT_EQ(changelog.substr(0, changelog.find(')') + 1), "vorpager (" + version + ")");
}

// --name=value is --name value, wherever the option stands among the operands.
TEST_F(CpgConventionsTest, AnOptionTakesItsValueAfterAnEqualsSignToo) {
    const fs::path printed = dir / "lpt1.prn";
    setenv("VORPAGER_LPT1", printed.c_str(), 1);
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"sheet", archive.string(), "--print=LPT1"},
          std::vector<std::string>{"sheet", "--print", "LPT1", archive.string()},
          std::vector<std::string>{"sheet", "--print=lpt1", archive.string()}}) {
        fs::remove(printed);
        const TCpgRun r = cpg(args);
        EXPECT_EQ(r.code, 0) << testing::PrintToString(args) << r.err;
        EXPECT_EQ(readFile(printed), readFile(goldenDir / "default.prn"))
            << testing::PrintToString(args);
    }
    EXPECT_EQ(cpg({"show", "--json", archive.string()}).out,
              cpg({"show", archive.string(), "--json"}).out);
}

// After "--" every word is an operand, one that looks like an option too; without it such a
// word is an unknown option, never a file.
TEST_F(CpgConventionsTest, DoubleDashEndsTheOptions) {
    fs::copy_file(archive, dir / "-odd.cpg");
    const TCpgRun ended = shell("cd " + quoted(dir.string()) + " && \"$CPG\" show -- -odd.cpg");
    EXPECT_EQ(ended.code, 0) << ended.err;
    EXPECT_EQ(ended.out, cpg({"show", archive.string()}).out);
    const TCpgRun taken = shell("cd " + quoted(dir.string()) + " && \"$CPG\" show -odd.cpg");
    EXPECT_EQ(taken.code, 1);
    EXPECT_NE(taken.err.find("vorpager-cpg: unknown option -odd.cpg for show"), std::string::npos)
        << taken.err;
    EXPECT_EQ(taken.out, "");
}

TEST_F(CpgConventionsTest, AnUnknownOptionIsAUsageErrorAndTouchesNothing) {
    const std::string a = archive.string();
    const std::string before = readFile(archive);
    const std::vector<std::vector<std::string>> wrong = {
        {"show", a, "-j"},
        {"show", a, "--jsn"},
        {"show", a, "--json=yes"},
        {"sheet", a, "--print="},
        {"sheet", a, "--print"},
        {"sheet", a, "--print", "LPT3"},
        {"sheet", a, "--print", "two words"},
        {"sheet", a, "--print=-d"},
        {"set", a, "--allow", "Phase=B"},
        {"set", a, "-x", "Phase=B"},
        {"diff", a, a, "-e"},
        {"diff", a, a, "--exit-code=1"},
        {"history", "--jsn"},
        {"history", "--json", "--csv"},
        {"registry", "holders", "-c"},
        {"registry", "release", "--adress", "1"},
        {"registry", "release", "--address", "--inventory", "1"},
        {"read", "--prot", "COM1", (dir / "out.cpg").string()},
        {"read", "-q", (dir / "out.cpg").string()},
        {"program", "--lg=x", a},
        {"program", "--log", "-", a},
        {"program", "--sequential=", a},
        {"program", "--sequential=0", a},
        {"program", "--password=SECRET", a},
        {"-x"},
        {"--help", "show"},
    };
    for (const auto& args : wrong) {
        const TCpgRun r = cpg(args);
        EXPECT_EQ(r.code, 1) << testing::PrintToString(args);
        EXPECT_NE(r.err.find("vorpager-cpg: "), std::string::npos) << testing::PrintToString(args);
        EXPECT_NE(r.err.find("Try 'vorpager-cpg --help'."), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "") << testing::PrintToString(args);
    }
    EXPECT_EQ(readFile(archive), before);
    EXPECT_EQ(entries(), (std::vector<std::string>{"other.cpg", "pager.cpg"}));
}

// "-" is standard input for the commands that only read an archive.
TEST_F(CpgConventionsTest, DashReadsTheArchiveFromStandardInput) {
    const std::string a = quoted(archive.string());
    const TCpgRun show = shell("cat " + a + " | \"$CPG\" show -");
    EXPECT_EQ(show.code, 0) << show.err;
    EXPECT_EQ(show.out, cpg({"show", archive.string()}).out);
    const TCpgRun sheet = shell("\"$CPG\" sheet - < " + a);
    EXPECT_EQ(sheet.code, 0) << sheet.err;
    EXPECT_EQ(sheet.out, readFile(goldenDir / "default.prn"));
    const TCpgRun diff = shell("\"$CPG\" diff " + quoted(other.string()) + " - < " + a);
    EXPECT_EQ(diff.code, 0) << diff.err;
    EXPECT_EQ(diff.out, "3045\tZYRA(tm) Address Options\tPhase\tB\tA\n");

    const TCpgRun bad = shell("printf 'hello\\r\\n' | \"$CPG\" show -");
    EXPECT_EQ(bad.code, 2);
    EXPECT_EQ(bad.err, "vorpager-cpg: standard input: *** File I/O Error *** Invalid record type "
                       "found!\n");
    const TCpgRun closed = shell("\"$CPG\" show - <&-");
    EXPECT_EQ(closed.code, 2);
    EXPECT_EQ(closed.err, "vorpager-cpg: standard input: *** File I/O Error *** File could not be "
                          "opened! (Bad file descriptor)\n");
}

// Where "-" cannot mean anything useful it is a usage error, before any port is opened.
TEST_F(CpgConventionsTest, DashIsRefusedWhereNoStandardStreamFits) {
    const std::string before = readFile(archive);
    const std::vector<std::vector<std::string>> refused = {
        {"set", "-", "Phase=B"},
        {"diff", "-", "-"},
        {"read", "-"},
        {"program", "-"},
        {"program", "--next", "-", archive.string()},
        {"program", "--roster", "-", archive.string()},
        {"read", "--trace", "-", (dir / "out.cpg").string()},
    };
    for (const auto& args : refused) {
        // Standard input holds an archive, so that nothing waits for one.
        std::string line = "\"$CPG\"";
        for (const std::string& word : args) {
            line += " " + quoted(word);
        }
        const TCpgRun r = shell(line + " < " + quoted(archive.string()));
        EXPECT_EQ(r.code, 1) << testing::PrintToString(args) << r.err;
        EXPECT_NE(r.err.find("'-'"), std::string::npos) << r.err;
    }
    EXPECT_EQ(readFile(archive), before);
}

// The system's cause after the message: a missing file, a folder, a FIFO, a file the user may
// not read, a file size limit, a full disk.
TEST_F(CpgConventionsTest, FileErrorsNameTheirCause) {
    fs::create_directory(dir / "folder.cpg");
    ASSERT_EQ(::mkfifo((dir / "fifo.cpg").c_str(), 0644), 0);
    const std::string opened = "*** File I/O Error *** File could not be opened!";
    const struct {
        fs::path path;
        const char* cause;
    } cases[] = {
        {dir / "BATCH.CPG", "No such file or directory"},
        {dir / "folder.cpg", "Is a directory"},
        {dir / "fifo.cpg", "not a regular file"},
    };
    for (const auto& c : cases) {
        for (const char* command : {"show", "sheet"}) {
            const TCpgRun r = cpg({command, c.path.string()});
            EXPECT_EQ(r.code, 2);
            EXPECT_EQ(r.err,
                      "vorpager-cpg: " + c.path.string() + ": " + opened + " (" + c.cause + ")\n");
        }
    }

    // Unreadable to the user (root reads every file: the run is nobody's then).
    fs::permissions(dir, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    fs::permissions(archive, fs::perms::none);
    const std::string asUser = ::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 "
                                                  "--clear-groups "
                                                : "";
    const TCpgRun locked = shell(asUser + "\"$CPG\" show " + quoted(archive.string()));
    fs::permissions(archive, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(locked.code, 2);
    EXPECT_EQ(locked.err,
              "vorpager-cpg: " + archive.string() + ": " + opened + " (Permission denied)\n");

    const TCpgRun limited = runProgram(
        {"--fsize=300", VORPAGER_CPG, "set", archive.string(), "Phase=D"}, "/usr/bin/prlimit");
    EXPECT_EQ(limited.code, 2);
    EXPECT_EQ(limited.err,
              "vorpager-cpg: " + archive.string() + ": " + opened + " (File too large)\n");
}

TEST_F(CpgConventionsTest, AFullDiskIsNamed) {
    const fs::path small = dir / "small";
    const fs::path said = dir / "said.txt";
    fs::create_directory(small);
    std::string why;
    const auto code = inSmallFileSystem(
        small, "size=16k",
        [&] {
            std::error_code error;
            fs::copy_file(archive, small / "pager.cpg", error);
            // More than the file system holds: it is full afterwards.
            std::ofstream(small / "filler", std::ios::binary) << std::string(64 * 1024, 'x');
            const std::string line = quoted(VORPAGER_CPG) + " set " +
                                     quoted((small / "pager.cpg").string()) + " Phase=D 2>" +
                                     quoted(said.string());
            const int status = std::system(line.c_str());
            return error ? 100 : WIFEXITED(status) ? WEXITSTATUS(status) : 101;
        },
        why);
    if (!code) {
        GTEST_SKIP() << why;
    }
    EXPECT_EQ(*code, 2);
    EXPECT_EQ(readFile(said), "vorpager-cpg: " + (small / "pager.cpg").string() +
                                  ": *** File I/O Error *** File could not be opened! (No space "
                                  "left on device)\n");
}

// Whatever it was writing, a reader that went away ends the program as SIGPIPE ends cat or
// grep: nothing said, the shell's status 141. (Standard output that refuses bytes for another
// cause, /dev/full, stays exit status 4: CpgTest.)
TEST_F(CpgConventionsTest, AClosedPipeEndsItQuietly) {
    const std::vector<std::vector<std::string>> commands = {
        {"show", archive.string()},
        {"show", archive.string(), "--json"},
        {"sheet", archive.string()},
        {"diff", archive.string(), other.string()},
        {"--help"},
        {"--version"},
    };
    for (const auto& args : commands) {
        const TClosedPipeRun r = runCpgIntoClosedPipe(args);
        EXPECT_EQ(r.signal, SIGPIPE) << testing::PrintToString(args) << " exit " << r.code;
        EXPECT_EQ(r.err, "") << testing::PrintToString(args);
    }
    // Nothing written, nothing to lose: a usage error keeps its status.
    EXPECT_EQ(runCpgIntoClosedPipe({"show"}).code, 1);
}

TEST_F(CpgConventionsTest, DiffExitCodeSaysWhetherTheArchivesDiffer) {
    const std::string a = archive.string();
    const std::string b = other.string();
    const struct {
        std::vector<std::string> args;
        int code;
        bool listed;
    } cases[] = {
        {{"diff", a, a}, 0, false},
        {{"diff", a, b}, 0, true},
        {{"diff", "--exit-code", a, a}, 0, false},
        {{"diff", "--exit-code", a, b}, 1, true},
        {{"diff", a, b, "--exit-code"}, 1, true},
        {{"diff", "--exit-code", a, (dir / "missing.cpg").string()}, 2, false},
    };
    for (const auto& c : cases) {
        const TCpgRun r = cpg(c.args);
        EXPECT_EQ(r.code, c.code) << testing::PrintToString(c.args);
        EXPECT_EQ(r.out, c.listed ? "3045\tZYRA(tm) Address Options\tPhase\tA\tB\n" : "")
            << testing::PrintToString(c.args);
    }
}

} // namespace
