#include "programmer/archive/sheet/SheetBreakPoint.h"

std::size_t sheetBreakPoint(std::string_view value, std::ptrdiff_t limit) {
    std::size_t start = 1;
    std::size_t before = std::string_view::npos; // the start before the last step
    std::size_t s = value.find('/', start);
    while (s != std::string_view::npos && static_cast<std::ptrdiff_t>(s) < limit) {
        before = start;
        start = s + 1;
        s = value.find('/', start);
    }
    if (s != std::string_view::npos) {
        return start;
    }
    // Every '/' lies within the limit: "before" is right after the last '/' but one, or the
    // second character when there was only one.
    return before != std::string_view::npos && before > 1 ? before : std::string_view::npos;
}
