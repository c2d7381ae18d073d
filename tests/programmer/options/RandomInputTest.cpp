// Seeded random input over all five windows: any key, control character, pasted text or
// click must leave the program whole (the sanitizer builds check the memory) and keep the
// invariants of the windows and the image.
#include "platform/terminal/KeyCodes.h"
#include "programmer/controls/TFieldInputLine.h"
#include "tests/programmer/options/OptionWindowFixture.h"

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

const uint16_t keys[] = {
    kb::Tab,   kb::ShiftTab, kb::Enter,    kb::Esc,       kb::Back,      kb::Del,      kb::Ins,
    kb::Home,  kb::End,      kb::Left,     kb::Right,     kb::Up,        kb::Down,     kb::PgUp,
    kb::PgDn,  kb::CtrlY,    kb::CtrlBack, kb::CtrlLeft,  kb::CtrlRight, kb::AltA,     kb::AltB,
    kb::AltC,  kb::AltD,     kb::AltE,     kb::AltF,      kb::AltH,      kb::AltI,     kb::AltM,
    kb::AltO,  kb::AltP,     kb::AltS,     kb::AltT,      kb::F1,        kb::F5,       kb::F6,
    kb::AltF3, kb::CtrlF5,   kb::ShiftF4,  kb::GrayMinus, kb::GrayPlus,  kb::AltSpace,
};

class RandomInput : public OptionWindow {
protected:
    // Every window of a group at most once, and its command disabled exactly while it is
    // open; the controls' texts within their buffers; the bytes of no option untouched.
    void checkInvariants() {
        int windows = 0;
        for (uint16_t g = 1000; g <= 1004; ++g) {
            int count = 0;
            TProgram::deskTop->forEachView([&](TView* p) {
                auto* w = dynamic_cast<TOptionDialog*>(p);
                if (w != nullptr && w->group() == g) {
                    ++count;
                    for (const TPlacedControl& c : w->controls()) {
                        if (auto* line = dynamic_cast<TFieldInputLine*>(c.view)) {
                            ASSERT_LE(std::strlen(line->data),
                                      static_cast<std::size_t>(line->maxLen));
                        }
                    }
                }
            });
            ASSERT_LE(count, 1) << g;
            EXPECT_EQ(app.commandEnabled(static_cast<uint16_t>(cmStandardOptions + g - 1000)),
                      count == 0)
                << g;
            windows += count;
        }
        ASSERT_LE(windows, 5);
        for (uint16_t i = 106; i < TPagerService::codeplugSize; ++i) {
            ASSERT_EQ(app.service[i], untouched[i - 106]) << "byte " << i;
        }
    }
    // Options: All, then Terminal; the menu sends a command only while it is enabled.
    void reopen() {
        command(cmAllOptions);
        if (app.commandEnabled(cmTerminalOptions)) {
            command(cmTerminalOptions);
        }
    }

    std::vector<uint8_t> untouched;
};

} // namespace

TEST_F(RandomInput, NoInputBreaksTheWindows) {
    for (uint32_t seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        auto pick = [&](int n) { return static_cast<int>(random() % static_cast<uint32_t>(n)); };
        untouched.assign(app.service.data() + 106,
                         app.service.data() + TPagerService::codeplugSize);
        app.ignoreQuit = true;
        app.windows.putCodeplugOnDesktop();
        open(1004);
        app.replies.clear();
        const std::size_t closedBefore = app.closed.size();
        const std::size_t messagesBefore = app.messages.size();
        const int savesBefore = app.saveRequests;

        for (int step = 0; step < 3000; ++step) {
            switch (pick(10)) {
            case 0:
            case 1:
            case 2:
                h.press(keys[pick(static_cast<int>(std::size(keys)))],
                        static_cast<uint8_t>(pick(4) == 0 ? kb::LeftShift : 0));
                break;
            case 3:
            case 4:
            case 5: {
                // A character: mostly printable, sometimes a control code or a high byte.
                const int kind = pick(10);
                const int c = kind < 7 ? 32 + pick(95) : kind < 9 ? pick(32) : 127 + pick(129);
                h.press(static_cast<uint16_t>(c));
                break;
            }
            case 6: {
                std::string pasted;
                const int n = 1 + pick(300);
                for (int i = 0; i < n; ++i) {
                    pasted += static_cast<char>(pick(4) == 0 ? pick(256) : '0' + pick(10));
                }
                h.type(pasted);
                break;
            }
            case 7:
                h.advanceClock(static_cast<uint64_t>(pick(2000)));
                h.click(pick(80), 1 + pick(23));
                break;
            case 8:
                h.act([&] {
                    for (int i = pick(3); i > 0; --i) {
                        app.replies.push_back(pick(2) == 0 ? cmOK : cmCancel);
                    }
                    app.windows.desktopDataSaved();
                });
                break;
            default:
                h.act([&] { reopen(); });
                break;
            }
            if (step % 100 == 99) {
                h.check([&] { checkInvariants(); });
            }
        }
        h.check([&] { checkInvariants(); });
        h.allowOpenModalsAtEnd();
        h.run(app);
        EXPECT_EQ(h.stepsLeft(), 0u);
        // The input reached the windows: some were closed, saved and stored with corrections.
        EXPECT_GT(app.closed.size(), closedBefore);
        EXPECT_GT(app.saveRequests, savesBefore);
        EXPECT_GT(app.messages.size(), messagesBefore);
        app.windows.closeAll();
    }
}
