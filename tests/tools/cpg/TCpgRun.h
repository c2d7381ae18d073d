#pragma once

#include "platform/clock/TSystemClock.h"
#include "programmer/archive/printer/TChildProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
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

// vorpager-cpg writing into a pipe whose reader has gone already, as `| head -1` leaves it
// once head has its line: how it ended (the signal, or 0 and the exit status) and what it
// said on standard error. Standard input is /dev/null.
struct TClosedPipeRun {
    int signal = 0;
    int code = -1;
    std::string err;
};

inline TClosedPipeRun runCpgIntoClosedPipe(const std::vector<std::string>& args,
                                           const std::string& program = VORPAGER_CPG) {
    TClosedPipeRun result;
    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "no pipe";
        return result;
    }
    ::close(pipe[0]);
    std::FILE* err = std::tmpfile();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, ::fileno(err), STDERR_FILENO);
    // Whatever the test runner does with SIGPIPE, the program starts with its default.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    std::vector<std::string> words = {"vorpager-cpg"};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int spawned =
        ::posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(pipe[1]);
    int status = 0;
    if (spawned != 0 || ::waitpid(pid, &status, 0) != pid) {
        ADD_FAILURE() << "vorpager-cpg did not run";
    } else if (WIFSIGNALED(status)) {
        result.signal = WTERMSIG(status);
    } else {
        result.code = WEXITSTATUS(status);
    }
    std::rewind(err);
    for (int c; (c = std::fgetc(err)) != EOF;) {
        result.err += static_cast<char>(c);
    }
    std::fclose(err);
    return result;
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
