/*
 * Keeps a table of terminfo key strings with their key codes and looks input up in it. add
 * resolves the capability name to a key, then refuses a string that the built-in decoder reads or
 * the table already holds, so no two entries have the same bytes. match relies on that: the
 * longest entry the input starts with is a single one, whatever the order in which entries were
 * added.
 */
#include "platform/terminal/TTerminfoKeys.h"

#include "platform/terminal/KeyCodes.h"
#include "platform/terminal/TBiosKeys.h"
#include "platform/terminal/TSequenceKeys.h"
#include "platform/terminal/TSequenceParser.h"

#include <charconv>
#include <cstring>

namespace {

using Nav = TBiosKeys::Nav;

struct NamedKey {
    const char* name;
    Nav nav;
    unsigned mods;
};
constexpr NamedKey namedKeys[] = {
    {"kcuu1", Nav::Up, 0},
    {"kcud1", Nav::Down, 0},
    {"kcub1", Nav::Left, 0},
    {"kcuf1", Nav::Right, 0},
    {"khome", Nav::Home, 0},
    {"kend", Nav::End, 0},
    {"kpp", Nav::PgUp, 0},
    {"knp", Nav::PgDn, 0},
    {"kich1", Nav::Ins, 0},
    {"kdch1", Nav::Del, 0},
    {"kLFT", Nav::Left, TBiosKeys::ModShift},
    {"kRIT", Nav::Right, TBiosKeys::ModShift},
    {"kHOM", Nav::Home, TBiosKeys::ModShift},
    {"kEND", Nav::End, TBiosKeys::ModShift},
    {"kPRV", Nav::PgUp, TBiosKeys::ModShift},
    {"kNXT", Nav::PgDn, TBiosKeys::ModShift},
    {"kIC", Nav::Ins, TBiosKeys::ModShift},
    {"kDC", Nav::Del, TBiosKeys::ModShift},
};

const uint8_t* bytesOf(const std::string& s) {
    return reinterpret_cast<const uint8_t*>(s.data());
}

// True when the built-in forms decode the whole string to a key.
bool builtInKnows(std::string_view sequence) {
    // parse reads the second byte unchecked and takes anything but 'O' for CSI, so other strings,
    // such as ESC Tab, must be turned away before the call.
    if (sequence.size() < 3 || (sequence[1] != '[' && sequence[1] != 'O')) {
        return false;
    }
    TControlSequence seq;
    size_t length = 0;
    const auto* data = reinterpret_cast<const uint8_t*>(sequence.data());
    // A string with bytes left over after the sequence does not count as known: the built-in forms
    // would give a key for its front part and leave the rest as input.
    if (TSequenceParser::parse(data, sequence.size(), seq, length) !=
            TSequenceParser::Status::Complete ||
        length != sequence.size()) {
        return false;
    }
    uint16_t keyCode;
    unsigned mods;
    return TSequenceKeys::toKey(seq, keyCode, mods);
}

} // namespace

bool TTerminfoKeys::keyForCapability(std::string_view capName, uint16_t& keyCode, unsigned& mods) {
    mods = 0;
    if (capName.size() > 2 && capName.substr(0, 2) == "kf") {
        int n = 0;
        const char* end = capName.data() + capName.size();
        auto [ptr, ec] = std::from_chars(capName.data() + 2, end, n);
        // The limit of 63 also keeps the index into groupMods at 5 or less. Comparing ptr with end
        // turns away names with a tail, such as kf5x.
        if (ec != std::errc() || ptr != end || n < 1 || n > 63) {
            return false;
        }
        static constexpr unsigned groupMods[6] = {
            0,
            TBiosKeys::ModShift,
            TBiosKeys::ModCtrl,
            TBiosKeys::ModCtrl | TBiosKeys::ModShift,
            TBiosKeys::ModAlt,
            TBiosKeys::ModAlt | TBiosKeys::ModShift,
        };
        // kf17 gives group 16 / 12 = 1 and key 16 % 12 + 1 = 5, so Shift-F5; kf63 gives group 5
        // and key 3, so Alt-Shift-F3.
        mods = groupMods[(n - 1) / 12];
        keyCode = TBiosKeys::functionKey((n - 1) % 12 + 1, mods);
        return true;
    }
    if (capName == "kcbt") {
        keyCode = kb::ShiftTab;
        mods = TBiosKeys::ModShift;
        return true;
    }
    if (capName == "kent") {
        keyCode = kb::Enter;
        return true;
    }
    for (const NamedKey& key : namedKeys) {
        if (capName == key.name) {
            mods = key.mods;
            keyCode = TBiosKeys::navigationKey(key.nav, mods);
            return true;
        }
    }
    return false;
}

bool TTerminfoKeys::add(std::string_view capName, std::string_view sequence) {
    uint16_t keyCode;
    unsigned mods;
    // A lone ESC is refused: as an entry it would match the front of every escape sequence.
    if (sequence.size() < 2 || sequence[0] != '\x1b' || !keyForCapability(capName, keyCode, mods)) {
        return false;
    }
    if (builtInKnows(sequence)) {
        return false;
    }
    for (const Entry& e : entries_) {
        if (e.bytes == sequence) {
            return false; // the first capability with a string wins, as in curses
        }
    }
    entries_.push_back({std::string(sequence), keyCode, mods});
    return true;
}

TTerminfoKeys::Match TTerminfoKeys::match(const uint8_t* data, size_t size, bool moreMayCome,
                                          uint16_t& keyCode, unsigned& mods, size_t& length) const {
    const Entry* best = nullptr;
    bool longerPossible = false;
    for (const Entry& e : entries_) {
        const size_t n = e.bytes.size();
        if (n <= size) {
            if (std::memcmp(bytesOf(e.bytes), data, n) == 0 && (!best || n > best->bytes.size())) {
                best = &e;
            }
        } else if (std::memcmp(bytesOf(e.bytes), data, size) == 0) {
            longerPossible = true;
        }
    }
    // Waiting goes before a match already found. With entries ESC a and ESC a b, the input ESC a
    // is Partial while more may come, and Full with length 2 once moreMayCome is false.
    if (longerPossible && moreMayCome) {
        return Match::Partial;
    }
    if (!best) {
        return Match::None;
    }
    // The outputs are written for Full only; after None or Partial they hold what the caller put
    // there.
    keyCode = best->keyCode;
    mods = best->mods;
    length = best->bytes.size();
    return Match::Full;
}
