#pragma once

#include "platform/views/TScroller.h"

#include <array>
#include <cstddef>
#include <memory>

// A scroller over a fixed store of text lines: up to maxLines lines of up to the maximum
// width (75) characters each. The vertical scroll range is the number of lines set, but
// never less than the minimum (21) rows, so a short text scrolls like a page with blank
// lines after it; the horizontal range is the maximum width.
//
//     auto* s = new TTextLinesScroller(r, hBar, vBar, 75, 21);
//     s->setLine("first line", 0);
//     s->setLineCount(1);
class TTextLinesScroller : public TScroller {
public:
    static constexpr int maxLines = 350;
    static constexpr int bufferWidth = 76;

    // maxWidth is cut to 75, the widest line a buffer holds; minLines to 1..maxLines.
    TTextLinesScroller(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
                       int maxWidth, int minLines);

    // Line i takes the text, at most the maximum width of it; an i outside the store is
    // ignored.
    void setLine(const char* text, int i);
    void clearAll();
    // The vertical scroll range: n, held between the minimum and maxLines.
    void setLineCount(int n);

    // The text of line i ("" outside the store).
    const char* line(int i) const;
    int maxWidth() const { return maxWidth_; }
    int minLines() const { return minLines_; }

    bool valid(ushort command) override;
    void draw() override;

private:
    using TLine = std::array<char, bufferWidth>;
    std::unique_ptr<TLine[]> lines_;
    int maxWidth_;
    int minLines_;
};
