// What the screen buffer hands the driver: only the cells that changed, in runs, and the
// cursor only when it moved.
#include "platform/views/TScreenBuffer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A driver for a screen of 10 x 3 that keeps the place and length of each run and counts cursor
// and flush calls. The cells themselves are dropped; tests read those from the buffer.
class TRecordingScreen : public ScreenDriver {
public:
    struct Write {
        int x, y, count;
        bool operator==(const Write&) const = default;
    };
    int width() const override { return 10; }
    int height() const override { return 3; }
    int colors() const override { return 16; }
    void writeCells(int x, int y, const ScreenCell*, int count) override {
        writes.push_back({x, y, count});
    }
    void setCursor(int, int, CursorShape) override { ++cursors; }
    void flush() override { ++flushes; }
    void bell() override {}
    std::vector<Write> writes;
    int cursors = 0;
    int flushes = 0;
};

// Writes s as one run and leaves clipping to the buffer. The default attribute is that of a fresh
// buffer's cells, so a blank written with it changes nothing.
void put(TScreenBuffer& b, int x, int y, const std::string& s, uint8_t attr = 0x07) {
    std::vector<ScreenCell> cells;
    for (char c : s) {
        cells.push_back(ScreenCell{static_cast<uint8_t>(c), attr});
    }
    b.write(x, y, cells.data(), static_cast<int>(cells.size()));
}

} // namespace

TEST(ScreenBuffer, TheFirstFlushSendsEverythingAndLaterOnesOnlyChanges) {
    TScreenBuffer b(10, 3);
    TRecordingScreen s;
    // 10 * 3 = 30 cells, sent as one run per row.
    EXPECT_EQ(b.flush(s), 30);
    EXPECT_EQ(s.writes.size(), 3u);
    s.writes.clear();
    EXPECT_EQ(b.flush(s), 0);
    EXPECT_TRUE(s.writes.empty());

    // The unchanged cells 3 to 5 split row 1 into two runs, of 2 and 1 cells.
    put(b, 1, 1, "ab");
    put(b, 6, 1, "c");
    put(b, 3, 2, " "); // the same as before: not a change
    EXPECT_EQ(b.flush(s), 3);
    using W = TRecordingScreen::Write;
    EXPECT_EQ(s.writes, (std::vector<W>{{1, 1, 2}, {6, 1, 1}}));
}

TEST(ScreenBuffer, ACellChangedAndChangedBackIsNotSent) {
    TScreenBuffer b(10, 3);
    TRecordingScreen s;
    b.flush(s);
    // Changes are judged at the flush against what was last sent, not noted at each write.
    put(b, 4, 0, "x");
    put(b, 4, 0, " ");
    s.writes.clear();
    EXPECT_EQ(b.flush(s), 0);
    EXPECT_EQ(s.flushes, 1); // only the first flush had anything to send
}

TEST(ScreenBuffer, AttributesCountAsChangesAndWritesAreClipped) {
    TScreenBuffer b(10, 3);
    TRecordingScreen s;
    b.flush(s);
    s.writes.clear();
    put(b, 8, 0, "abcd", 0x1F); // two cells fall off the right edge
    put(b, -2, 1, "xyz");       // two off the left
    put(b, 0, 5, "no");         // below the screen
    // What remains is "ab" at columns 8 and 9 and "z" at column 0: 2 + 1 + 0 = 3 cells.
    EXPECT_EQ(b.flush(s), 3);
    EXPECT_EQ(b.at(9, 0).attr, 0x1F);
    EXPECT_EQ(b.at(0, 1).ch, 'z');
}

TEST(ScreenBuffer, TheCursorIsSentWhenItChanges) {
    TScreenBuffer b(10, 3);
    TRecordingScreen s;
    b.flush(s);
    // The first flush may send the cursor itself, so counting starts after it.
    int after = s.cursors;
    b.setCursor(0, 0, CursorShape::Hidden);
    b.flush(s);
    EXPECT_EQ(s.cursors, after);
    b.setCursor(3, 1, CursorShape::Underline);
    b.flush(s);
    EXPECT_EQ(s.cursors, after + 1);
    // The position is the same; a new shape alone is enough to send the cursor.
    b.setCursor(3, 1, CursorShape::Block);
    b.flush(s);
    EXPECT_EQ(s.cursors, after + 2);
}

TEST(ScreenBuffer, AResizeSendsTheWholeNewScreen) {
    TScreenBuffer b(10, 3);
    TRecordingScreen s;
    b.flush(s);
    b.resize(4, 2);
    EXPECT_EQ(b.flush(s), 8);
    // Nothing was written since the last flush, yet all 4 * 2 = 8 cells go out again.
    b.invalidate();
    EXPECT_EQ(b.flush(s), 8);
}
