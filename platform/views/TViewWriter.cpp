#include "platform/views/TViewWriter.h"

#include "platform/views/TGroup.h"
#include "platform/views/TScreenBuffer.h"

#include <algorithm>
#include <vector>

namespace {

enum : unsigned char { cellOpen = 0, cellShadowed = 1, cellCovered = 2 };

// The segment [base, base + n) of one row, in the coordinates of the current level.
struct Segment {
    std::vector<unsigned char>& mask;
    int base;
    int n;

    void mark(int lo, int hi, unsigned char how) {
        int from = std::max(lo - base, 0);
        int to = std::min(hi - base, n);
        for (int i = from; i < to; ++i) {
            mask[i] = std::max(mask[i], how);
        }
    }
    bool allCovered() const {
        for (int i = 0; i < n; ++i) {
            if (mask[i] != cellCovered) {
                return false;
            }
        }
        return true;
    }
};

// Marks what the group's clip and the views in front of `target` hide of row y.
void clipAtLevel(TGroup* g, TView* target, int y, Segment& seg) {
    // The group's own extent as well as its clip: a clip left larger by a setBounds that
    // shrank the group must not let subviews write outside it.
    TRect clip = g->clip;
    clip.intersect(g->getExtent());
    seg.mark(seg.base, clip.a.x, cellCovered);
    seg.mark(clip.b.x, seg.base + seg.n, cellCovered);
    const TPoint shadow = TView::shadowSize;
    for (TView* p = g->first(); p != nullptr && p != target; p = p->next) {
        if ((p->state & sfVisible) == 0) {
            continue;
        }
        int top = p->origin.y;
        int bottom = top + p->size.y;
        if (y >= top && y < bottom) {
            seg.mark(p->origin.x, p->origin.x + p->size.x, cellCovered);
        }
        if ((p->state & sfShadow) != 0 && (shadow.x > 0 || shadow.y > 0) && y >= top + shadow.y &&
            y < bottom + shadow.y) {
            seg.mark(p->origin.x + shadow.x, p->origin.x + p->size.x + shadow.x, cellShadowed);
        }
    }
}

std::vector<unsigned char>& scratchMask() {
    static std::vector<unsigned char> mask;
    return mask;
}

std::vector<ScreenCell>& scratchCells() {
    static std::vector<ScreenCell> cells;
    return cells;
}

// Walks from the view up to the application, marking on every level what hides the segment
// of row y. Returns the screen and leaves seg.base and y in screen coordinates, or returns
// null when nothing of the segment can show.
TScreenBuffer* clipToScreen(TView* view, int& y, Segment& seg) {
    TView* target = view;
    while (target->owner != nullptr) {
        TGroup* g = target->owner;
        seg.base += target->origin.x;
        y += target->origin.y;
        if (y < g->clip.a.y || y >= g->clip.b.y || y < 0 || y >= g->size.y) {
            return nullptr;
        }
        clipAtLevel(g, target, y, seg);
        if (seg.allCovered()) {
            return nullptr;
        }
        target = g;
    }
    seg.base += target->origin.x;
    y += target->origin.y;
    return target->screenBuffer();
}

} // namespace

void TViewWriter::write(TView* view, int x, int y, int count, const ScreenCell* cells) {
    if ((view->state & sfExposed) == 0 || y < 0 || y >= view->size.y) {
        return;
    }
    int x1 = std::max(x, 0);
    int x2 = std::min(x + count, view->size.x);
    if (x1 >= x2) {
        return;
    }
    const int n = x2 - x1;
    const ScreenCell* src = cells + (x1 - x);
    std::vector<unsigned char>& mask = scratchMask();
    mask.assign(n, cellOpen);

    Segment seg{mask, x1, n};
    int gy = y;
    TScreenBuffer* screen = clipToScreen(view, gy, seg);
    if (screen == nullptr) {
        return;
    }

    std::vector<ScreenCell>& out = scratchCells();
    out.resize(n);
    int i = 0;
    while (i < n) {
        if (mask[i] == cellCovered) {
            ++i;
            continue;
        }
        int start = i;
        for (; i < n && mask[i] != cellCovered; ++i) {
            out[i] = src[i];
            if (mask[i] == cellShadowed) {
                out[i].attr = TView::shadowAttr;
            }
        }
        screen->write(seg.base + start, gy, &out[start], i - start);
    }
}

bool TViewWriter::cellVisible(TView* view, int x, int y) {
    if ((view->state & sfExposed) == 0 || x < 0 || y < 0 || x >= view->size.x ||
        y >= view->size.y) {
        return false;
    }
    std::vector<unsigned char>& mask = scratchMask();
    mask.assign(1, cellOpen);
    Segment seg{mask, x, 1};
    int gy = y;
    return clipToScreen(view, gy, seg) != nullptr;
}
