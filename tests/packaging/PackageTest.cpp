// The Debian package as a user gets it: what it holds and declares, and the programmer run
// from it (unpacked with dpkg-deb into a temporary root, HOME a temporary directory) keeping
// its companions where they are installed and writing its configuration and backups in the
// user's XDG directories, against the packaged pager simulator.
#include "tests/platform/terminal/tmux/TTmuxSession.h"
#include "tools/pagersim/TSimulatorProcess.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// What a command prints on its standard output, and its exit status.
std::string output(const std::string& command, int* status = nullptr) {
    std::string text;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return text;
    }
    std::array<char, 4096> chunk{};
    std::size_t got = 0;
    while ((got = std::fread(chunk.data(), 1, chunk.size(), pipe)) > 0) {
        text.append(chunk.data(), got);
    }
    const int result = ::pclose(pipe);
    if (status != nullptr) {
        *status = WIFEXITED(result) ? WEXITSTATUS(result) : -1;
    }
    return text;
}

std::string trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) {
        text.pop_back();
    }
    return text;
}

unsigned modeOf(const fs::path& file) {
    struct stat st {};
    return ::stat(file.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

// The package the fixture built.
fs::path package() {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(VP_DEB_DIR, error)) {
        if (entry.path().extension() == ".deb") {
            return entry.path();
        }
    }
    return {};
}

class PackageTest : public testing::Test {
protected:
    void SetUp() override {
        deb = package();
        ASSERT_FALSE(deb.empty()) << "no package in " << VP_DEB_DIR;
        char pattern[] = "/tmp/vppackage.XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root = pattern;
        for (const fs::path& dir : {pkg(), home(), work(), nest()}) {
            fs::create_directories(dir);
        }
        int status = -1;
        output("dpkg-deb -x '" + deb.string() + "' '" + pkg().string() + "'", &status);
        ASSERT_EQ(status, 0) << "dpkg-deb -x";
    }
    void TearDown() override {
        std::error_code error;
        fs::remove_all(root, error);
    }

    fs::path pkg() const { return root / "pkg"; }
    fs::path home() const { return root / "home"; }
    fs::path work() const { return root / "work"; }
    fs::path nest() const { return root / "nest"; }
    // The packaged simulator behind `link`.
    bool startPackagedPager(TSimulatorProcess& pager, const fs::path& link) const {
        return pager.start(
            (pkg() / "usr/bin/vorpager-pagersim").string(),
            {"--fast", "--link", link.string(), "--store", (nest() / "pager.cpg").string()}, 20s);
    }
    std::string field(const std::string& name) const {
        return trimmed(output("dpkg-deb -f '" + deb.string() + "' " + name));
    }

    fs::path deb;
    fs::path root;
};

} // namespace

