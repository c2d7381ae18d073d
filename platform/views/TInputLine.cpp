/*
 * Edits one line of text in a fixed, zero-terminated buffer. Positions count characters: curPos is
 * the cursor, firstPos the first one shown, and selStart to selEnd the selection, with its end
 * excluded. handleEvent changes the text and these positions, then scrolls so that the cursor
 * stays in sight and redraws. On screen the first and last columns are kept for the scroll arrows,
 * which is where the 1 and 2 in the position arithmetic come from.
 */
#include "platform/views/TInputLine.h"

#include "platform/terminal/KeyCodes.h"
#include "platform/views/Palettes.h"
#include "platform/views/ViewHelpers.h"

#include <algorithm>
#include <cstring>

// An aMaxLen of 20 gives 20 bytes and a maxLen of 19; 0 or less still gives one byte for the
// terminator.
TInputLine::TInputLine(const TRect& bounds, int aMaxLen)
    : TView(bounds), data(new char[std::max(aMaxLen, 1)]), maxLen(std::max(aMaxLen, 1) - 1) {
    state |= sfCursorVis;
    options |= ofSelectable | ofFirstClick;
    *data = '\0';
}

// anchor_ is not copied, since a drag or a Shift selection sets it afresh before using it.
TInputLine::TInputLine(const TInputLine& other)
    : TView(other), data(new char[other.maxLen + 1]), maxLen(other.maxLen), curPos(other.curPos),
      firstPos(other.firstPos), selStart(other.selStart), selEnd(other.selEnd) {
    std::memcpy(data, other.data, static_cast<size_t>(maxLen) + 1);
}

TInputLine::~TInputLine() {
    delete[] data;
}

int TInputLine::length() const {
    return static_cast<int>(std::strlen(data));
}

TPalette& TInputLine::getPalette() const {
    static TPalette palette(cpInputLine, sizeof(cpInputLine) - 1);
    return palette;
}

ushort TInputLine::dataSize() {
    // The full buffer size, whatever the text's length, so the fields after it in a group's record
    // do not shift.
    return static_cast<ushort>(maxLen + 1);
}

void TInputLine::getData(void* rec) {
    std::memcpy(rec, data, dataSize());
}

void TInputLine::setData(void* rec) {
    // Copies maxLen bytes and adds the terminator itself, so the record need not hold one.
    // selectAll then brings the positions within the new text.
    std::memcpy(data, rec, static_cast<size_t>(dataSize()) - 1);
    data[dataSize() - 1] = '\0';
    selectAll(true);
}

bool TInputLine::canScroll(int delta) {
    if (delta < 0) {
        return firstPos > 0;
    }
    if (delta > 0) {
        return length() - firstPos + 2 > size.x;
    }
    return false;
}

void TInputLine::draw() {
    auto color = static_cast<uchar>((state & sfFocused) != 0 ? getColor(2) : getColor(1));
    TDrawBuffer b;
    b.moveChar(0, ' ', color, size.x);
    int shown = std::max(size.x - 2, 0);
    int from = std::min(firstPos, length());
    b.moveBuf(1, data + from, color, std::min(shown, length() - from));
    if (canScroll(1)) {
        b.moveChar(size.x - 1, rightArrow, static_cast<uchar>(getColor(4)), 1);
    }
    if ((state & sfSelected) != 0) {
        if (canScroll(-1)) {
            b.moveChar(0, leftArrow, static_cast<uchar>(getColor(4)), 1);
        }
        // Turns text positions into columns: with firstPos 5 and a selection from 3 to 9, l is 0
        // and r is 4, so columns 1 to 4 are marked. Character 0 changes the colour and leaves the
        // text.
        int l = std::max(0, selStart - firstPos);
        int r = std::min(size.x - 2, selEnd - firstPos);
        if (l < r) {
            b.moveChar(l + 1, 0, static_cast<uchar>(getColor(3)), r - l);
        }
    }
    writeLine(0, 0, size.x, size.y, b);
    setCursor(curPos - firstPos + 1, 0);
}

int TInputLine::mouseDelta(TEvent& event) {
    TPoint mouse = makeLocal(event.mouse.where);
    if (mouse.x <= 0) {
        return -1;
    }
    if (mouse.x >= size.x - 1) {
        return 1;
    }
    return 0;
}

int TInputLine::mousePos(TEvent& event) {
    TPoint mouse = makeLocal(event.mouse.where);
    mouse.x = std::max(mouse.x, 1);
    // Column 1 shows firstPos, so column 4 with firstPos 5 is position 8. A click beyond the text
    // lands just after its last character.
    int pos = mouse.x + firstPos - 1;
    return std::min(std::max(pos, 0), length());
}

void TInputLine::deleteSelect() {
    if (selStart < selEnd) {
        // Moves the tail down together with its terminator. The selection bounds stay as they
        // were; handleEvent resets them.
        std::memmove(data + selStart, data + selEnd, std::strlen(data + selEnd) + 1);
        curPos = selStart;
    }
}

void TInputLine::adjustSelectBlock() {
    // Keeps selStart at or below selEnd whichever way the cursor went: anchor 5 and cursor 2
    // select 2 to 5.
    if (curPos < anchor_) {
        selStart = curPos;
        selEnd = anchor_;
    } else {
        selStart = anchor_;
        selEnd = curPos;
    }
}

