#include "programmer/pager/window/TTransferProgressView.h"

#include "platform/views/Palettes.h"
#include "platform/views/TDrawBuffer.h"
#include "platform/views/TProgram.h"

TTransferProgressView::TTransferProgressView(const TRect& bounds, TClock& clock)
    : TView(bounds), progress_(clock) {
    growMode |= gfFixed;
    progress_.setRedraw([this] {
        drawView();
        // The transfer holds the event loop: the row reaches the screen only when flushed.
        if (TProgram::application != nullptr) {
            TProgram::application->flushScreen();
        }
    });
}

TPalette& TTransferProgressView::getPalette() const {
    // The colour of the message area's static text.
    static TPalette palette(cpStaticText, sizeof(cpStaticText) - 1);
    return palette;
}

std::string TTransferProgressView::text() const {
    return progress_.row(static_cast<std::size_t>(size.x));
}

void TTransferProgressView::draw() {
    const auto color = static_cast<uchar>(getColor(1));
    TDrawBuffer b;
    b.moveChar(0, ' ', color, size.x);
    const std::string row = text();
    b.moveBuf(0, row.data(), color, static_cast<int>(row.size()));
    writeLine(0, 0, size.x, 1, b);
}
