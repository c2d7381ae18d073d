#include "programmer/shell/views/TClockView.h"

#include "platform/views/TDrawBuffer.h"
#include "programmer/shell/data/ClockText.h"

TClockView::TClockView(const TRect& bounds, const TClock& clock)
    : TView(bounds), clock_(clock), shown_(9, ' '), current_(9, ' ') {
    growMode = gfGrowLoX | gfGrowHiX;
}

void TClockView::draw() {
    TDrawBuffer b;
    const auto color = static_cast<uchar>(getColor(2));
    b.moveChar(0, ' ', color, size.x);
    b.moveStr(0, current_.c_str(), color);
    writeLine(0, 0, size.x, 1, b);
}

void TClockView::update() {
    current_ = clockText(clock_.localTime());
    if (current_ != shown_) {
        drawView();
        shown_ = current_;
    }
}
