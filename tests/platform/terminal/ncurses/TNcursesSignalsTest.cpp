#include "platform/terminal/ncurses/TNcursesTerminal.h"
#include "tools/instruments/TPseudoTerminal.h"

#include "tests/support/TParamName.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// Static, so that the child's exit() finds nothing leaked once the driver closed itself.
std::unique_ptr<TNcursesTerminal> childTerminal;

// In the child: opens the terminal on the pty and draws an 'x' with a block cursor; ends the
// child with status 3 when the terminal does not open.
void openAndDrawInChild(const std::string& path) {
    TNcursesOptions options;
    options.ttyPath = path;
    options.term = "xterm-256color";
    std::string error;
    childTerminal = TNcursesTerminal::open(options, error);
    if (!childTerminal) {
        _exit(3);
    }
    const ScreenCell cell{'x', 0x1F};
    childTerminal->writeCells(0, 0, &cell, 1);
    childTerminal->setCursor(0, 0, CursorShape::Block);
    childTerminal->flush();
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

enum class Ending { Signal, Crash, Exit };

struct EndCase {
    const char* name;
    Ending ending;
    int signal;
};

std::ostream& operator<<(std::ostream& os, const EndCase& c) {
    return os << c.name;
}

class NcursesEnding : public testing::TestWithParam<EndCase> {};

// A child process opens the terminal on a pty and ends without closing it; the terminal must
// come back as it was.
TEST_P(NcursesEnding, RestoresTheTerminal) {
    TPseudoTerminal pty(80, 25);
    ASSERT_TRUE(pty.ok());
    termios before{};
    ASSERT_TRUE(pty.settings(before));
    const EndCase c = GetParam();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        openAndDrawInChild(pty.slavePath());
        if (c.ending == Ending::Signal) {
            raise(c.signal);
        }
        if (c.ending == Ending::Crash && c.signal == SIGABRT) {
            std::abort();
        }
        if (c.ending == Ending::Crash) {
            raise(c.signal);
        }
        std::exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    if (c.ending == Ending::Signal) {
        ASSERT_TRUE(WIFSIGNALED(status)) << "the signal still ends the program, status " << status;
        EXPECT_EQ(WTERMSIG(status), c.signal);
    } else if (c.ending == Ending::Crash) {
        // A sanitizer in the build may report the crash and exit instead: either way the
        // program must not look as if it ended well.
        EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    } else {
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
    const std::string out = pty.output();
    const size_t drawn = out.find('x');
    ASSERT_NE(drawn, std::string::npos) << "the child drew";
    const std::string after = out.substr(drawn);
    EXPECT_TRUE(contains(after, "\x1b[?1006l\x1b[?1002l\x1b[?1000l")) << "mouse off";
    EXPECT_TRUE(contains(after, "\x1b[?1049l")) << "normal screen";
    EXPECT_TRUE(contains(after, "\x1b[2 q")) << "cursor shape reset";
    EXPECT_TRUE(contains(after, "\x1b[?25h")) << "cursor on";
    termios restored{};
    ASSERT_TRUE(pty.settings(restored));
    EXPECT_EQ(restored.c_lflag, before.c_lflag);
    EXPECT_EQ(restored.c_iflag, before.c_iflag);
    EXPECT_EQ(restored.c_oflag, before.c_oflag);
}

INSTANTIATE_TEST_SUITE_P(Endings, NcursesEnding,
                         testing::Values(EndCase{"SIGTERM", Ending::Signal, SIGTERM},
                                         EndCase{"SIGINT", Ending::Signal, SIGINT},
                                         EndCase{"SIGHUP", Ending::Signal, SIGHUP},
                                         EndCase{"SIGQUIT", Ending::Signal, SIGQUIT},
                                         EndCase{"crash", Ending::Crash, SIGSEGV},
                                         EndCase{"abort", Ending::Crash, SIGABRT},
                                         EndCase{"exit", Ending::Exit, 0}),
                         TNamedParam());

// A stop (kill -TSTP) gives the shell its terminal back for the time of the stop; after the
// continue the program has it in its own modes again and shows its picture.
TEST(NcursesStop, GivesTheTerminalBackUntilTheProgramContinues) {
    TPseudoTerminal pty(80, 25);
    ASSERT_TRUE(pty.ok());
    termios before{};
    ASSERT_TRUE(pty.settings(before));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        openAndDrawInChild(pty.slavePath());
        // Bounded, so that a lost continue fails the test instead of hanging it.
        for (int i = 0; i < 200; ++i) {
            InputEvent ev;
            if (childTerminal->next(ev, 50) && ev.keyCode == 'q') {
                break;
            }
        }
        childTerminal.reset();
        _exit(0);
    }
    ASSERT_TRUE(pty.readUntil("x")) << "the child drew";
    kill(child, SIGTSTP);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, WUNTRACED), child);
    ASSERT_TRUE(WIFSTOPPED(status)) << "status " << status;
    ASSERT_TRUE(pty.readUntil("\x1b[?1049l")) << "the normal screen back";
    termios stopped{};
    ASSERT_TRUE(pty.settings(stopped));
    EXPECT_EQ(stopped.c_lflag, before.c_lflag);
    EXPECT_EQ(stopped.c_iflag, before.c_iflag);

    kill(child, SIGCONT);
    ASSERT_TRUE(pty.readUntil("\x1b[?1049h")) << "the program's screen again";
    ASSERT_TRUE(pty.readUntil("x")) << "repainted";
    termios continued{};
    ASSERT_TRUE(pty.settings(continued));
    EXPECT_EQ(continued.c_lflag & (ICANON | ECHO), 0u) << "raw again";
    pty.type("q");
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

// A terminal that goes away without a hangup signal (the pty is not the program's
// controlling terminal, or the multiplexer died): the driver must not wait for keys forever.
TEST(NcursesHangup, EndsTheProgramLikeTheHangupSignal) {
    TPseudoTerminal pty(80, 25);
    ASSERT_TRUE(pty.ok());
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const std::string path = pty.slavePath();
        pty.close(); // the parent's copy alone holds the master
        openAndDrawInChild(path);
        // Bounded, so that a driver that misses the hangup fails the test instead of hanging.
        for (int i = 0; i < 100; ++i) {
            InputEvent ev;
            childTerminal->next(ev, 100);
        }
        _exit(4);
    }
    ASSERT_TRUE(pty.readUntil("x"));
    pty.close();
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
    EXPECT_EQ(WTERMSIG(status), SIGHUP);
}

} // namespace
