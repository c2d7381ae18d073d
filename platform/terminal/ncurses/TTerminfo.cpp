#include "platform/terminal/ncurses/TTerminfo.h"

#include <curses.h>
#include <term.h>

bool TTerminfo::exists(const std::string& term, int fd) {
    int status = 0;
    if (setupterm(term.c_str(), fd, &status) != OK)
        return false;
    del_curterm(cur_term);
    return true;
}

std::string TTerminfo::get(const char* name) {
    const char* value = tigetstr(name);
    // tigetstr answers (char*)-1 for a name that is no string capability.
    if (value == nullptr || value == reinterpret_cast<const char*>(-1))
        return {};
    return value;
}

std::string TTerminfo::format(const std::string& capability, int p1, int p2) {
    if (capability.empty())
        return {};
    const char* filled = tiparm(capability.c_str(), p1, p2);
    return filled ? filled : std::string();
}
