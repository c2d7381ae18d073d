/*
 * Builds, draws and searches the two-column list of one directory. newList filters the entries
 * into list_, and item numbers elsewhere are positions in that collection. handleEvent gives
 * printable keys to searchKey, which lengthens search_ and moves the focus; a focus move by the
 * base class ends the search. Focus changes and choices reach the owner as broadcasts with a
 * pointer into list_, or null, so a receiver should not keep it past the next newList.
 */
#include "platform/views/TFileList.h"

#include "platform/terminal/KeyCodes.h"
#include "platform/views/FileDialogCommands.h"
#include "platform/views/TFileMask.h"
#include "platform/views/TFileNameText.h"
#include "platform/views/TFileSystem.h"
#include "platform/views/TGroup.h"
#include "platform/views/ViewHelpers.h"

#include <algorithm>

TFileList::TFileList(const TRect& bounds, TScrollBar* aScrollBar)
    : TListViewer(bounds, 2, nullptr, aScrollBar) {
    showCursor();
    setRange(0);
}

bool TFileList::readDirectory(TFileSystem& fs, const std::string& dir, const TFileMask& mask) {
    std::vector<TFileEntry> entries;
    // Reading goes into a local vector, so a failure leaves the list, the focus and the search
    // untouched.
    if (!fs.readDirectory(dir, entries)) {
        return false;
    }
    newList(dir, std::move(entries), mask);
    return true;
}

void TFileList::newList(const std::string& dir, std::vector<TFileEntry> entries,
                        const TFileMask& mask) {
    std::vector<TFileEntry> shown;
    shown.reserve(entries.size() + 1);
    for (TFileEntry& e : entries) {
        // ".." is dropped here because it is added below exactly once, and not for the root.
        if (e.name.empty() || e.name == "." || e.name == "..") {
            continue;
        }
        bool take = false;
        if (e.kind == TFileKind::directory) {
            // Directories skip the mask's pattern: with "*.CPG", "src" is listed and ".git" is
            // not.
            take = e.name[0] != '.' || mask.showsHidden();
        } else if (e.kind == TFileKind::file) {
            take = mask.matches(e.name);
        }
        if (take) {
            shown.push_back(std::move(e));
        }
    }
    if (dir != "/") {
        TFileEntry up;
        up.name = "..";
        up.kind = TFileKind::directory;
        up.statusKnown = false;
        shown.push_back(up);
    }
    list_.assign(std::move(shown));
    // The old prefix was matched against the old entries, so it goes before the first entry is
    // focused.
    search_.clear();
    topItem = 0;
    focused = 0;
    setRange(list_.size());
    if (range > 0) {
        focusItem(0);
    } else {
        // With nothing to focus, the null tells the owner that no entry is current any more.
        message(owner, evBroadcast, cmFileFocused, nullptr);
    }
    drawView();
}

// With size.x 31 the column is 31 / 2 + 1 = 16 wide, which leaves 14 for the text.
int TFileList::columnRoom() const {
    // A column is size.x / numCols + 1 wide: a blank, the text, the separator.
    return size.x / numCols - 1;
}

const TFileEntry* TFileList::entry(int item) const {
    return item >= 0 && item < list_.size() ? &list_.at(item) : nullptr;
}

void TFileList::getText(char* dest, int item, int maxLen) {
    // A name longer than its column is shown cut in the middle with a mark; the info pane
    // shows it whole.
    const bool inList = item >= 0 && item < list_.size();
    copyItemText(dest, inList ? TFileNameText::fitted(list_.text(item), columnRoom()) : "", maxLen);
}

void TFileList::draw() {
    TListViewer::draw();
    // The cursor stands after the prefix typed so far, as the search sees it.
    const bool active = (state & (sfSelected | sfActive)) == (sfSelected | sfActive);
    int rel = focused - topItem;
    if (active && range > 0 && rel >= 0 && rel < size.y * numCols) {
        int colWidth = size.x / numCols + 1;
        // In a cut name the cursor goes no further than the mark: with 14 columns the head is 7,
        // so nine typed characters still put it on the '~'.
        const int shownHead = TFileNameText::fittedHead(list_.text(focused), columnRoom());
        int typed = std::min(static_cast<int>(search_.size()), shownHead);
        // Items run down a column first: with size.y 10, rel 12 is column 1, row 2.
        setCursor((rel / size.y) * colWidth + 1 + typed, rel % size.y);
    }
}

void TFileList::focusItem(int item) {
    TListViewer::focusItem(item);
    message(owner, evBroadcast, cmFileFocused, const_cast<TFileEntry*>(entry(item)));
}

void TFileList::selectItem(int item) {
    // Tells handleEvent that the base class has already chosen an entry, so a double click does
    // not choose twice.
    selectedNow_ = true;
    message(owner, evBroadcast, cmFileDoubleClicked, const_cast<TFileEntry*>(entry(item)));
}

void TFileList::setState(ushort aState, bool enable) {
    TListViewer::setState(aState, enable);
    // Entering the list makes its focused entry the one Enter acts on.
    if (aState == sfSelected && enable && range > 0) {
        message(owner, evBroadcast, cmFileFocused, const_cast<TFileEntry*>(entry(focused)));
    }
}

bool TFileList::searchKey(unsigned char c) {
    using Group = TFileCollection::Group;
    Group group = searchGroup_;
    // Only the first character picks the group; "Rea" goes on among the directories although 'e'
    // is lower case.
    if (search_.empty()) {
        group = c >= 'a' && c <= 'z'   ? Group::files
                : c >= 'A' && c <= 'Z' ? Group::directories
                                       : Group::any;
    }
    // The longer prefix is tried before it is stored, so a miss changes neither search_ nor the
    // focus.
    std::string prefix = search_ + static_cast<char>(c);
    int found = list_.search(prefix, group);
    if (found < 0) {
        return false;
    }
    search_ = std::move(prefix);
    searchGroup_ = group;
    if (found != focused) {
        focusItem(found);
    }
    // Needed even when the focus stays, as the cursor moves one place on.
    drawView();
    return true;
}

void TFileList::handleEvent(TEvent& event) {
    const int before = focused;
    if (event.what == evKeyDown) {
        unsigned char c = event.keyDown.charScan.charCode;
        if (ctrlToArrow(event.keyDown.keyCode) == kb::Back) {
            if (!search_.empty()) {
                search_.pop_back();
                drawView();
            }
            clearEvent(event);
            return;
        }
        // Every printable character belongs to the search, matched or not, so that no
        // button takes it for its hot letter.
        if (c > ' ' && c != 0x7F) {
            searchKey(c);
            clearEvent(event);
            return;
        }
    }
    // Worked out before the base class runs, since that may clear the event.
    const bool doubleClick =
        event.what == evMouseDown && (event.mouse.eventFlags & meDoubleClick) != 0;
    selectedNow_ = false;
    TListViewer::handleEvent(event);
    // The press of a double click chooses the entry, whatever the release says.
    if (doubleClick && !selectedNow_ && focused < range) {
        selectItem(focused);
    }
    // Search keys returned above, so a change seen here came from the base class and the typed
    // prefix no longer fits the focus.
    if (focused != before) {
        search_.clear();
    }
}
