/*
 * Lists the byte strings terminals send for keys with the events each must give, and runs every
 * entry through the decoder twice: once whole, and once for each place where a read could split
 * it. One table is written by hand; the other is computed for the function keys from the xterm and
 * Linux console numbering. Both feed the same two tests, so a new entry is checked for splitting
 * as well. Expected events are the harness's texts, with key code and shift state.
 */
#include "platform/terminal/KeyCodes.h"
#include "tests/platform/terminal/TDecoderHarness.h"

#include "tests/support/TParamName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using H = TDecoderHarness;

// Shift state flags, joined with | where several keys are held: C | S is Ctrl with Shift.
constexpr uint8_t S = kb::Shift, C = kb::CtrlShift, A = kb::AltShift;

struct KeyCase {
    std::string name;
    std::string bytes;
    // In order of arrival; an empty list means the bytes are swallowed without an event.
    std::vector<std::string> events;
};

// Lets GoogleTest name the case in a failure instead of printing its control bytes.
std::ostream& operator<<(std::ostream& os, const KeyCase& c) {
    return os << c.name;
}

std::vector<KeyCase> keyCases() {
    // A hex escape in a literal takes in every hex digit after it, so "\x1b" stands apart from a
    // following f, F, 1 or 0; joined, they would be one escape. The NUL case gives its length
    // because the string would otherwise end at the NUL. Shift with a cursor key changes only the
    // shift state, while Ctrl changes the code as well.
    return {
        // Single bytes.
        {"Enter", "\r", {H::key(kb::Enter)}},
        {"Tab", "\t", {H::key(kb::Tab)}},
        {"Delete byte is Backspace", "\x7f", {H::key(kb::Back)}},
        {"Ctrl-H is Backspace", "\x08", {H::key(kb::Back)}},
        {"letters", "aZ ~", {H::key('a'), H::key('Z'), H::key(' '), H::key('~')}},
        {"Ctrl-A", "\x01", {H::key(kb::CtrlA, C)}},
        {"Ctrl-C", "\x03", {H::key(kb::CtrlC, C)}},
        {"Ctrl-Z", "\x1a", {H::key(kb::CtrlZ, C)}},
        {"Ctrl-J", "\n", {H::key(kb::CtrlJ, C)}},
        {"NUL dropped", std::string("\0x", 2), {H::key('x')}},
        // Alt and a key, sent as ESC and the key.
        {"Alt-F",
         "\x1b"
         "f",
         {H::key(kb::AltF, A)}},
        {"Alt-Shift-F",
         "\x1b"
         "F",
         {H::key(kb::AltF, A)}},
        {"Alt-X", "\x1bx", {H::key(kb::AltX, A)}},
        {"Alt-O typed", "\x1bo", {H::key(kb::AltO, A)}},
        {"Alt-1",
         "\x1b"
         "1",
         {H::key(kb::Alt1, A)}},
        {"Alt-0",
         "\x1b"
         "0",
         {H::key(kb::Alt0, A)}},
        {"Alt-minus", "\x1b-", {H::key(kb::AltMinus, A)}},
        {"Alt-space", "\x1b ", {H::key(kb::AltSpace, A)}},
        {"Ctrl-Alt-F", "\x1b\x06", {H::key(kb::AltF, C | A)}},
        {"Alt-Backspace", "\x1b\x7f", {H::key(0x0E00, A)}},
        {"Alt without BIOS code dropped", "\x1b{x", {H::key('x')}},
        // Cursor and editing keys, normal and application cursor mode.
        {"Up", "\x1b[A", {H::key(kb::Up)}},
        {"Up application mode", "\x1bOA", {H::key(kb::Up)}},
        {"Down", "\x1b[B", {H::key(kb::Down)}},
        {"Right", "\x1bOC", {H::key(kb::Right)}},
        {"Left", "\x1b[D", {H::key(kb::Left)}},
        {"Home", "\x1b[H", {H::key(kb::Home)}},
        {"Home application mode", "\x1bOH", {H::key(kb::Home)}},
        {"End", "\x1b[F", {H::key(kb::End)}},
        {"Home vt220", "\x1b[1~", {H::key(kb::Home)}},
        {"End vt220", "\x1b[4~", {H::key(kb::End)}},
        {"Home rxvt", "\x1b[7~", {H::key(kb::Home)}},
        {"End rxvt", "\x1b[8~", {H::key(kb::End)}},
        {"PgUp", "\x1b[5~", {H::key(kb::PgUp)}},
        {"PgDn", "\x1b[6~", {H::key(kb::PgDn)}},
        {"Ins", "\x1b[2~", {H::key(kb::Ins)}},
        {"Del", "\x1b[3~", {H::key(kb::Del)}},
        {"Shift-Up keeps the code", "\x1b[1;2A", {H::key(kb::Up, S)}},
        {"Shift-Left keeps the code", "\x1b[1;2D", {H::key(kb::Left, S)}},
        {"Ctrl-Left", "\x1b[1;5D", {H::key(kb::CtrlLeft, C)}},
        {"Ctrl-Right", "\x1b[1;5C", {H::key(kb::CtrlRight, C)}},
        {"Ctrl-Home", "\x1b[1;5H", {H::key(kb::CtrlHome, C)}},
        {"Ctrl-End", "\x1b[1;5F", {H::key(kb::CtrlEnd, C)}},
        {"Ctrl-PgUp", "\x1b[5;5~", {H::key(kb::CtrlPgUp, C)}},
        {"Ctrl-PgDn", "\x1b[6;5~", {H::key(kb::CtrlPgDn, C)}},
        {"Alt-Up", "\x1b[1;3A", {H::key(0x9800, A)}},
        {"Ctrl-Shift-Right", "\x1b[1;6C", {H::key(kb::CtrlRight, C | S)}},
        {"Shift-Ins", "\x1b[2;2~", {H::key(kb::ShiftIns, S)}},
        {"Ctrl-Ins", "\x1b[2;5~", {H::key(kb::CtrlIns, C)}},
        {"Shift-Del", "\x1b[3;2~", {H::key(kb::ShiftDel, S)}},
        {"Ctrl-Del", "\x1b[3;5~", {H::key(kb::CtrlDel, C)}},
        {"Shift-Tab", "\x1b[Z", {H::key(kb::ShiftTab, S)}},
        {"keypad Enter", "\x1bOM", {H::key(kb::Enter)}},
        {"keypad minus", "\x1bOm", {H::key(kb::GrayMinus)}},
        {"keypad 7", "\x1bOw", {H::key('7')}},
        // rxvt's own forms.
        {"rxvt Shift-Up", "\x1b[a", {H::key(kb::Up, S)}},
        {"rxvt Ctrl-Left", "\x1bOd", {H::key(kb::CtrlLeft, C)}},
        {"rxvt Shift-Del", "\x1b[3$", {H::key(kb::ShiftDel, S)}},
        {"rxvt Ctrl-F1", "\x1b[11^", {H::key(kb::CtrlF1, C)}},
        {"rxvt Shift-F11", "\x1b[23$", {H::key(kb::ShiftF11, S)}},
        {"rxvt Ctrl-Shift-F3", "\x1b[25@", {H::key(kb::CtrlF3, C | S)}},
        {"old xterm Shift-F1", "\x1bO2P", {H::key(kb::ShiftF1, S)}},
        // ESC before a key's sequence: Alt with that key.
        {"ESC ESC Up", "\x1b\x1b[A", {H::key(0x9800, A)}},
        {"ESC ESC F3", "\x1b\x1bOR", {H::key(kb::AltF3, A)}},
        {"ESC ESC Linux F2", "\x1b\x1b[[B", {H::key(kb::AltF2, A)}},
        {"ESC ESC letter", "\x1b\x1bx", {H::key(kb::Esc), H::key(kb::AltX, A)}},
        // Typed characters outside ASCII: their code page byte, or nothing.
        {"e acute", "\xc3\xa9", {H::key(0x82)}},
        {"u umlaut", "\xc3\xbc", {H::key(0x81)}},
        {"one half", "\xc2\xbd", {H::key(0xAB)}},
        {"box piece", "\xe2\x94\x80", {H::key(0xC4)}},
        {"euro sign has no byte", "\xe2\x82\xac", {}},
        {"arrow glyph is no Ctrl-X", "\xe2\x86\x91", {}},
        {"emoji", "\xf0\x9f\x98\x80", {}},
        {"several in a row",
         "a\x1b[Bb\r",
         {H::key('a'), H::key(kb::Down), H::key('b'), H::key(kb::Enter)}},
    };
}

