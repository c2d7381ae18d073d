// The clock on the menu bar: its 12-hour texts from the injected clock, and a redraw only when
// the text changes however often the application idles.
#include "programmer/shell/views/TClockView.h"
#include "tests/programmer/shell/TShellFixture.h"

namespace {

// Counts its drawings.
class TCountingClock : public TClockView {
public:
    using TClockView::TClockView;
    void draw() override {
        ++draws;
        TClockView::draw();
    }
    int draws = 0;
};

class ClockViewTest : public TShellFixture {};

} // namespace

TEST_F(ClockViewTest, TheMenuBarShowsTheTimeInTwelveHourForm) {
    struct Case {
        int hour, minute, second;
        const char* shown;
    } cases[] = {
        {0, 5, 33, "12:05:33A"}, {9, 41, 7, " 9:41:07A"},  {11, 59, 59, "11:59:59A"},
        {12, 0, 0, "12:00:00P"}, {13, 15, 0, " 1:15:00P"}, {23, 59, 59, "11:59:59P"},
    };
    makeApp();
    closeAbout();
    for (const Case& c : cases) {
        h.act([&, c] { h.clock().setLocalTime(c.hour, c.minute, c.second); }).idle().check([&, c] {
            SCOPED_TRACE(c.shown);
            EXPECT_TRUE(h.textIs(70, 1, std::string(c.shown) + " "));
            EXPECT_EQ(app->clockView()->text(), c.shown);
        });
    }
    h.run(*app);
}

TEST_F(ClockViewTest, ItIsDrawnOnlyWhenItsTextChanges) {
    makeApp();
    auto* clock = new TCountingClock(TRect(0, 3, 10, 4), h.clock());
    closeAbout().act([&] { app->insert(clock); });
    h.check([&] { EXPECT_EQ(clock->text(), std::string(9, ' ')); }) // not updated yet
        .act([&] {
            h.clock().setLocalTime(10, 0, 0);
            clock->draws = 0;
            for (int i = 0; i < 5; ++i) {
                clock->update();
            }
            EXPECT_EQ(clock->draws, 1);
            h.clock().advance(std::chrono::milliseconds(999)); // 10:00:00.999: the same text
            clock->update();
            EXPECT_EQ(clock->draws, 1);
            h.clock().advance(std::chrono::milliseconds(1));
            clock->update();
            clock->update();
            EXPECT_EQ(clock->draws, 2);
        })
        .expectText(0, 3, "10:00:01A ");
    h.run(*app);
}

TEST_F(ClockViewTest, TheLoopSleepsUntilTheClocksNextSecond) {
    makeApp();
    closeAbout()
        .act([&] { h.clock().setLocalTime(10, 0, 0); })
        .advanceClock(300)
        .idle()
        .check([&] { EXPECT_EQ(h.lastWaitMs(), 700); })
        .expectText(70, 1, "10:00:00A")
        .advanceClock(700) // the wait is over: the new second is shown at once
        .idle()
        .expectText(70, 1, "10:00:01A")
        .check([&] { EXPECT_EQ(h.lastWaitMs(), 1000); });
    h.run(*app);
}
