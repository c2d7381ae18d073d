#pragma once

#include <functional>
#include <optional>
#include <sys/wait.h>
#include <unistd.h>

// Runs `check` in a child process that SIGALRM ends after `seconds`, so that a call which
// would block for good fails its test instead of hanging it:
//
//     EXPECT_EQ(inChildWithin(10, [&] { return open(fifo) fails; }), true);
//
// What `check` answered, or nothing when the child did not end by itself (or could not be
// started).
inline std::optional<bool> inChildWithin(unsigned seconds, const std::function<bool()>& check) {
    const pid_t child = ::fork();
    if (child < 0) {
        return std::nullopt;
    }
    if (child == 0) {
        ::alarm(seconds);
        ::_exit(check() ? 0 : 1);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return std::nullopt;
    }
    return WEXITSTATUS(status) == 0;
}