// xterm's function keys: F1 to F4 as SS3 P to S, or CSI 1 ; m P to S with modifiers; F5 to
// F12 as CSI n ~ or CSI n ; m ~.
std::string xtermFunctionKey(int n, int modifier) {
    // The numbers skip 16 and 22, so they cannot be computed from n. The first four places are
    // empty because F1 to F4 return before the table is read.
    static const char* const tilde[12] = {"",   "",   "",   "",   "15", "17",
                                          "18", "19", "20", "21", "23", "24"};
    if (n <= 4) {
        // F1 to F4 end in P to S: n = 3 gives 'P' + 2 = 'R'.
        const char final = static_cast<char>('P' + n - 1);
        // The modifier is 1 plus 1 for Shift, 2 for Alt and 4 for Ctrl, so 1 means none and 6 is
        // Ctrl-Shift. Without a modifier the sequence has no parameter at all.
        if (modifier == 1) {
            return std::string("\x1bO") + final;
        }
        // The 1 only fills the first parameter so that the modifier can be the second: F2 with
        // Ctrl is ESC [ 1 ; 5 Q.
        return "\x1b[1;" + std::to_string(modifier) + final;
    }
    if (modifier == 1) {
        return std::string("\x1b[") + tilde[n - 1] + "~";
    }
    // F6 with Ctrl takes tilde[5] and gives ESC [ 17 ; 5 ~.
    return std::string("\x1b[") + tilde[n - 1] + ";" + std::to_string(modifier) + "~";
}

