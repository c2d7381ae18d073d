#pragma once

#include "platform/clock/TSystemClock.h"
#include "programmer/archive/printer/TChildProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// A program run to its end, as a user runs vorpager-cpg from a shell: its exit status and
// what it wrote.
struct TCpgRun {
    int code = -1;
    std::string out;
    std::string err;
};

inline TCpgRun runProgram(std::vector<std::string> args, const std::string& program) {
    TCpgRun result;
    TChildProcess child;
    args.insert(args.begin(), program == VORPAGER_CPG ? "vorpager-cpg" : program);
    EXPECT_TRUE(child.start(program, args, false));
    const TSystemClock clock;
    EXPECT_TRUE(child.finish(clock, clock.now() + std::chrono::seconds(30)));
    result.code = child.exitCode();
    result.out = child.output();
    result.err = child.errors();
    return result;
}

inline TCpgRun runCpg(std::vector<std::string> args) {
    return runProgram(std::move(args), VORPAGER_CPG);
}

// The value column of show's line for a field id.
inline std::string shownValue(const std::string& out, uint16_t id) {
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(std::to_string(id) + "\t", 0) == 0) {
            return line.substr(line.rfind('\t') + 1);
        }
    }
    return "(no line " + std::to_string(id) + ")";
}
