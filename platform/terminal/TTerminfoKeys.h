#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The key strings of the terminal's terminfo entry that the built-in sequence forms do not
// cover (the Linux console's Shift-Tab is ESC Tab, for one). A string the built-in forms
// decode is left to them: they read the modifiers from the bytes, where the entry's numbering
// of kf13 and up differs between terminals.
class TTerminfoKeys {
public:
    enum class Match { None, Partial, Full };

    // capName is the terminfo capability ("kf5", "kcbt", "kcuu1"...). False when the string
    // is ignored: unknown capability, not an escape sequence, or one the built-in forms know.
    bool add(std::string_view capName, std::string_view sequence);
    // Full: data start with an entry (the longest), given with its key and length. Partial:
    // data are the start of a longer entry and may still grow (moreMayCome).
    Match match(const uint8_t* data, size_t size, bool moreMayCome, uint16_t& keyCode,
                unsigned& mods, size_t& length) const;
    bool empty() const { return entries_.empty(); }

    // The key a capability names, in the xterm numbering of kf13 to kf63 (13 to 24 Shift,
    // 25 to 36 Ctrl, 37 to 48 Ctrl-Shift, 49 to 60 Alt, 61 to 63 Alt-Shift).
    static bool keyForCapability(std::string_view capName, uint16_t& keyCode, unsigned& mods);

private:
    struct Entry {
        std::string bytes;
        uint16_t keyCode;
        unsigned mods;
    };
    std::vector<Entry> entries_;
};