std::vector<KeyCase> functionKeyCases() {
    // The four tables are indexed by n - 1 and must keep the order F1 to F12.
    static const uint16_t plain[12] = {kb::F1, kb::F2, kb::F3, kb::F4,  kb::F5,  kb::F6,
                                       kb::F7, kb::F8, kb::F9, kb::F10, kb::F11, kb::F12};
    static const uint16_t shift[12] = {kb::ShiftF1, kb::ShiftF2,  kb::ShiftF3,  kb::ShiftF4,
                                       kb::ShiftF5, kb::ShiftF6,  kb::ShiftF7,  kb::ShiftF8,
                                       kb::ShiftF9, kb::ShiftF10, kb::ShiftF11, kb::ShiftF12};
    static const uint16_t ctrl[12] = {kb::CtrlF1, kb::CtrlF2,  kb::CtrlF3,  kb::CtrlF4,
                                      kb::CtrlF5, kb::CtrlF6,  kb::CtrlF7,  kb::CtrlF8,
                                      kb::CtrlF9, kb::CtrlF10, kb::CtrlF11, kb::CtrlF12};
    static const uint16_t alt[12] = {kb::AltF1, kb::AltF2,  kb::AltF3,  kb::AltF4,
                                     kb::AltF5, kb::AltF6,  kb::AltF7,  kb::AltF8,
                                     kb::AltF9, kb::AltF10, kb::AltF11, kb::AltF12};
    std::vector<KeyCase> cases;
    // Each function key case expects exactly one event.
    auto add = [&](std::string name, std::string bytes, std::string event) {
        cases.push_back({std::move(name), std::move(bytes), {std::move(event)}});
    };
    for (int n = 1; n <= 12; ++n) {
        const std::string f = "F" + std::to_string(n);
        add("xterm " + f, xtermFunctionKey(n, 1), H::key(plain[n - 1]));
        // Unlike the cursor keys, a function key has a code of its own with Shift, so both the
        // code and the state differ from the plain key.
        add("xterm Shift-" + f, xtermFunctionKey(n, 2), H::key(shift[n - 1], S));
        add("xterm Alt-" + f, xtermFunctionKey(n, 3), H::key(alt[n - 1], A));
        add("xterm Ctrl-" + f, xtermFunctionKey(n, 5), H::key(ctrl[n - 1], C));
        // With two modifiers one picks the code and the state shows both: Ctrl wins over Shift
        // here, and Alt wins over Ctrl in the next line.
        add("xterm Ctrl-Shift-" + f, xtermFunctionKey(n, 6), H::key(ctrl[n - 1], C | S));
        add("xterm Ctrl-Alt-" + f, xtermFunctionKey(n, 7), H::key(alt[n - 1], C | A));
    }
    // The Linux console: F1 to F5 as ESC [ [ A to E; Shift-F1 and Shift-F2 are F11 and F12,
    // Shift-F3 to Shift-F10 are ESC [ 25 ~ to ESC [ 34 ~ (without 27 and 30).
    for (int n = 1; n <= 5; ++n) {
        // The second [ is what tells F2, ESC [ [ B, from Down, ESC [ B. The cast is needed because
        // 'A' + n - 1 is an int, which cannot be appended to a string.
        add("linux F" + std::to_string(n), std::string("\x1b[[") + char('A' + n - 1),
            H::key(plain[n - 1]));
    }
    static const char* const linuxShift[8] = {"25", "26", "28", "29", "31", "32", "33", "34"};
    for (int n = 3; n <= 10; ++n) {
        // The table starts at F3, hence n - 3: F3 takes "25" and F10 takes "34".
        add("linux Shift-F" + std::to_string(n), std::string("\x1b[") + linuxShift[n - 3] + "~",
            H::key(shift[n - 1], S));
    }
    return cases;
}

