// Several runs of vorpager-cpg started together on the one nest: exactly one gets the port and
// reads the pager; every other one says the interface is busy, naming the one that has it.
#include "tests/tools/cpg/CpgPagerFixture.h"

#include <fstream>
#include <sys/syscall.h>
#include <thread>

namespace {

class CpgPortRaceTest : public CpgPagerFixture {
protected:
    // Whether process pid sleeps in a read, as /proc tells it (the password is the only
    // thing a run reads before the port); false while it runs, or where /proc does not tell.
    static bool waitsInARead(pid_t pid) {
        std::ifstream in("/proc/" + std::to_string(pid) + "/syscall");
        std::string number;
        return in >> number && number == std::to_string(SYS_read);
    }

    // Starts `n` reads, each held at the start (it reads its password from its standard
    // input) until all of them are there, then lets them go at once: the port is then the
    // first thing they meet. Where /proc does not tell who waits, a second is given.
    std::vector<TChildProcess*> startTogether(int n, int round) {
        std::vector<TChildProcess*> runs;
        for (int i = 0; i < n; ++i) {
            const std::string out = "round" + std::to_string(round) + "-" + std::to_string(i);
            runs.push_back(&start({"read", "--password-file", "/dev/stdin", "--quiet",
                                   (dir / (out + ".cpg")).string()},
                                  true));
        }
        const TSystemClock clock;
        const auto giveUp = clock.now() + 1s;
        while (clock.now() < giveUp &&
               !std::all_of(runs.begin(), runs.end(),
                            [](const TChildProcess* run) { return waitsInARead(run->pid()); })) {
            std::this_thread::sleep_for(2ms);
        }
        for (TChildProcess* run : runs) {
            EXPECT_TRUE(run->write("\n", clock, clock.now() + 5s)); // no password
        }
        return runs;
    }
};

} // namespace

TEST_F(CpgPortRaceTest, ExactlyOneOfTheRunsStartedTogetherGetsThePort) {
    // At the line speed a read holds the port for more than half a second, far longer than
    // the runs take to get there once let go.
    TSimulatedPager& pager = pagerOn(1, '3');
    pager.stop();
    ASSERT_TRUE(pager.start({}, true)) << pager.error();
    int round = 0;
    for (const int n : {2, 3, 5, 8}) {
        for (int again = 0; again < 3; ++again, ++round) {
            SCOPED_TRACE(std::to_string(n) + " runs, round " + std::to_string(again + 1));
            children.clear();
            const std::vector<TChildProcess*> runs = startTogether(n, round);
            std::vector<pid_t> pids;
            for (const TChildProcess* run : runs) {
                pids.push_back(run->pid());
            }
            std::vector<TRun> ends;
            for (TChildProcess* run : runs) {
                ends.push_back(finish(*run));
            }
            std::vector<int> winners;
            for (int i = 0; i < n; ++i) {
                if (ends[i].code == 0) {
                    winners.push_back(i);
                }
            }
            ASSERT_EQ(winners.size(), 1u)
                << "first run's errors: " << ends[0].err << "second run's errors: " << ends[1].err;
            const std::string holder =
                "is held by vorpager-cpg (pid " + std::to_string(pids[winners[0]]) + ").";
            for (int i = 0; i < n; ++i) {
                if (i == winners[0]) {
                    EXPECT_TRUE(fs::exists(dir / ("round" + std::to_string(round) + "-" +
                                                  std::to_string(i) + ".cpg")));
                    continue;
                }
                EXPECT_EQ(ends[i].code, 5) << ends[i].err;
                EXPECT_TRUE(contains(ends[i].err, "currently busy, retry later!")) << ends[i].err;
                EXPECT_TRUE(contains(ends[i].err, holder)) << ends[i].err;
            }
            EXPECT_EQ(pager.count("command read", 2s), 1) << "one read reached the pager";
        }
    }
}
