#pragma once

#include "platform/views/TFileCollection.h"
#include "platform/views/TListViewer.h"

#include <string>
#include <vector>

class TFileMask;
class TFileSystem;

// The file dialog's list of one directory, in two columns: the files the mask takes, the
// directories (with "/" after the name) and ".." below the root. Moving the focus, and being
// selected, broadcasts cmFileFocused to the dialog; choosing an entry (Space, a double click)
// broadcasts cmFileDoubleClicked. Typing searches incrementally: a lower-case letter starts a
// search among the files, an upper-case letter among the directories, any other character
// among all; later characters lengthen the prefix, Backspace shortens it, and a character that
// would match no entry is ignored. The cursor stands after the matched prefix.
//
// A name longer than its column (14 characters in the dialog's list) is shown cut in the
// middle with a '~' (TFileNameText::fitted), "simulat~-1.cpg"; shorter names, and so every
// 8.3 name, are shown as they are.
class TFileList : public TListViewer {
public:
    TFileList(const TRect& bounds, TScrollBar* aScrollBar);

    // Lists directory `dir` of `fs`; false when it cannot be read, the list left as it was.
    bool readDirectory(TFileSystem& fs, const std::string& dir, const TFileMask& mask);
    // Shows the entries of `dir` that belong in the list and focuses the first one.
    void newList(const std::string& dir, std::vector<TFileEntry> entries, const TFileMask& mask);

    const TFileCollection& list() const { return list_; }
    // The entry of item, or null.
    const TFileEntry* entry(int item) const;
    const std::string& searchText() const { return search_; }

    void draw() override;
    void focusItem(int item) override;
    void getText(char* dest, int item, int maxLen) override;
    void handleEvent(TEvent& event) override;
    void selectItem(int item) override;
    void setState(ushort aState, bool enable) override;

private:
    bool searchKey(unsigned char c);
    // The characters of a name a column shows.
    int columnRoom() const;

    TFileCollection list_;
    std::string search_;
    TFileCollection::Group searchGroup_ = TFileCollection::Group::any;
    bool selectedNow_ = false;
};
