#pragma once

#include "platform/views/TView.h"
#include "programmer/pager/service/TTransferProgress.h"

#include <string>

// The pager window's progress row below its message area: the step, a bar and the bytes
// moved (TTransferProgress), in the window's message colour, redrawn on the screen as the
// bytes come and go. Empty while no transfer runs.
class TTransferProgressView : public TView {
public:
    explicit TTransferProgressView(const TRect& bounds, TClock& clock = TSystemClock::instance());

    void draw() override;
    TPalette& getPalette() const override;

    // What the protocol tells while a step runs.
    TTransferProgress& progress() { return progress_; }
    // The row as it stands.
    std::string text() const;

private:
    TTransferProgress progress_;
};