void TInputLine::selectAll(bool enable) {
    selStart = 0;
    if (enable) {
        curPos = selEnd = length();
    } else {
        curPos = selEnd = 0;
    }
    // Scrolls so that the cursor sits in the last column when the text is too long: 15 characters
    // in a width of 12 give firstPos 5.
    firstPos = std::max(0, curPos - size.x + 2);
    drawView();
}

void TInputLine::setState(ushort aState, bool enable) {
    TView::setState(aState, enable);
    // Losing the selection also takes the cursor and the scroll position back to the start. Focus
    // changes only the colour.
    if (aState == sfSelected || (aState == sfActive && (state & sfSelected) != 0)) {
        selectAll(enable);
    } else if (aState == sfFocused) {
        drawView();
    }
}

void TInputLine::handleEvent(TEvent& event) {
    TView::handleEvent(event);
    if ((state & sfSelected) == 0) {
        return;
    }
    if (event.what == evMouseDown) {
        int delta = mouseDelta(event);
        if (canScroll(delta)) {
            // Scrolling goes on while the button is held; the inner test stops it at the end of
            // the text, though the loop waits for the release.
            do {
                if (canScroll(delta)) {
                    firstPos += delta;
                    drawView();
                }
            } while (mouseEvent(event, evMouseAuto));
        } else if ((event.mouse.eventFlags & meDoubleClick) != 0) {
            selectAll(true);
        } else {
            // The press fixes one end of the selection and the pointer moves the other, scrolling
            // when it is held on an end column.
            anchor_ = mousePos(event);
            do {
                if (event.what == evMouseAuto) {
                    delta = mouseDelta(event);
                    if (canScroll(delta)) {
                        firstPos += delta;
                    }
                }
                curPos = mousePos(event);
                adjustSelectBlock();
                drawView();
            } while (mouseEvent(event, evMouseMove | evMouseAuto));
        }
        clearEvent(event);
        return;
    }
    if (event.what != evKeyDown) {
        return;
    }

    event.keyDown.keyCode = ctrlToArrow(event.keyDown.keyCode);
    const ushort key = event.keyDown.keyCode;
    // Shift with a cursor key extends the selection from its fixed end.
    bool extend = (event.keyDown.controlKeyState & kb::Shift) != 0 &&
                  (key == kb::Left || key == kb::Right || key == kb::Home || key == kb::End);
    if (extend) {
        if (selStart == selEnd) {
            anchor_ = curPos;
        } else {
            // The fixed end is the one away from the cursor: for 2 to 6 with the cursor at 6, it
            // is 2.
            anchor_ = curPos == selStart ? selEnd : selStart;
        }
    }
    switch (key) {
    case kb::Left:
        if (curPos > 0) {
            --curPos;
        }
        break;
    case kb::Right:
        if (curPos < length()) {
            ++curPos;
        }
        break;
    case kb::Home:
        curPos = 0;
        break;
    case kb::End:
        curPos = length();
        break;
    case kb::Back:
        if (curPos > 0) {
            std::memmove(data + curPos - 1, data + curPos, std::strlen(data + curPos) + 1);
            --curPos;
            // Scrolling back along with the cursor keeps it in the same column.
            if (firstPos > 0) {
                --firstPos;
            }
        }
        break;
    case kb::Del:
        // With nothing selected, the character at the cursor becomes a selection of one, so that
        // deleteSelect serves both cases.
        if (selStart == selEnd && curPos < length()) {
            selStart = curPos;
            selEnd = curPos + 1;
        }
        deleteSelect();
        break;
    case kb::Ins:
        setState(sfCursorIns, (state & sfCursorIns) == 0);
        break;
    default: {
        uchar c = event.keyDown.charScan.charCode;
        if (c >= ' ') {
            deleteSelect();
            // Overwriting removes the character at the cursor first, which also makes room in a
            // full line. When inserting, a full line uses up the key without adding it.
            if ((state & sfCursorIns) != 0 && curPos < length()) {
                std::memmove(data + curPos, data + curPos + 1, std::strlen(data + curPos + 1) + 1);
            }
            if (length() < maxLen) {
                if (firstPos > curPos) {
                    firstPos = curPos;
                }
                std::memmove(data + curPos + 1, data + curPos, std::strlen(data + curPos) + 1);
                data[curPos++] = static_cast<char>(c);
            }
        } else if (c == kb::CtrlY) {
            *data = '\0';
            curPos = 0;
        } else {
            return; // not ours: the dialog or the application may want it
        }
        break;
    }
    }
    // Runs after the switch because deleting and typing still need the old selection.
    if (extend) {
        adjustSelectBlock();
    } else {
        selStart = 0;
        selEnd = 0;
    }
    if (firstPos > curPos) {
        firstPos = curPos;
    }
    // The smallest firstPos that keeps the cursor in view: width 10 and curPos 12 give 4, which
    // puts the cursor in column 9, the last.
    int i = curPos - size.x + 2;
    if (firstPos < i) {
        firstPos = i;
    }
    drawView();
    clearEvent(event);
}
