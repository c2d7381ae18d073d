/*
 * Looks up key strings by capability name in the loaded terminfo entry and offers each to the
 * decoder, counting those it accepts.
 */
#include "platform/terminal/ncurses/TNcursesKeyStrings.h"

#include "platform/terminal/TInputDecoder.h"
#include "platform/terminal/ncurses/TTerminfo.h"

#include <string>

namespace {

const char* const namedCaps[] = {"kcuu1", "kcud1", "kcub1", "kcuf1", "khome", "kend", "kpp",
                                 "knp",   "kich1", "kdch1", "kcbt",  "kent",  "kLFT", "kRIT",
                                 "kHOM",  "kEND",  "kPRV",  "kNXT",  "kIC",   "kDC"};

} // namespace

int TNcursesKeyStrings::addTo(TInputDecoder& decoder) {
    int taken = 0;
    // The numbered names are built, so n = 12 asks for kf12; the names without such a pattern come
    // from namedCaps.
    for (int n = 1; n <= 63; ++n) {
        const std::string name = "kf" + std::to_string(n);
        taken += decoder.addTerminfoKey(name, TTerminfo::get(name.c_str())) ? 1 : 0;
    }
    for (const char* name : namedCaps) {
        taken += decoder.addTerminfoKey(name, TTerminfo::get(name)) ? 1 : 0;
    }
    return taken;
}