TEST_F(PackageTest, HoldsTheProgramsTheirCompanionsAndManualsAndDeclaresWhatTheyNeed) {
    EXPECT_EQ(field("Package"), "vorpager");
    const std::string arch = trimmed(output("dpkg --print-architecture"));
    EXPECT_EQ(field("Architecture"), arch);
    EXPECT_EQ(deb.filename(), "vorpager_" + field("Version") + "_" + arch + ".deb");
    const std::string depends = field("Depends");
    for (const char* library : {"libtinfo6", "libcrypt1", "libc6", "libpq5"}) {
        EXPECT_NE(depends.find(library), std::string::npos) << depends;
    }
    EXPECT_EQ(field("Recommends"), "cups-client");

    for (const char* program : {"vorpager", "vorpager-cpg", "vorpager-pagersim"}) {
        const fs::path file = pkg() / "usr/bin" / program;
        EXPECT_EQ(modeOf(file), 0755u) << program;
        // Each program is of the package's version.
        int said = -1;
        EXPECT_EQ(output("'" + file.string() + "' --version", &said),
                  std::string(program) + " " + field("Version") + "\n");
        EXPECT_EQ(said, 0) << program;
        std::ifstream page(pkg() / "usr/share/man/man1" / (std::string(program) + ".1.gz"),
                           std::ios::binary);
        std::array<char, 2> magic{};
        page.read(magic.data(), 2);
        EXPECT_EQ(std::string(magic.data(), 2), "\x1F\x8B") << program << ": no gzip'd page";
    }
    for (const char* companion : {"Vorpager.ini", "vorpager.sys", "Vorpager.hlp"}) {
        EXPECT_EQ(modeOf(pkg() / "usr/share/vorpager" / companion), 0644u) << companion;
    }
    EXPECT_TRUE(fs::exists(pkg() / "usr/share/doc/vorpager/copyright"));
    EXPECT_TRUE(fs::exists(pkg() / "usr/share/doc/vorpager/changelog.gz"));
    // The udev rule is an example for the technician to copy, never a rule in force.
    const fs::path rule = pkg() / "usr/share/doc/vorpager/examples/60-vorpager-adapter.rules";
    EXPECT_EQ(modeOf(rule), 0644u);
    std::ifstream ruleText(rule);
    const std::string ruleLines((std::istreambuf_iterator<char>(ruleText)),
                                std::istreambuf_iterator<char>());
    EXPECT_NE(ruleLines.find("ENV{ID_MM_DEVICE_IGNORE}=\"1\""), std::string::npos) << ruleLines;
    EXPECT_NE(ruleLines.find("usermod -aG dialout"), std::string::npos) << ruleLines;
    int listed = -1;
    const std::string contents = output("dpkg-deb -c '" + deb.string() + "'", &listed);
    ASSERT_EQ(listed, 0);
    for (const char* folder : {"./etc/udev", "./lib/udev", "./usr/lib/udev"}) {
        EXPECT_EQ(contents.find(folder), std::string::npos) << folder << " in\n" << contents;
    }
    // Nothing beside the programs that the build's run directory would hold.
    EXPECT_FALSE(fs::exists(pkg() / "usr/bin/Vorpager.ini"));
    EXPECT_FALSE(fs::exists(pkg() / "usr/bin/pagersim"));

    // The archive tool reads the packaged default codeplug.
    int status = -1;
    const std::string shown = output("'" + (pkg() / "usr/bin/vorpager-cpg").string() + "' show '" +
                                         (pkg() / "usr/share/vorpager/Vorpager.ini").string() + "'",
                                     &status);
    EXPECT_EQ(status, 0);
    EXPECT_NE(shown.find("Standard Options"), std::string::npos);
}

