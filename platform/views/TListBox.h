#pragma once

#include "platform/views/TListViewer.h"

#include <string>
#include <vector>

// A one-scroll-bar list of texts. Its data record is a TListBoxRec: the texts to show and the
// focused item.
struct TListBoxRec {
    std::vector<std::string>* items;
    ushort selection;
};

class TListBox : public TListViewer {
public:
    TListBox(const TRect& bounds, ushort aNumCols, TScrollBar* aScrollBar);

    ushort dataSize() override;
    void getData(void* rec) override;
    void getText(char* dest, int item, int maxLen) override;
    virtual void newList(std::vector<std::string> aList);
    void setData(void* rec) override;
    const std::vector<std::string>& list() const { return items_; }

private:
    std::vector<std::string> items_;
};
