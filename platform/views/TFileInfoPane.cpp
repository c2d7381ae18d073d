#include "platform/views/TFileInfoPane.h"

#include "platform/views/FileDialogCommands.h"
#include "platform/views/TFileDialog.h"
#include "platform/views/TFileNameText.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

// Index 30 of the dialog palette: the information pane.
const char cpInfoPane[] = "\x1E";

// Names up to this long leave the size and the time in their columns; longer ones push them out.
const int nameWidth = 14;
const int sizeEnd = 26; // the size is right-aligned before this column
const int timeWidth = 19;

// Keeps the end of a text that is too long, where the deepest directory and the mask are.
std::string tail(const std::string& s, int width) {
    if (width <= 3 || static_cast<int>(s.size()) <= width) {
        return s;
    }
    return "..." + s.substr(s.size() - static_cast<std::size_t>(width - 3));
}

} // namespace

TFileInfoPane::TFileInfoPane(const TRect& bounds) : TView(bounds) {
    eventMask |= evBroadcast;
}

TPalette& TFileInfoPane::getPalette() const {
    static TPalette palette(cpInfoPane, sizeof(cpInfoPane) - 1);
    return palette;
}

std::string TFileInfoPane::formatTime(std::int64_t seconds) {
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    auto t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    if (localtime_r(&t, &tm) == nullptr || tm.tm_mon < 0 || tm.tm_mon > 11) {
        return {};
    }
    char buf[40];
    std::snprintf(buf, sizeof buf, "%s %2d, %4d  %02d:%02d", months[tm.tm_mon], tm.tm_mday,
                  tm.tm_year + 1900, tm.tm_hour, tm.tm_min);
    return buf;
}

void TFileInfoPane::draw() {
    auto color = static_cast<uchar>(getColor(1));
    TDrawBuffer b;
    b.moveChar(0, ' ', color, size.x);
    if (auto* dialog = dynamic_cast<TFileDialog*>(owner)) {
        std::string path = TFileNameText::toScreen(dialog->directory) + dialog->wildCard;
        b.moveStr(1, tail(path, size.x - 2).c_str(), 0);
    }
    writeLine(0, 0, size.x, 1, b);

    b.moveChar(0, ' ', color, size.x);
    if (hasFile) {
        const std::string name = TFileNameText::toScreen(file.name);
        std::string amount = file.kind == TFileKind::directory ? "<DIR>"
                             : file.statusKnown                ? std::to_string(file.size)
                                                               : "";
        std::string when = file.statusKnown ? formatTime(file.modified) : "";
        const int sizeStart = sizeEnd - static_cast<int>(amount.size());
        const int timeStart = size.x - 1 - timeWidth;
        const int nameEnd = 1 + static_cast<int>(name.size());
        // The whole name comes first: the size and then the time give way to a long one,
        // and one longer than the row keeps its end.
        if (name.size() > static_cast<std::size_t>(nameWidth) && nameEnd >= sizeStart) {
            amount.clear();
            if (nameEnd >= timeStart) {
                when.clear();
            }
        }
        b.moveStr(1, tail(name, size.x - 2).c_str(), 0);
        b.moveStr(sizeStart, amount.c_str(), 0);
        b.moveStr(timeStart, when.c_str(), 0);
    }
    writeLine(0, 1, size.x, 1, b);
}

void TFileInfoPane::handleEvent(TEvent& event) {
    TView::handleEvent(event);
    if (event.what == evBroadcast && event.message.command == cmFileFocused) {
        const auto* e = static_cast<const TFileEntry*>(event.message.infoPtr);
        hasFile = e != nullptr;
        file = e != nullptr ? *e : TFileEntry{};
        drawView();
    }
}
