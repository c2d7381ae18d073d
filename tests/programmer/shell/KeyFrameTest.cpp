// The screen after each key of the screen benchmark's kind of session (a menu, an option
// window walked with Tab, a number field typed into, the Exit question), each key one frame:
// the status hint and the clock go out with the change the key made, never in a frame of
// their own.
#include "tests/programmer/shell/TShellFixture.h"

#include <string>

namespace {

class KeyFrameTest : public TShellFixture {
protected:
    // The screen the last key left, and that it came in one frame.
    KeyFrameTest& frame(const std::string& golden) {
        h.expectGolden(golden).check([this, golden] {
            EXPECT_EQ(h.terminal().flushCount() - flushes, 1) << golden;
            flushes = h.terminal().flushCount();
        });
        return *this;
    }

    int flushes = 0;
};

} // namespace

TEST_F(KeyFrameTest, EachKeyGivesOneFrameWithItsHint) {
    makeApp();
    closeAbout().check([this] { flushes = h.terminal().flushCount(); });
    h.press(kb::AltF);
    frame("keys-file-menu");
    h.press(kb::Esc);
    frame("keys-desktop");
    h.press(kb::AltF).press('n'); // New Codeplug: the menu closes and four windows open
    h.check([this] { flushes = h.terminal().flushCount(); });
    for (const char* golden : {"keys-time-tab1", "keys-time-tab2", "keys-time-tab3"}) {
        h.press(kb::Tab);
        frame(golden);
    }
    h.press(kb::F6); // the Address Options window: its number fields
    frame("keys-address");
    h.press(kb::Tab);
    frame("keys-address-tab");
    h.type("5");
    frame("keys-address-5");
    h.type("6");
    frame("keys-address-56");
    h.press(kb::F10);
    frame("keys-exit-question");
    h.press(kb::Tab);
    frame("keys-exit-tab");
    h.press(kb::Esc);
    frame("keys-exit-closed");
    h.run(*app);
}
