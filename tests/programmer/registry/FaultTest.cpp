#include "platform/clock/TSystemClock.h"
#include "programmer/archive/printer/TChildProcess.h"
#include "programmer/registry/open/OpenRegistry.h"
#include "tests/support/TTempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

// A full disk, a file-size limit and a read-only file system, each met by a station of its
// own (registry_claimer) in a real file system: a small tmpfs in a private mount namespace
// (unshare -rm), or a file-size limit (prlimit). Each ends with the fault named and nothing
// half-written.
namespace {

struct TRun {
    int code = -1;
    std::string out;
    std::string err;
};

TRun run(const std::vector<std::string>& argv) {
    TChildProcess child;
    TRun result;
    EXPECT_TRUE(child.start(argv[0], argv, false));
    TSystemClock clock;
    EXPECT_TRUE(child.finish(clock, clock.now() + std::chrono::seconds(60)));
    result.code = child.exitCode();
    result.out = child.output();
    result.err = child.errors();
    return result;
}

// Whether this machine lets an unprivileged mount namespace mount a tmpfs on the folder.
bool privateMountsWork(const std::string& folder) {
    return std::system(("unshare -rm sh -c \"mount -t tmpfs -o size=64k tmpfs '" + folder +
                        "'\" >/dev/null 2>&1")
                           .c_str()) == 0;
}

// The claimer under a shell inside a private mount namespace with a tmpfs of `size` on a
// folder of the test's own.
TRun inTmpfs(const std::string& folder, const std::string& size, const std::string& script) {
    return run({"/usr/bin/unshare", "unshare", "-rm", "sh", "-c",
                "mount -t tmpfs -o size=" + size + " tmpfs '" + folder + "' && " + script});
}

class FaultTest : public ::testing::Test {
protected:
    TTempDir dir{"vp-registry-fault"};
    const std::string claimer = REGISTRY_CLAIMER;
};

TEST_F(FaultTest, AFullDiskIsNamed) {
    if (!privateMountsWork(dir.path().string())) {
        GTEST_SKIP() << "no private mount namespace here (unshare -rm): a tmpfs cannot be mounted";
    }
    const std::string file = dir.path().string() + "/registry.sqlite";
    const TRun r = inTmpfs(dir.path().string(), "320k",
                           "exec '" + claimer + "' '" + file + "' P 100000 individual");
    EXPECT_EQ(r.code, 3) << r.err;
    EXPECT_EQ(r.err.rfind("full: " + file + ": the disk is full", 0), 0u) << r.err;
    // It got some pagers in before the disk filled up.
    EXPECT_NE(r.out.find("P0 0000000100 1000007 1000008\n"), std::string::npos) << r.out;
}

TEST_F(FaultTest, AFileSizeLimitIsNamed) {
    const std::string file = dir.path().string() + "/registry.sqlite";
    const TRun r = run({"/usr/bin/prlimit", "prlimit", "--fsize=131072", claimer, file, "P",
                        "100000", "individual"});
    EXPECT_EQ(r.code, 3) << r.err;
    EXPECT_EQ(r.err.rfind("full: " + file + ": the file has reached the file-size limit", 0), 0u)
        << r.err;
    // Every pager it reported is in the file whole. The one that failed may still hold what it
    // claimed (its settle is what did not fit): a claim that was not settled stays held.
    const auto pagers = std::count(r.out.begin(), r.out.end(), '\n');
    EXPECT_GT(pagers, 0);
    TRegistrySettings settings;
    settings.file = file;
    TRegistryStatus status;
    const auto registry = openRegistry(settings, status);
    ASSERT_NE(registry, nullptr) << status.cause;
    std::vector<TRegistryRecord> rows;
    ASSERT_TRUE(registry->history("", rows).ok());
    EXPECT_EQ(static_cast<long>(rows.size()), pagers);
    std::vector<THolding> held;
    ASSERT_TRUE(registry->allHoldings(held).ok());
    const auto programmed = std::count_if(held.begin(), held.end(), [](const THolding& h) {
        return h.state == THoldState::programmed;
    });
    EXPECT_EQ(programmed, 3 * pagers);
    for (const THolding& h : held) {
        EXPECT_TRUE(h.state == THoldState::programmed || h.state == THoldState::claimed);
    }
}

TEST_F(FaultTest, AReadOnlyFileSystemIsNamed) {
    if (!privateMountsWork(dir.path().string())) {
        GTEST_SKIP() << "no private mount namespace here (unshare -rm): a tmpfs cannot be mounted";
    }
    const std::string folder = dir.path().string();
    const std::string file = folder + "/registry.sqlite";
    const TRun r = inTmpfs(folder, "1m",
                           "'" + claimer + "' '" + file + "' P 1 && mount -o remount,ro '" +
                               folder + "' && exec '" + claimer + "' '" + file + "' Q 1");
    EXPECT_EQ(r.code, 3) << r.err;
    EXPECT_EQ(r.out, "P0 0000000100 1000007 0\n");
    EXPECT_EQ(r.err.rfind("readOnly: " + file + ": ", 0), 0u) << r.err;
}

} // namespace
