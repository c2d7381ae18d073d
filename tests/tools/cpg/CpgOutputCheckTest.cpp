// Every file that read and program write is checked before the first byte goes to the nest:
// one that cannot be written ends the run with the status its write would have had, and the
// pager never hears a wake-up.
#include "tests/support/InSmallFileSystem.h"
#include "tests/tools/cpg/CpgPagerFixture.h"

#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr uid_t nobody = 65534;

class CpgOutputCheckTest : public CpgPagerFixture {
protected:
    struct TBadOutput {
        std::string why;
        fs::path path;
    };

    void SetUp() override {
        CpgPagerFixture::SetUp();
        fs::create_directory(dir / "folder.cpg");
        ASSERT_EQ(::mkfifo((dir / "fifo.cpg").c_str(), 0600), 0);
        std::ofstream(dir / "readonly.cpg") << "kept\n";
        ASSERT_EQ(::chmod((dir / "readonly.cpg").c_str(), 0444), 0);
        fs::create_directory(mine);
        std::ofstream(mine / "victim.cpg") << "kept\n";
        fs::create_directory(shared);
        ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    }

    // Places an output cannot go: a read-only file only where a read-only file is refused.
    std::vector<TBadOutput> badOutputs(bool readOnlyRefused = true) {
        std::vector<TBadOutput> bad = {
            {"a folder", dir / "folder.cpg"},
            {"a FIFO (renamed over, it would be a file)", dir / "fifo.cpg"},
            {"a missing folder", dir / "missing" / "out.cpg"},
        };
        if (readOnlyRefused) {
            bad.push_back({"a read-only file", dir / "readonly.cpg"});
        }
        if (::geteuid() == 0) {
            // Links another user planted in a sticky world-writable folder (/tmp), to a folder
            // and a file of the user's.
            fs::create_symlink(mine, shared / "folder");
            fs::create_symlink(mine / "victim.cpg", shared / "file.cpg");
            for (const char* name : {"folder", "file.cpg"}) {
                EXPECT_EQ(::lchown((shared / name).c_str(), nobody, nobody), 0);
            }
            bad.push_back({"a planted link to a folder", shared / "folder" / "out.cpg"});
            bad.push_back({"a planted link to a file", shared / "file.cpg"});
        }
        return bad;
    }

    // Nothing went to the nest, and nothing of the run is left where it may not write.
    void expectNothingDone(TSimulatedPager& pager, const Codeplug& before) {
        EXPECT_EQ(pager.count("wake-up"), 0) << "the pager was woken";
        EXPECT_EQ(pager.stored(), before);
        EXPECT_TRUE(backups().empty());
        EXPECT_EQ(fileLines(mine / "victim.cpg"), std::vector<std::string>{"kept"});
        EXPECT_EQ(std::distance(fs::directory_iterator(mine), fs::directory_iterator()), 1);
        EXPECT_EQ(fileLines(dir / "readonly.cpg"), std::vector<std::string>{"kept"});
        EXPECT_FALSE(fs::exists(dir / "missing"));
        EXPECT_TRUE(fs::is_fifo(dir / "fifo.cpg"));
        for (const auto& entry : fs::directory_iterator(dir)) {
            EXPECT_NE(entry.path().filename().string().rfind(".vorpager-save.", 0), 0u)
                << entry.path() << " was left behind";
        }
    }

    const fs::path mine = dir / "mine";
    const fs::path shared = dir / "shared";
};

} // namespace

TEST_F(CpgOutputCheckTest, ReadChecksItsOutputBeforeThePager) {
    TSimulatedPager& pager = pagerOn(1, '3');
    const Codeplug before = pager.stored();
    for (const TBadOutput& out : badOutputs()) {
        SCOPED_TRACE(out.why);
        const TRun r = cpg({"read", out.path.string()});
        EXPECT_EQ(r.code, 2) << r.err;
        EXPECT_TRUE(contains(r.err, "vorpager-cpg: " + out.path.string() + ": ")) << r.err;
        EXPECT_FALSE(contains(r.err, "reading")) << r.err;
        expectNothingDone(pager, before);
    }
}

