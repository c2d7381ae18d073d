#include "platform/terminal/ncurses/TTerminfo.h"

#include <curses.h>
#include <term.h>

namespace {

// The delays some entries ask for ("$<2>", "$<5*/>"): the terminal emulators in use need
// none, and written out as they stand they would show up as text.
std::string withoutPadding(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '$' && i + 1 < s.size() && s[i + 1] == '<') {
            const size_t end = s.find('>', i + 2);
            if (end != std::string::npos) {
                i = end;
                continue;
            }
        }
        out += s[i];
    }
    return out;
}

} // namespace

bool TTerminfo::load(const std::string& term, int fd) {
    int status = 0;
    return setupterm(term.c_str(), fd, &status) == OK;
}

void TTerminfo::unload() {
    if (cur_term != nullptr) {
        del_curterm(cur_term);
    }
    cur_term = nullptr;
}

std::string TTerminfo::get(const char* name) {
    const char* value = tigetstr(name);
    // tigetstr answers (char*)-1 for a name that is no string capability.
    if (value == nullptr || value == reinterpret_cast<const char*>(-1)) {
        return {};
    }
    return withoutPadding(value);
}

bool TTerminfo::flag(const char* name) {
    return tigetflag(name) > 0;
}

int TTerminfo::number(const char* name) {
    const int value = tigetnum(name);
    return value >= 0 ? value : -1;
}

std::string TTerminfo::format(const std::string& capability, int p1, int p2) {
    if (capability.empty()) {
        return {};
    }
    const char* filled = tiparm(capability.c_str(), p1, p2);
    return filled ? withoutPadding(filled) : std::string();
}
