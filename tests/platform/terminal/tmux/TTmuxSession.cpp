/*
 * Drives a private tmux server by running the tmux program once for each operation. The methods
 * build an argument list and hand it to tmux(), which spawns the command, gathers its output and
 * returns its exit status. start() has to succeed before the calls that act on a window. The
 * waiting methods all end in poll(), which looks at a new capture until the condition holds or
 * time runs out. capture() also keeps its rows in last_, so lastScreen() can print them in a
 * failure message without running tmux again.
 */
#include "tests/platform/terminal/tmux/TTmuxSession.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

extern char** environ;

namespace {

// Together with the process id this keeps socket names apart, both between test processes and
// between sessions of one process.
std::atomic<int> sessionCounter{0};
constexpr auto deadline = std::chrono::seconds(10);
// Between two looks at the screen: tmux needs a moment to take in the program's output.
constexpr auto pollInterval = std::chrono::milliseconds(3);

bool anyRowShows(const std::vector<std::string>& rows, const std::string& text) {
    for (const auto& r : rows) {
        if (r.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// The environment of the tmux commands: a UTF-8 locale, and no TMUX of a session the tests
// may run in.
std::vector<std::string> environment() {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string var = *e;
        // A prefix test: "TMUX" without "=" also drops variables such as TMUX_PANE. LC_ALL goes
        // too, so that the entry added below is the only one.
        if (var.rfind("TMUX", 0) == 0 || var.rfind("LC_ALL=", 0) == 0) {
            continue;
        }
        env.push_back(var);
    }
    env.emplace_back("LC_ALL=C.UTF-8");
    return env;
}

// A line feed ends a row and does not begin another: "a\n\nb\n" gives "a", "" and "b". Empty text
// gives no rows.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> rows;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        rows.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return rows;
}

} // namespace

TTmuxSession::TTmuxSession()
    : socket_("vp-test-" + std::to_string(getpid()) + "-" + std::to_string(sessionCounter++)) {}

TTmuxSession::~TTmuxSession() {
    if (started_) {
        tmux({"kill-server"}, false);
    }
}

// The status stays -1 when the pipe or the spawn fails or a signal ends the command, so a test for
// 0 covers these cases too.
TTmuxSession::Result TTmuxSession::tmux(std::vector<std::string> args, bool captureOutput) {
    args.insert(args.begin(), {"tmux", "-L", socket_, "-f", "/dev/null"});
    std::vector<char*> argv;
    // The pointers lead into the strings of args, which must not change from here until the spawn.
    for (auto& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    std::vector<std::string> env = environment();
    std::vector<char*> envp;
    for (auto& e : env) {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);

    Result result;
    int pipeFds[2];
    // Close-on-exec keeps both pipe ends out of the child; only the copy made by dup2 below
    // survives as its standard output.
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        return result;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // A server started by this command would hold the pipe open for good: no output then.
    if (captureOutput) {
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    }
    // Nor must it hold the test's own output: ctest waits for that to close.
    if (!captureOutput) {
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    }
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, "tmux", &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (rc == 0) {
        char buffer[4096];
        ssize_t n;
        // Read to the end before waiting: a child with more output than the pipe holds would
        // block, and waitpid with it. The end comes only because our own write end is closed by
        // now.
        while ((n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0) {
            result.output.append(buffer, static_cast<size_t>(n));
        }
        int status = 0;
        if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) {
            result.status = WEXITSTATUS(status);
        }
    }
    ::close(pipeFds[0]);
    return result;
}

// A tmux that cannot be spawned leaves the status at -1. The probe never sets started_, so its
// destructor runs no command.
bool TTmuxSession::available() {
    TTmuxSession probe;
    return probe.tmux({"-V"}).status == 0;
}

bool TTmuxSession::start(const std::string& command, int width, int height) {
    started_ = tmux({"new-session", "-d", "-x", std::to_string(width), "-y", std::to_string(height),
                     command})
                   .status == 0;
    return started_;
}

bool TTmuxSession::closeWindow() {
    return tmux({"kill-window"}).status == 0;
}

std::vector<std::string> TTmuxSession::capture() {
    last_ = lines(tmux({"capture-pane", "-p"}).output);
    return last_;
}

// Leaves last_ alone: after waitForEscapes(), lastScreen() still gives the last plain capture.
std::vector<std::string> TTmuxSession::captureEscapes() {
    return lines(tmux({"capture-pane", "-p", "-e"}).output);
}

std::string TTmuxSession::row(int y) {
    const auto rows = capture();
    return y >= 0 && static_cast<size_t>(y) < rows.size() ? rows[static_cast<size_t>(y)] : "";
}

bool TTmuxSession::sendKeys(const std::vector<std::string>& keys) {
    std::vector<std::string> args = {"send-keys"};
    args.insert(args.end(), keys.begin(), keys.end());
    return tmux(args).status == 0;
}

bool TTmuxSession::sendBytes(const std::string& bytes) {
    std::vector<std::string> args = {"send-keys", "-H"};
    // Unsigned, or byte C3 could be sign-extended and print as "ff" in the three-character buffer.
    // "\x1b[A" becomes the arguments 1b 5b 41.
    for (unsigned char b : bytes) {
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02x", b);
        args.emplace_back(hex);
    }
    return tmux(args).status == 0;
}

bool TTmuxSession::sendLiteral(const std::string& text) {
    // After "--" a text that begins with a dash is not taken for an option.
    return tmux({"send-keys", "-l", "--", text}).status == 0;
}

bool TTmuxSession::paste(const std::string& text) {
    return tmux({"set-buffer", "-b", "vp-paste", "--", text}).status == 0 &&
           tmux({"paste-buffer", "-d", "-b", "vp-paste"}).status == 0;
}

bool TTmuxSession::resize(int width, int height) {
    return tmux({"resize-window", "-x", std::to_string(width), "-y", std::to_string(height)})
               .status == 0;
}

std::string TTmuxSession::format(const std::string& pattern) {
    std::string out = tmux({"display-message", "-p", pattern}).output;
    while (!out.empty() && out.back() == '\n') {
        out.pop_back();
    }
    return out;
}

bool TTmuxSession::waitFor(const std::function<bool(const std::vector<std::string>&)>& condition) {
    return poll([&] { return condition(capture()); });
}

bool TTmuxSession::waitForEscapes(
    const std::function<bool(const std::vector<std::string>&)>& condition) {
    return poll([&] { return condition(captureEscapes()); });
}

bool TTmuxSession::poll(const std::function<bool()>& holds) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (true) {
        // Checked before the clock, so the condition gets at least one look however slow the
        // machine is.
        if (holds()) {
            return true;
        }
        if (std::chrono::steady_clock::now() >= end) {
            return false;
        }
        std::this_thread::sleep_for(pollInterval);
    }
}

bool TTmuxSession::waitForText(const std::string& text) {
    return waitFor([&](const std::vector<std::string>& rows) { return anyRowShows(rows, text); });
}

// Holds at once if the text has not appeared yet, so wait for it to show first.
bool TTmuxSession::waitUntilGone(const std::string& text) {
    return waitFor([&](const std::vector<std::string>& rows) { return !anyRowShows(rows, text); });
}

bool TTmuxSession::waitForRow(int y, const std::string& text) {
    const auto trimmed = [](std::string s) {
        // For a row of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, which erases
        // the whole string.
        s.erase(s.find_last_not_of(' ') + 1);
        return s;
    };
    return waitFor([&](const std::vector<std::string>& rows) {
        return y >= 0 && rows.size() > static_cast<size_t>(y) &&
               trimmed(rows[static_cast<size_t>(y)]) == trimmed(text);
    });
}

bool TTmuxSession::shows(const std::string& text) {
    return anyRowShows(capture(), text);
}

std::string TTmuxSession::lastScreen() const {
    std::string text;
    for (const auto& r : last_) {
        text += r + "\n";
    }
    return text;
}
