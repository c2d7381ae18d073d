#pragma once

#include "platform/views/TFileEntry.h"
#include "platform/views/TView.h"

#include <string>

// The two rows under the file list: the dialog's directory and mask, and the name, size (or
// "<DIR>") and modification time of the entry the list focuses. Times are shown in local
// time with English month names, whatever the locale, so the row stays in the code page.
class TFileInfoPane : public TView {
public:
    explicit TFileInfoPane(const TRect& bounds);

    void draw() override;
    TPalette& getPalette() const override;
    void handleEvent(TEvent& event) override;

    // The focused entry; hasFile is false while the list is empty.
    TFileEntry file;
    bool hasFile = false;

    static std::string formatTime(std::int64_t seconds);
};
