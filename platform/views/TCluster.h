#pragma once

#include "platform/views/TView.h"

#include <string>
#include <vector>

class TSItem;

// A column-wise group of items (check boxes or radio buttons) with one highlighted item `sel`
// and a 16-bit value. The arrows move the highlight, Space presses it, a hot letter (Alt and
// the letter anywhere, the plain letter while focused or in post-process) moves to its item
// and presses it, and so does a click. The help context is helpCtx + sel, so that each item
// has its own.
class TCluster : public TView {
public:
    // Takes the texts of the list and deletes it.
    TCluster(const TRect& bounds, TSItem* aStrings);

    ushort dataSize() override;
    void drawBox(const char* icon, char marker);
    void getData(void* rec) override;
    ushort getHelpCtx() override;
    TPalette& getPalette() const override;
    void handleEvent(TEvent& event) override;
    virtual bool mark(int item);
    virtual void press(int item);
    // Told after the highlight moved to item (radio buttons choose it).
    virtual void movedTo(int item);
    void setData(void* rec) override;
    void setState(ushort aState, bool enable) override;

    ushort value = 0;
    int sel = 0;
    std::vector<std::string> strings;

protected:
    // A copy with its own item texts, belonging to no group.
    TCluster(const TCluster& other) = default;

    int column(int item);
    int findSel(TPoint p);
    int row(int item);

private:
    int rows() const { return size.y > 0 ? size.y : 1; }
};
