// The driver's bytes replayed through a terminal emulator (libvterm) must reproduce the
// screen buffer exactly, glyph, colours and attributes of every cell and the cursor, after
// every frame of 1,000 random sequences of edits, colour changes, menus and windows, on each
// terminal type. Each sequence starts a fresh driver from its own seed, so a failure names
// the seed that shows it alone: VORPAGER_REPLAY_SEED=<seed> VORPAGER_REPLAY_COUNT=1.
#include "tests/platform/terminal/vterm/TScreenReplay.h"
#include "tools/instruments/VisibleBytes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int columns = 80;
constexpr int rows = 25;

// The seed of the first sequence and how many run; the environment may say otherwise.
unsigned long setting(const char* name, unsigned long fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? std::strtoul(value, nullptr, 10) : fallback;
}

class TRandomScreen {
public:
    TRandomScreen(TScreenBuffer& buffer, unsigned long seed) : buffer_(buffer), random_(seed) {}

    // One random change; returns its name.
    const char* step() {
        switch (pick(0, 9)) {
        case 0:
            desktop();
            return "desktop";
        case 1:
        case 2:
            edit();
            return "edit";
        case 3:
            recolour();
            return "colour change";
        case 4:
        case 5:
            menu();
            return "menu";
        case 6:
            window();
            return "window";
        case 7:
            scatter();
            return "random cells";
        case 8:
            hint();
            return "hint line";
        default:
            cursor();
            return "cursor";
        }
    }

    void desktop() {
        put(0, 0, std::string(columns, ' '), 0x70);
        put(2, 0, " File  Options  Windows", 0x70);
        for (int y = 1; y < rows - 1; ++y) {
            put(0, y, std::string(columns, '\xB0'), static_cast<uint8_t>(pick(0, 1) ? 0x71 : 0x17));
        }
        put(0, rows - 1, std::string(columns, ' '), 0x70);
    }

private:
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }
    uint8_t attr() { return static_cast<uint8_t>(pick(0, 255)); }

    std::string word(int length) {
        std::string w;
        for (int i = 0; i < length; ++i) {
            w += static_cast<char>(pick(0, 5) == 0 ? ' ' : 'a' + pick(0, 25));
        }
        return w;
    }

    void put(int x, int y, const std::string& text, uint8_t a) {
        std::vector<ScreenCell> cells;
        for (char c : text) {
            cells.push_back(ScreenCell{static_cast<uint8_t>(c), a});
        }
        buffer_.write(x, y, cells.data(), static_cast<int>(cells.size()));
    }

    // The attribute of cells changes, their characters stay (a shadow, a highlight).
    void tint(int x, int y, int width, uint8_t a) {
        for (int i = x; i < x + width && i < columns; ++i) {
            if (i < 0 || y < 0 || y >= rows) {
                continue;
            }
            ScreenCell c = buffer_.at(i, y);
            c.attr = a;
            buffer_.write(i, y, &c, 1);
        }
    }

    // Typing into an input line: a few characters, the cursor after them.
    void edit() {
        const int x = pick(0, columns - 10);
        const int y = pick(0, rows - 1);
        const std::string text = word(pick(1, 8));
        put(x, y, text, static_cast<uint8_t>(pick(0, 3) ? 0x1F : attr()));
        buffer_.setCursor(x + static_cast<int>(text.size()), y, CursorShape::Underline);
    }

    void recolour() {
        const int x = pick(0, columns - 1), y = pick(0, rows - 1);
        const int w = pick(1, 30), h = pick(1, 6);
        const uint8_t a = attr();
        for (int r = y; r < y + h; ++r) {
            tint(x, r, w, a);
        }
    }

    // A box of one-line frames with items, hot letters and a shadow.
    void menu() {
        const int w = pick(8, 40), h = pick(3, 14);
        const int x = pick(0, columns - w), y = pick(0, rows - h);
        const uint8_t box = pick(0, 3) ? 0x70 : attr();
        const uint8_t hot = pick(0, 1) ? 0x74 : attr();
        put(x, y, "\xDA" + std::string(w - 2, '\xC4') + "\xBF", box);
        for (int r = 1; r < h - 1; ++r) {
            if (pick(0, 5) == 0) {
                put(x, y + r, "\xC3" + std::string(w - 2, '\xC4') + "\xB4", box);
                continue;
            }
            std::string item = " " + word(pick(0, w - 4));
            item.resize(static_cast<size_t>(w - 2), ' ');
            put(x, y + r, "\xB3" + item + "\xB3", box);
            if (w > 3) {
                tint(x + 2, y + r, 1, hot);
            }
        }
        put(x, y + h - 1, "\xC0" + std::string(w - 2, '\xC4') + "\xD9", box);
        for (int r = 1; r <= h; ++r) {
            tint(x + w, y + r, 2, 0x08);
        }
        tint(x + 2, y + h, w, 0x08);
    }

    // A window: double frame, title, filled inside, shadow.
    void window() {
        const int w = pick(12, columns), h = pick(4, rows);
        const int x = pick(0, columns - w), y = pick(0, rows - h);
        const uint8_t frame = pick(0, 2) ? 0x7F : attr();
        const uint8_t inside = pick(0, 2) ? 0x70 : attr();
        std::string top =
            "\xC9\xCD[\xFE]" + std::string(static_cast<size_t>(w - 7), '\xCD') + "\xBB";
        const std::string title = " " + word(pick(1, 10)) + " ";
        if (static_cast<int>(title.size()) < w - 10) {
            top.replace(static_cast<size_t>((w - static_cast<int>(title.size())) / 2), title.size(),
                        title);
        }
        put(x, y, top, frame);
        for (int r = 1; r < h - 1; ++r) {
            put(x, y + r, "\xBA", frame);
            put(x + 1, y + r, std::string(static_cast<size_t>(w - 2), ' '), inside);
            put(x + w - 1, y + r, "\xBA", frame);
        }
        put(x, y + h - 1, "\xC8" + std::string(static_cast<size_t>(w - 2), '\xCD') + "\xBC", frame);
        if (pick(0, 1)) {
            for (int r = 1; r <= h; ++r) {
                tint(x + w, y + r, 2, 0x08);
            }
            tint(x + 2, y + h, w, 0x08);
        }
    }

    // Any character of the code page in any attribute.
    void scatter() {
        for (int n = pick(1, 40); n > 0; --n) {
            const ScreenCell c{static_cast<uint8_t>(pick(0, 255)), attr()};
            buffer_.write(pick(0, columns - 1), pick(0, rows - 1), &c, 1);
        }
    }

    // The status line's hint: text of another length over the last one.
    void hint() {
        std::string text = " F1 Help \xB3 " + word(pick(0, 60));
        text.resize(columns, ' ');
        put(0, rows - 1, text, 0x70);
    }

    void cursor() {
        static const CursorShape shapes[] = {CursorShape::Hidden, CursorShape::Underline,
                                             CursorShape::Block};
        buffer_.setCursor(pick(0, columns - 1), pick(0, rows - 1), shapes[pick(0, 2)]);
    }

    TScreenBuffer& buffer_;
    std::mt19937 random_;
};

