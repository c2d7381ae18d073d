/*
 * Keeps a name line that follows the list's focused entry and remembers the entry's exact
 * file-system bytes beside the text shown. handleEvent fills both through setFileName, and
 * fileName gives the bytes back until the text is edited.
 */
#include "platform/views/TFileInputLine.h"

#include "platform/views/FileDialogCommands.h"
#include "platform/views/TFileDialog.h"
#include "platform/views/TFileEntry.h"
#include "platform/views/TFileNameText.h"

#include <algorithm>
#include <cstring>

TFileInputLine::TFileInputLine(const TRect& bounds, int aMaxLen) : TInputLine(bounds, aMaxLen) {
    eventMask |= evBroadcast;
}

void TFileInputLine::setFileName(const std::string& shown, const std::string& name) {
    std::size_t n = std::min(shown.size(), static_cast<std::size_t>(maxLen));
    std::memcpy(data, shown.data(), n);
    data[n] = '\0';
    // Taken from data after the cut to maxLen, so that fileName's comparison also holds for a
    // shortened name.
    shown_.assign(data, n);
    name_ = name;
    selectAll(false);
}

std::string TFileInputLine::fileName() const {
    // Converting the screen text back could lose bytes the code page cannot show, so unedited text
    // answers with name_.
    if (!shown_.empty() && shown_ == data) {
        return name_;
    }
    return TFileNameText::fromScreen(data);
}

void TFileInputLine::handleEvent(TEvent& event) {
    TInputLine::handleEvent(event);
    // A selected line ignores the list, which keeps the user's typing from being overwritten.
    if (event.what != evBroadcast || event.message.command != cmFileFocused ||
        (state & sfSelected) != 0) {
        return;
    }
    const auto* e = static_cast<const TFileEntry*>(event.message.infoPtr);
    if (e == nullptr) {
        setFileName("", "");
        return;
    }
    std::string shown = TFileNameText::toScreen(e->name);
    std::string name = e->name;
    if (e->kind == TFileKind::directory) {
        auto* dialog = dynamic_cast<TFileDialog*>(owner);
        const std::string mask = dialog != nullptr ? dialog->wildCard : std::string();
        shown += "/" + mask;
        name += "/" + TFileNameText::fromScreen(mask);
    }
    setFileName(shown, name);
}