class DecoderKeys : public testing::TestWithParam<KeyCase> {};

TEST_P(DecoderKeys, ArriveWhole) {
    H h;
    h.feed(GetParam().bytes);
    // The clock has not moved, so a sequence that is already complete may not be held back in case
    // more follows.
    EXPECT_EQ(h.drain(), GetParam().events) << "complete without waiting for the timeout";
    EXPECT_EQ(h.decoder.waitMs(h.now), -1) << "nothing left waiting";
}

TEST_P(DecoderKeys, ArriveSplitAnywhere) {
    const std::string& bytes = GetParam().bytes;
    // The cut leaves at least one byte on either side, so a one-byte case runs no round here.
    for (size_t cut = 1; cut < bytes.size(); ++cut) {
        H h;
        h.feed(bytes.substr(0, cut));
        // Keys complete before the cut may come out now; "aZ ~" cut after one byte gives its a
        // here. They are kept so that the whole order is compared.
        std::vector<std::string> events = h.drain();
        // One millisecond short of the timeout. An ESC at the end of the first piece must still be
        // held, or Up would fall apart into Esc and typed characters.
        h.advance(TInputDecoder::defaultEscapeTimeoutMs - 1);
        h.feed(bytes.substr(cut));
        for (auto& e : h.drain()) {
            events.push_back(e);
        }
        EXPECT_EQ(events, GetParam().events) << "cut after byte " << cut;
    }
}

// The prefixes Keys and FunctionKeys keep the two runs of the same tests apart in the test names.
INSTANTIATE_TEST_SUITE_P(Keys, DecoderKeys, testing::ValuesIn(keyCases()), TNamedParam());
INSTANTIATE_TEST_SUITE_P(FunctionKeys, DecoderKeys, testing::ValuesIn(functionKeyCases()),
                         TNamedParam());

} // namespace
