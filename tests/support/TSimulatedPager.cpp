/*
 * Runs the simulator as a child process and names its link in an environment variable for the code
 * under test. The store file carries the codeplug both ways: preset writes it before start, stored
 * reads it back.
 */
#include "tests/support/TSimulatedPager.h"

#include <cstdlib>

using namespace std::chrono_literals;

TSimulatedPager::TSimulatedPager(std::filesystem::path folder, int com)
    : folder_(std::move(folder)), com_(com) {}

TSimulatedPager::~TSimulatedPager() {
    stop();
    ::unsetenv(("VORPAGER_COM" + std::to_string(com_)).c_str());
}

bool TSimulatedPager::start(const std::vector<std::string>& options, bool paced) {
    std::vector<std::string> args = {"--link", link().string(), "--store", storePath().string()};
    if (!paced) {
        args.insert(args.begin(), "--fast");
    }
    args.insert(args.end(), options.begin(), options.end());
    // The variable is set only after the process has started, so a failed start leaves it as it
    // was.
    if (!process_.start(PAGERSIM_PATH, args, 20s)) {
        return false;
    }
    ::setenv(("VORPAGER_COM" + std::to_string(com_)).c_str(), link().c_str(), 1);
    return true;
}

void TSimulatedPager::stop() {
    process_.stop();
}

TPagerStore::Codeplug TSimulatedPager::stored() const {
    TPagerStore::Codeplug codeplug = TPagerStore::defaultCodeplug();
    std::string error;
    TPagerStore(storePath()).load(codeplug, error);
    return codeplug;
}

bool TSimulatedPager::preset(const TPagerStore::Codeplug& codeplug) const {
    return TPagerStore(storePath()).save(codeplug);
}

int TSimulatedPager::count(std::string_view text, std::chrono::milliseconds timeout) {
    int n = 0;
    // Only the first wait gets the full timeout; with three matches already printed, this returns
    // 3 after one last 20 ms wait.
    while (!process_.waitForLine(text, n == 0 ? timeout : 20ms).empty()) {
        ++n;
    }
    return n;
}