TEST_F(CpgOutputCheckTest, ProgramChecksNextBeforeThePager) {
    TSimulatedPager& pager = pagerOn(1, '3');
    const Codeplug before = pager.stored();
    for (const TBadOutput& out : badOutputs()) {
        SCOPED_TRACE(out.why);
        const TRun r =
            cpg({"program", "--next", out.path.string(), (dir / "Vorpager.ini").string()});
        EXPECT_EQ(r.code, 2) << r.err;
        EXPECT_TRUE(contains(r.err, "vorpager-cpg: " + out.path.string() + ": ")) << r.err;
        expectNothingDone(pager, before);
    }
}

TEST_F(CpgOutputCheckTest, ARosterChecksNextBeforeThePager) {
    TSimulatedPager& pager = pagerOn(1, '3');
    const Codeplug before = pager.stored();
    const fs::path templateFile = dir / "template.cpg";
    archive(templateFile, desktop);
    std::ofstream(dir / "order.csv") << "inventory\n0000000300\n";
    // The rest of a roster replaces a read-only file as any file of the user's.
    for (const TBadOutput& out : badOutputs(false)) {
        SCOPED_TRACE(out.why);
        const TRun r = cpg({"program", "--roster", (dir / "order.csv").string(), "--no-prompt",
                            "--next", out.path.string(), templateFile.string()});
        EXPECT_EQ(r.code, 2) << r.err;
        EXPECT_TRUE(contains(r.err, "vorpager-cpg: " + out.path.string() +
                                        ": the rest of the roster cannot be written"))
            << r.err;
        expectNothingDone(pager, before);
    }
}

// The backups folder: a programming that could not keep what the pager held does not begin.
TEST_F(CpgOutputCheckTest, ProgramChecksTheBackupsFolderBeforeThePager) {
    TSimulatedPager& pager = pagerOn(1, '3');
    const Codeplug before = pager.stored();
    std::ofstream(dir / "backups") << "in the way\n";
    const TRun r = cpg({"program", (dir / "Vorpager.ini").string()});
    EXPECT_EQ(r.code, 7) << r.err;
    EXPECT_TRUE(contains(r.err, "COM1: backup in " + (dir / "backups").string() + ": ")) << r.err;
    EXPECT_TRUE(contains(r.err, "Nothing was written.")) << r.err;
    EXPECT_EQ(pager.count("wake-up"), 0) << "the pager was woken";
    EXPECT_EQ(pager.stored(), before);
    EXPECT_TRUE(historyOf("").empty()) << "nothing was claimed";
}

// On a file system mounted read-only, in a mount namespace of the test's own.
TEST_F(CpgOutputCheckTest, AReadOnlyFileSystemIsFoundBeforeThePager) {
    TSimulatedPager& pager = pagerOn(1, '3');
    const fs::path readOnly = dir / "read-only";
    fs::create_directory(readOnly);
    const std::string program = (dir / "vorpager-cpg").string();
    const std::vector<std::vector<std::string>> runs = {
        {"vorpager-cpg", "read", (readOnly / "out.cpg").string()},
        {"vorpager-cpg", "program", "--next", (readOnly / "next.cpg").string(),
         (dir / "Vorpager.ini").string()},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run[1]);
        std::string why;
        const std::optional<int> code = inSmallFileSystem(
            readOnly, "ro",
            [&] {
                TChildProcess child;
                const TSystemClock clock;
                return child.start(program, run, false) && child.finish(clock, clock.now() + 60s)
                           ? child.exitCode()
                           : 255;
            },
            why);
        if (!code) {
            GTEST_SKIP() << why;
        }
        EXPECT_EQ(*code, 2);
        EXPECT_EQ(pager.count("wake-up"), 0) << "the pager was woken";
    }
    EXPECT_TRUE(backups().empty());
}
