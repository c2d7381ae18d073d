/*
 * Translates attribute bytes into curses attributes and a colour pair. The first get for a byte
 * fills its cache entry and later ones copy it out; entries depend on the colour count, so a new
 * count needs a reset.
 */
#include "platform/terminal/ncurses/TNcursesStyles.h"

#include "platform/terminal/TAttributeMap.h"

void TNcursesStyles::reset(int colors) {
    colors_ = colors;
    cache_.fill(Entry{});
}

void TNcursesStyles::get(uint8_t attr, attr_t& attrs, int& pair) {
    Entry& e = cache_[attr];
    if (!e.ready) {
        const TCellStyle style = TAttributeMap::map(attr, colors_);
        e.attrs = A_NORMAL;
        if (style.bold)
            e.attrs |= A_BOLD;
        if (style.reverse)
            e.attrs |= A_REVERSE;
        if (style.underline)
            e.attrs |= A_UNDERLINE;
        e.pair = 0;
        // With either colour negative the entry keeps pair 0.
        if (style.fg >= 0 && style.bg >= 0) {
            const int allocated = alloc_pair(style.fg, style.bg);
            // Out of pairs: the default colours, rather than another attribute's.
            e.pair = allocated > 0 ? allocated : 0;
        }
        e.ready = true;
    }
    attrs = e.attrs;
    pair = e.pair;
}
