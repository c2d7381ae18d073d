#pragma once

#include "tools/pagersim/TPagerStore.h"
#include "tools/pagersim/TSimulatorProcess.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// A simulated pager in the nest of COMn for one test: pagersim (fast unless asked) on a link in
// `folder`, named through VORPAGER_COMn, keeping its codeplug in `folder`/pager.cpg. Starting again
// puts another pager (or the same in another fault mode) behind the same port.
//
//     TSimulatedPager pager(dir.path());
//     ASSERT_TRUE(pager.start({"--password", "SECRET"})) << pager.error();
//     ... the programmer reads or programs COM1 ...
//     EXPECT_EQ(pager.stored()[1], 0x19);
class TSimulatedPager {
public:
    explicit TSimulatedPager(std::filesystem::path folder, int com = 1);
    ~TSimulatedPager();
    TSimulatedPager(const TSimulatedPager&) = delete;
    TSimulatedPager& operator=(const TSimulatedPager&) = delete;

    // Fast (no pacing) unless `paced`: then bytes go out at the line speed, and a transfer
    // takes as long as on a real nest.
    bool start(const std::vector<std::string>& options = {}, bool paced = false);
    void stop();
    const std::string& error() const { return process_.error(); }

    std::filesystem::path link() const { return folder_ / ("COM" + std::to_string(com_)); }
    std::filesystem::path storePath() const { return folder_ / "pager.cpg"; }
    // The pager's codeplug; a programmed pager's default before the first start.
    TPagerStore::Codeplug stored() const;
    // Gives the pager this codeplug (before start).
    bool preset(const TPagerStore::Codeplug& codeplug) const;

    // How many lines with the text it printed since the last call with that text; waits up
    // to `timeout` for the first one only.
    int count(std::string_view text,
              std::chrono::milliseconds timeout = std::chrono::milliseconds(200));

private:
    std::filesystem::path folder_;
    int com_;
    TSimulatorProcess process_;
};
