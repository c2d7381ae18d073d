#pragma once

#include "platform/views/TView.h"

// A one-line text entry over a buffer of maxLen characters and a terminator. Focusing it
// selects the whole text, so that the first typed character replaces it. sfCursorIns set
// means overwrite mode (block cursor); Ins toggles it. The WordStar control keys work as
// their cursor keys, Shift with the cursor keys extends the selection, Ctrl-Y empties the
// line, and the mouse places the cursor, drags a selection and selects all by double click.
class TInputLine : public TView {
public:
    // aMaxLen is the size of the buffer: room for aMaxLen - 1 characters.
    TInputLine(const TRect& bounds, int aMaxLen);
    ~TInputLine() override;

    ushort dataSize() override;
    void draw() override;
    void getData(void* rec) override;
    TPalette& getPalette() const override;
    void handleEvent(TEvent& event) override;
    void selectAll(bool enable);
    void setData(void* rec) override;
    void setState(ushort aState, bool enable) override;

    char* data;
    int maxLen;
    int curPos = 0;
    int firstPos = 0;
    int selStart = 0;
    int selEnd = 0;

    static inline char rightArrow = '\x10';
    static inline char leftArrow = '\x11';

protected:
    // A copy with its own buffer, belonging to no group.
    TInputLine(const TInputLine& other);

private:
    bool canScroll(int delta);
    int mouseDelta(TEvent& event);
    int mousePos(TEvent& event);
    void deleteSelect();
    void adjustSelectBlock();
    int length() const;

    int anchor_ = 0;
};
