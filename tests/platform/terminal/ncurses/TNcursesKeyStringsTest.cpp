/*
 * Checks that the key strings of a terminfo entry come out of TInputDecoder as the expected key
 * codes. A test first makes an entry the current terminal through TerminfoEntry, then lets
 * TNcursesKeyStrings::addTo fill a decoder, then feeds the strings that TTerminfo::get returns
 * back in as if they had been typed. The order matters, because the entry is passed to neither
 * call: ncurses keeps it in a global. An entry that the machine lacks is skipped and does not
 * fail.
 */
#include "platform/terminal/ncurses/TNcursesKeyStrings.h"
#include "platform/terminal/KeyCodes.h"
#include "platform/terminal/TInputDecoder.h"
#include "platform/terminal/TTerminfoKeys.h"
#include "platform/terminal/ncurses/TTerminfo.h"

#include "tests/support/TParamName.h"

#include <gtest/gtest.h>

#include <curses.h>
#include <fcntl.h>
#include <term.h>
#include <unistd.h>

#include <map>
#include <string>

namespace {

// Sets up a terminfo entry for the calling test alone.
class TerminfoEntry {
public:
    explicit TerminfoEntry(const char* name) {
        // setupterm wants a descriptor for its output; /dev/null serves, so the tests run without
        // a real terminal.
        fd_ = ::open("/dev/null", O_RDWR | O_CLOEXEC);
        // With a status pointer setupterm returns ERR for an unknown entry; with a null one it
        // would print a message and end the program.
        int status = 0;
        ok_ = setupterm(name, fd_, &status) == OK;
    }
    ~TerminfoEntry() {
        // cur_term is the global that setupterm set, so it may be deleted only after a success,
        // and the lifetimes of two entries must not overlap.
        if (ok_) {
            del_curterm(cur_term);
        }
        ::close(fd_);
    }
    bool ok() const { return ok_; }

private:
    int fd_ = -1;
    bool ok_ = false;
};

// What each key string of the entry decodes to, as "kf13" -> key code.
std::map<std::string, uint16_t> decodedKeys() {
    TInputDecoder decoder;
    TNcursesKeyStrings::addTo(decoder);
    std::map<std::string, uint16_t> keys;
    for (int n = 1; n <= 63; ++n) {
        const std::string name = "kf" + std::to_string(n);
        const std::string bytes = TTerminfo::get(name.c_str());
        // A capability the entry lacks gets no place in the map, which keeps it apart from a
        // string that decoded to nothing.
        if (bytes.empty()) {
            continue;
        }
        decoder.feed(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), 0);
        InputEvent ev;
        const bool got = decoder.next(ev, 0);
        // 0 marks a string that gave no event or something other than a key, so the comparison in
        // the test fails with its name.
        keys[name] = got && ev.kind == InputEvent::Kind::Key ? ev.keyCode : 0;
        // Drops what a badly decoded string may have left, so that it cannot run into the next
        // one.
        decoder.clear();
    }
    return keys;
}

class XtermLikeEntry : public testing::TestWithParam<const char*> {};

// xterm numbers kf13 to kf63 by modifier: every string must decode to the key its number names.
TEST_P(XtermLikeEntry, FunctionKeysDecodeAsNumbered) {
    TerminfoEntry entry(GetParam());
    if (!entry.ok()) {
        GTEST_SKIP() << "no terminfo entry " << GetParam();
    }
    const auto keys = decodedKeys();
    // Without this bound an empty map would pass, as the loop below would compare nothing.
    EXPECT_GE(keys.size(), 60u) << "kf1 to kf60 at least";
    for (const auto& [name, code] : keys) {
        uint16_t expected = 0;
        unsigned mods = 0;
        // The expected key is worked out from the name alone, independent of the bytes; mods has
        // to be passed but is not compared.
        ASSERT_TRUE(TTerminfoKeys::keyForCapability(name, expected, mods));
        EXPECT_EQ(code, expected) << GetParam() << " " << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Entries, XtermLikeEntry,
                         testing::Values("xterm-256color", "tmux-256color", "xterm"), TTextParam());

TEST(TerminfoEntries, LinuxConsoleShiftKeys) {
    TerminfoEntry entry("linux");
    if (!entry.ok()) {
        GTEST_SKIP() << "no terminfo entry linux";
    }
    const auto keys = decodedKeys();
    // Here the number less ten names the shifted key: kf13 is Shift-F3 and kf20 is Shift-F10.
    const std::map<std::string, uint16_t> expected = {
        {"kf1", kb::F1},       {"kf5", kb::F5},        {"kf6", kb::F6},       {"kf10", kb::F10},
        {"kf11", kb::F11},     {"kf12", kb::F12},      {"kf13", kb::ShiftF3}, {"kf14", kb::ShiftF4},
        {"kf15", kb::ShiftF5}, {"kf16", kb::ShiftF6},  {"kf17", kb::ShiftF7}, {"kf18", kb::ShiftF8},
        {"kf19", kb::ShiftF9}, {"kf20", kb::ShiftF10},
    };
    for (const auto& [name, code] : expected) {
        // Asserted first, because at() throws for a missing name.
        ASSERT_TRUE(keys.count(name)) << name;
        EXPECT_EQ(keys.at(name), code) << name;
    }
}

TEST(TerminfoEntries, ScreenHasThePlainFunctionKeys) {
    TerminfoEntry entry("screen");
    if (!entry.ok()) {
        GTEST_SKIP() << "no terminfo entry screen";
    }
    const auto keys = decodedKeys();
    const uint16_t plain[12] = {kb::F1, kb::F2, kb::F3, kb::F4,  kb::F5,  kb::F6,
                                kb::F7, kb::F8, kb::F9, kb::F10, kb::F11, kb::F12};
    for (int n = 1; n <= 12; ++n) {
        const std::string name = "kf" + std::to_string(n);
        ASSERT_TRUE(keys.count(name)) << name;
        EXPECT_EQ(keys.at(name), plain[n - 1]) << name;
    }
}

TEST(TerminfoEntries, CursorAndEditingKeysOfEachEntry) {
    struct Cap {
        const char* name;
        uint16_t key;
    };
    const Cap caps[] = {{"kcuu1", kb::Up},    {"kcud1", kb::Down},   {"kcub1", kb::Left},
                        {"kcuf1", kb::Right}, {"khome", kb::Home},   {"kend", kb::End},
                        {"kpp", kb::PgUp},    {"knp", kb::PgDn},     {"kich1", kb::Ins},
                        {"kdch1", kb::Del},   {"kcbt", kb::ShiftTab}};
    for (const char* term :
         {"xterm-256color", "tmux-256color", "screen", "linux", "rxvt", "putty", "vt100"}) {
        TerminfoEntry entry(term);
        if (!entry.ok()) {
            continue;
        }
        // A new decoder for each entry, so that no string of the entry before it can match.
        TInputDecoder decoder;
        TNcursesKeyStrings::addTo(decoder);
        for (const Cap& cap : caps) {
            const std::string bytes = TTerminfo::get(cap.name);
            if (bytes.empty()) {
                continue;
            }
            decoder.feed(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), 0);
            InputEvent ev;
            ASSERT_TRUE(decoder.next(ev, 0)) << term << " " << cap.name;
            EXPECT_EQ(ev.keyCode, cap.key) << term << " " << cap.name;
            decoder.clear();
        }
    }
}

} // namespace