TEST_F(PackageTest, RunFromTheUnpackedRootItWritesOnlyInTheUsersDirectories) {
    if (!TTmuxSession::available()) {
        GTEST_SKIP() << "tmux is not installed";
    }
    TSimulatorProcess pager;
    const fs::path link = nest() / "COM1";
    ASSERT_TRUE(startPackagedPager(pager, link)) << pager.error();

    TTmuxSession session;
    ASSERT_TRUE(session.start(
        "cd '" + work().string() + "' && env -u XDG_CONFIG_HOME -u " + "XDG_STATE_HOME HOME='" +
        home().string() + "' TERM=tmux-256color LC_ALL=C.UTF-8 VORPAGER_COM1='" + link.string() +
        "' '" + (pkg() / "usr/bin/vorpager").string() + "'; echo exit=$?; sleep 600"));
    auto see = [&](const std::string& text) { return session.waitForText(text); };
    auto key = [&](const std::string& name) { session.sendKeys({name}); };

    ASSERT_TRUE(see("VORELLA Pager Programming Software")) << session.lastScreen();
    // The companions were found where they are installed: the help file (no Help Disabled
    // box, F1 opens it), the default codeplug (New works) and the EXEC image (F4 works).
    ASSERT_TRUE(see("Copyright (c) TELVANE")) << session.lastScreen();
    EXPECT_FALSE(session.shows("*** Help Disabled ***")) << session.lastScreen();
    key("Enter");
    ASSERT_TRUE(see(" F1 Help  F3 Read  F4 Program")) << session.lastScreen();
    key("F1");
    ASSERT_TRUE(see(" Esc Close Help ")) << session.lastScreen();
    key("Escape");
    ASSERT_TRUE(see(" F1 Help  F3 Read  F4 Program")) << session.lastScreen();

    // A new configuration, in the user's configuration directory.
    const fs::path config = home() / ".config/vorpager";
    EXPECT_TRUE(fs::exists(config / "Vorpager.cfg"));
    EXPECT_EQ(modeOf(config), 0700u);

    // File, New Codeplug; F4 programs the simulated pager and keeps what it held.
    key("F5");
    ASSERT_TRUE(see("File retrieval, archival")) << session.lastScreen();
    key("Down");
    key("Enter");
    ASSERT_TRUE(see("Time and Date Options")) << session.lastScreen();
    key("F4");
    ASSERT_TRUE(see("Codeplug Programmed Successfully!")) << session.lastScreen();
    key("Enter");
    const fs::path backups = home() / ".local/state/vorpager/backups";
    std::vector<fs::path> kept;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(backups, error)) {
        if (entry.path().filename() != "programming.log") {
            kept.push_back(entry.path());
        }
    }
    ASSERT_EQ(kept.size(), 1u) << backups;
    EXPECT_EQ(kept[0].extension(), ".cpg");
    EXPECT_EQ(modeOf(kept[0]), 0600u);
    // The programming's line in the log beside the backups.
    EXPECT_EQ(modeOf(backups / "programming.log"), 0600u);
    for (const fs::path& dir :
         {home() / ".local", home() / ".local/state", home() / ".local/state/vorpager", backups}) {
        EXPECT_EQ(modeOf(dir), 0700u) << dir;
    }

    key("F10");
    ASSERT_TRUE(see("Are you sure you wish to Quit?")) << session.lastScreen();
    key("Enter");
    ASSERT_TRUE(see("exit=0")) << session.lastScreen();
    // Nothing in the directory it ran in nor beside its installed files.
    EXPECT_TRUE(fs::is_empty(work()));
    EXPECT_FALSE(fs::exists(pkg() / "usr/bin/Vorpager.cfg"));
    EXPECT_FALSE(fs::exists(pkg() / "usr/bin/backups"));
    EXPECT_FALSE(fs::exists(pkg() / "usr/share/vorpager/Vorpager.cfg"));
    EXPECT_TRUE(fs::exists(config / "Vorpager.cfg"));
}

// The installed vorpager-cpg programs a pager with the packaged EXEC file and keeps the backup
// and the programming log where the installed programmer keeps them.
TEST_F(PackageTest, TheArchiveToolProgramsWithThePackagedFilesIntoTheUsersState) {
    TSimulatorProcess pager;
    const fs::path link = nest() / "COM1";
    ASSERT_TRUE(startPackagedPager(pager, link)) << pager.error();
    int status = -1;
    const std::string out =
        output("cd '" + work().string() + "' && env -u XDG_STATE_HOME HOME='" + home().string() +
                   "' VORPAGER_COM1='" + link.string() + "' '" +
                   (pkg() / "usr/bin/vorpager-cpg").string() + "' program '" +
                   (pkg() / "usr/share/vorpager/Vorpager.ini").string() + "' 2>&1",
               &status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("COM1: serial 0012345678"), std::string::npos) << out;
    const fs::path backups = home() / ".local/state/vorpager/backups";
    EXPECT_EQ(modeOf(backups), 0700u);
    EXPECT_EQ(modeOf(backups / "programming.log"), 0600u);
    std::size_t kept = 0;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(backups, error)) {
        kept += entry.path().extension() == ".cpg" ? 1 : 0;
    }
    EXPECT_EQ(kept, 1u);
    EXPECT_TRUE(fs::is_empty(work()));
}
