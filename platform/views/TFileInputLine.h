#pragma once

#include "platform/views/TInputLine.h"

#include <string>

// The file dialog's name line. While it is not selected it shows the entry the list
// focuses: a file's name, or a directory's name with "/" and the dialog's mask. A name is
// shown in the screen's code page, so the line remembers the entry's own bytes and gives
// them back as long as its text is the one it was given.
class TFileInputLine : public TInputLine {
public:
    TFileInputLine(const TRect& bounds, int aMaxLen);

    void handleEvent(TEvent& event) override;
    // The text as a file-system name.
    std::string fileName() const;
    // Shows `shown` and stands for the bytes `name` while the text is left as it is.
    void setFileName(const std::string& shown, const std::string& name);

private:
    std::string shown_;
    std::string name_;
};
