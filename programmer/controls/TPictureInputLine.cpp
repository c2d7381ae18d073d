#include "programmer/controls/TPictureInputLine.h"

#include "platform/terminal/KeyCodes.h"
#include "platform/views/ViewHelpers.h"

#include <cstring>

namespace {

bool isLetter(int c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool fits(char kind, int c) {
    switch (kind) {
    case '9':
        return c >= '0' && c <= '9';
    case 'a':
        return isLetter(c);
    case 'x':
        return TFieldInputLine::filterOf(TFieldInputLine::cfHexDigit)(c);
    default:
        return false;
    }
}

} // namespace

// The picture's length becomes maxLen: "99.9" gives a buffer of 5 and maxLen 4. The picture must
// be set before clearText, which reads it.
TPictureInputLine::TPictureInputLine(const TRect& bounds, const char* aPicture, ushort aHelpCtx)
    : TFieldInputLine(bounds, static_cast<int>(std::strlen(aPicture)) + 1, aHelpCtx, 0),
      picture(aPicture) {
    setFilter(cfPrintable);
    clearText();
    setState(sfCursorIns, true);
}

TPictureInputLine::TPictureInputLine(const TPictureInputLine& other) = default;

bool TPictureInputLine::literal(int p) const {
    const char k = picture[static_cast<std::size_t>(p)];
    return k != '9' && k != 'a' && k != 'x';
}

char TPictureInputLine::blankOf(int p) const {
    switch (picture[static_cast<std::size_t>(p)]) {
    case '9':
    case 'x':
        return '0';
    case 'a':
        return ' ';
    default:
        return picture[static_cast<std::size_t>(p)];
    }
}

// In "99.9", next(1) is 3 and next(3) is 0. The 0 also tells remove that no position follows.
int TPictureInputLine::next(int p) const {
    while (p < maxLen - 1) {
        ++p;
        if (!literal(p)) {
            return p;
        }
    }
    return 0;
}

// In "99.9", previous(3) is 1 and previous(0) wraps to 3.
int TPictureInputLine::previous(int p) const {
    while (p > 0) {
        --p;
        if (!literal(p)) {
            return p;
        }
    }
    return maxLen - 1;
}

void TPictureInputLine::clearText() {
    for (int p = 0; p < maxLen; ++p) {
        blank(p);
    }
    data[maxLen] = '\0';
}

// The picture characters after p move one position to the left, across the literals; the
// last position becomes blank.
void TPictureInputLine::remove(int p) {
    int d = p;
    // With "12.3" in the picture "99.9", removing at 0 copies '2' to 0 and '3' to 1, then blanks
    // 3: "23.0".
    int s = next(p);
    while (s != 0) {
        data[d] = data[s];
        d = next(d);
        s = next(s);
    }
    blank(maxLen - 1);
}

void TPictureInputLine::home() {
    curPos = firstPos = selStart = selEnd = 0;
    drawView();
}

bool TPictureInputLine::prepare() {
    // Each position is looked at once at most: a picture of literals only has no place to
    // type at.
    for (int tries = 0; tries <= maxLen; ++tries) {
        if (curPos >= maxLen) {
            curPos = 0;
            continue;
        }
        switch (picture[static_cast<std::size_t>(curPos)]) {
        case '9':
            setFilter(cfDigit);
            return true;
        case 'a':
            setFilter(cfAlpha);
            return true;
        case 'x':
            setFilter(cfHexDigit);
            return true;
        default:
            // In "99.9" a cursor at 2 rewrites the '.', moves to 3 and selects the digit filter
            // there.
            data[curPos] = picture[static_cast<std::size_t>(curPos)];
            ++curPos;
            break;
        }
    }
    return false;
}

void TPictureInputLine::handleEvent(TEvent& event) {
    // An empty selection keeps TFieldInputLine from leaving overwrite mode, so a key replaces one
    // character and the text keeps its length.
    selStart = selEnd = firstPos;
    // With an empty picture there is no position to index, so the code below must not run.
    if (maxLen == 0) {
        TFieldInputLine::handleEvent(event);
        return;
    }
    // A load selects the whole text and leaves the cursor after it; editing starts over.
    const bool afterText = curPos >= maxLen;
    if (curPos >= maxLen || curPos < 0) {
        curPos = 0;
    }
    if ((state & sfSelected) != 0) {
        if (event.what == evKeyDown) {
            const int c = event.keyDown.charScan.charCode;
            if (c >= 32 && c <= 126) {
                if (!prepare()) {
                    clearEvent(event);
                }
            } else {
                event.keyDown.keyCode = ctrlToArrow(event.keyDown.keyCode);
                switch (event.keyDown.keyCode) {
                case kb::End:
                    curPos = maxLen - 1;
                    drawView();
                    clearEvent(event);
                    break;
                case kb::Back:
                    // After the text there is no character under the cursor to blank; the
                    // cursor only moves onto the last position.
                    if (!afterText) {
                        blank(curPos);
                    }
                    // Passed on as Left, since a real Backspace would shorten the text. The base
                    // then steps back one from previous + 1: in "99.9", from 3 the cursor goes to
                    // 2 here and to 1 there.
                    event.keyDown.keyCode = kb::Left;
                    curPos = previous(curPos) + 1;
                    break;
                case kb::Left:
                    curPos = previous(curPos) + 1;
                    break;
                case kb::Right:
                    curPos = next(curPos);
                    drawView();
                    clearEvent(event);
                    break;
                case kb::Del:
                    // Handled here because a plain deletion would pull the literals along.
                    remove(curPos);
                    drawView();
                    clearEvent(event);
                    break;
                case kb::Ins:
                    // Swallowed so that overwrite mode cannot be toggled off.
                    clearEvent(event);
                    break;
                case kb::CtrlY:
                    // The standard line would empty the text and lose the picture.
                    clearText();
                    home();
                    clearEvent(event);
                    break;
                default:
                    break;
                }
            }
        } else if (event.what == evMouseDown && (event.mouse.eventFlags & meDoubleClick) != 0) {
            home();
            clearEvent(event);
        }
    }
    TFieldInputLine::handleEvent(event);
    // The base has moved the cursor by now. In "99.9", typing at 1 leaves it on the '.', so it
    // goes on to 3; typing at 3 leaves it at 4, so it returns to 0.
    if (curPos >= maxLen) {
        curPos = 0;
        drawView();
    } else if (literal(curPos)) {
        curPos = next(curPos);
        drawView();
    }
}

void TPictureInputLine::setState(ushort aState, bool enable) {
    // Past TInputLine's: a selected picture line goes home instead of selecting all.
    TView::setState(aState, enable); // NOLINT(bugprone-parent-virtual-call)
    if (aState == sfSelected || (aState == sfActive && (state & sfSelected) != 0)) {
        home();
    } else if (aState == sfFocused) {
        drawView();
    }
}

void TPictureInputLine::getData(void* rec) {
    char* out = static_cast<char*>(rec);
    int n = 0;
    for (int p = 0; p < maxLen; ++p) {
        if (!literal(p)) {
            out[n++] = data[p];
        }
    }
    // "12.3" in "99.9" gives "123", then one fill '0', then the zero: 5 bytes written.
    const char fill = maxLen > 0 ? blankOf(maxLen - 1) : '\0';
    while (n < maxLen) {
        out[n++] = fill;
    }
    out[n] = '\0';
}

void TPictureInputLine::setData(void* rec) {
    if ((state & sfDefault) != 0) {
        getData(rec);
        return;
    }
    const char* in = static_cast<const char*>(rec);
    int i = 0;
    for (int p = 0; p < maxLen; ++p) {
        const char k = picture[static_cast<std::size_t>(p)];
        if (literal(p)) {
            data[p] = k;
        } else {
            // The index i advances only at editable positions, so "1230" loads as "12.3" and the
            // fill is not read. A character that does not fit becomes the blank; one that fits
            // keeps its case.
            const char c = in[i++];
            data[p] = fits(k, static_cast<unsigned char>(c)) ? c : blankOf(p);
        }
    }
    data[maxLen] = '\0';
    selectAll(true);
}