class FrameReplay : public testing::TestWithParam<const char*> {
protected:
    static void SetUpTestSuite() { setenv("LC_ALL", "C.UTF-8", 1); }
};

TEST_P(FrameReplay, TheBytesReproduceTheScreenAfterEveryFrame) {
    const std::string term = GetParam();
    const unsigned long first = setting("VORPAGER_REPLAY_SEED", 1500);
    const unsigned long count = setting("VORPAGER_REPLAY_COUNT", 1000);
    for (unsigned long seed = first; seed < first + count; ++seed) {
        TScreenReplay replay(term, columns, rows);
        if (!replay.ok() && replay.error().find("unknown terminal type") != std::string::npos) {
            GTEST_SKIP() << "no terminfo entry for " << term;
        }
        ASSERT_TRUE(replay.ok()) << replay.error();
        TRandomScreen screen(replay.buffer(), seed);
        screen.desktop();
        std::string bytes = replay.flush();
        ASSERT_EQ(replay.firstDifference(), "")
            << "TERM=" << term << " seed " << seed << ", the first frame";
        std::mt19937 steps(static_cast<std::mt19937::result_type>(seed));
        const int frames = std::uniform_int_distribution<int>(2, 8)(steps);
        for (int frame = 1; frame <= frames; ++frame) {
            std::string what = screen.step();
            // Now and then two changes in one frame.
            if (std::uniform_int_distribution<int>(0, 3)(steps) == 0) {
                what += std::string(" and ") + screen.step();
            }
            bytes = replay.flush();
            ASSERT_EQ(replay.firstDifference(), "")
                << "TERM=" << term << " seed " << seed << ", frame " << frame << " (" << what
                << "); its bytes: " << visibleBytes(bytes, 6000);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Terms, FrameReplay,
                         testing::Values("xterm-256color", "screen", "linux",
                                         // setaf without the short ANSI form: the strings of
                                         // the entry one by one
                                         "rxvt-unicode-256color",
                                         // no colours: the monochrome attributes
                                         "vt100"),
                         TScreenReplay::termName);

} // namespace
