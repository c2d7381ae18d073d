// What the driver's bytes make a terminal emulator show in the cases a random sequence may
// miss: every character of the code page in every attribute, a terminal that lost its
// picture during a stop, and a new size.
#include "tests/platform/terminal/vterm/TScreenReplay.h"
#include "tools/instruments/VisibleBytes.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

namespace {

class OutputReplay : public testing::TestWithParam<const char*> {
protected:
    static void SetUpTestSuite() { setenv("LC_ALL", "C.UTF-8", 1); }

    void SetUp() override {
        replay = std::make_unique<TScreenReplay>(GetParam());
        if (!replay->ok() && replay->error().find("unknown terminal type") != std::string::npos) {
            GTEST_SKIP() << "no terminfo entry for " << GetParam();
        }
        ASSERT_TRUE(replay->ok()) << replay->error();
    }

    // A screen of cells whose characters and attributes follow from n.
    void fill(int n) {
        std::vector<ScreenCell> row(80);
        for (int y = 0; y < 25; ++y) {
            for (int x = 0; x < 80; ++x) {
                const int i = n * 2000 + y * 80 + x;
                row[static_cast<size_t>(x)] = ScreenCell{static_cast<uint8_t>(i % 256),
                                                         static_cast<uint8_t>((i / 256) % 256)};
            }
            replay->buffer().write(0, y, row.data(), 80);
        }
    }

    std::unique_ptr<TScreenReplay> replay;
};

TEST_P(OutputReplay, EveryCharacterInEveryAttribute) {
    // 65,536 pairs, 2,000 to a screen.
    for (int n = 0; n * 2000 < 65536; ++n) {
        fill(n);
        const std::string bytes = replay->flush();
        ASSERT_EQ(replay->firstDifference(), "")
            << "screen " << n << ": " << visibleBytes(bytes, 6000);
    }
}

TEST_P(OutputReplay, AfterAStopTheWholePictureComesAgain) {
    fill(3);
    replay->buffer().setCursor(10, 4, CursorShape::Underline);
    replay->flush();
    ASSERT_EQ(replay->firstDifference(), "");
    // The terminal showed other things meanwhile: a blank emulator stands for it.
    replay->resetEmulator();
    raise(SIGCONT);
    InputEvent ev;
    EXPECT_FALSE(replay->terminal().next(ev, 0));
    const std::string bytes = replay->replayPending();
    EXPECT_EQ(replay->firstDifference(), "") << visibleBytes(bytes, 6000);
}

TEST_P(OutputReplay, ANewSizeIsPaintedWhole) {
    fill(1);
    replay->flush();
    replay->pty().setSize(100, 30);
    raise(SIGWINCH); // the kernel signals the pty's own process group, which we are not
    InputEvent ev;
    ASSERT_TRUE(replay->terminal().next(ev, 10000));
    ASSERT_EQ(ev.kind, InputEvent::Kind::Resize);
    replay->buffer().resize(100, 30);
    replay->resizeEmulator(100, 30);
    std::vector<ScreenCell> row(100, ScreenCell{0xB0, 0x71});
    for (int y = 0; y < 30; ++y) {
        replay->buffer().write(0, y, row.data(), 100);
    }
    const ScreenCell corner{0xD9, 0x4E};
    replay->buffer().write(99, 29, &corner, 1);
    const std::string bytes = replay->flush();
    EXPECT_EQ(replay->firstDifference(), "") << visibleBytes(bytes, 6000);
}

INSTANTIATE_TEST_SUITE_P(Terms, OutputReplay,
                         testing::Values("xterm-256color", "screen", "linux",
                                         "rxvt-unicode-256color", "vt100"),
                         TScreenReplay::termName);

} // namespace
