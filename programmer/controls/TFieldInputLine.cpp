/*
 * Checks and changes typed keys before TInputLine does the actual editing. handleEvent never
 * touches the text itself: it rewrites the key in the event or clears the event, then passes it
 * on. Drawing works the same way, with the standard code run over a substitute text when masking
 * is on.
 */
#include "programmer/controls/TFieldInputLine.h"

#include <cctype>
#include <cstring>
#include <iterator>
#include <vector>

namespace {

bool isLetter(int c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool isDigit(int c) {
    return c >= '0' && c <= '9';
}
bool isWhite(int c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool printable(int c) {
    return c >= 32 && c <= 126;
}
bool alnumSpace(int c) {
    return isLetter(c) || isDigit(c) || c == ' ';
}
bool alpha(int c) {
    return isLetter(c);
}
bool digit(int c) {
    return isDigit(c);
}
bool hexDigit(int c) {
    return isDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}
bool numericDash(int c) {
    return isDigit(c) || isWhite(c) || c == '-';
}
bool alnum(int c) {
    return isLetter(c) || isDigit(c);
}

// The index is the filter number, so the order must match the cf constants: filters[3] is digit,
// which is cfDigit.
constexpr TFieldInputLine::Filter filters[] = {printable, alnumSpace,  alpha, digit,
                                               hexDigit,  numericDash, alnum};

} // namespace

TFieldInputLine::TFieldInputLine(const TRect& bounds, int bufferSize, ushort aHelpCtx,
                                 short aMaskMode)
    : TInputLine(bounds, bufferSize), maskMode(aMaskMode), filter(printable) {
    helpCtx = aHelpCtx;
}

TFieldInputLine::TFieldInputLine(const TFieldInputLine& other)
    : TInputLine(other), maskMode(other.maskMode), filter(other.filter) {}

TFieldInputLine::Filter TFieldInputLine::filterOf(int n) {
    if (n < 0 || n >= static_cast<int>(std::size(filters))) {
        return nullptr;
    }
    return filters[n];
}

void TFieldInputLine::setFilter(int n) {
    if (Filter f = filterOf(n)) {
        filter = f;
    }
}

void TFieldInputLine::draw() {
    if (maskMode != 1) {
        TInputLine::draw();
        return;
    }
    // The standard drawing over a stand-in text of fill characters; the text stays as it is.
    std::vector<char> masked(static_cast<std::size_t>(maxLen) + 1, '\0');
    // Only as many fill characters as the text has; the rest of the vector stays zero and ends the
    // string.
    std::memset(masked.data(), fillChar, std::strlen(data));
    char* text = data;
    data = masked.data();
    TInputLine::draw();
    // The real text must be back before masked goes out of scope, or data would point at freed
    // memory.
    data = text;
}

void TFieldInputLine::setData(void* rec) {
    if ((state & sfDefault) != 0) {
        getData(rec);
    } else {
        TInputLine::setData(rec);
    }
}

void TFieldInputLine::handleEvent(TEvent& event) {
    if ((state & sfSelected) != 0 && event.what == evKeyDown) {
        const int c = event.keyDown.charScan.charCode;
        // The standard line would insert any code from 32 up; above 126 no filter takes one
        // (Ctrl-Backspace brings 127, and no field holds a non-ASCII character).
        if (c >= 32) {
            if (c > 126 || !filter(c)) {
                clearEvent(event);
            } else {
                // The filter has already seen the key as typed; the capital is what gets stored,
                // so 'a' passes the hexadecimal filter and enters as 'A'.
                event.keyDown.charScan.charCode = static_cast<uchar>(std::toupper(c));
                if (selStart < selEnd) {
                    // sfCursorIns means overwriting. It is switched off so that the key replaces
                    // just the selection and not the character after it as well.
                    setState(sfCursorIns, false);
                } else if (curPos == maxLen) {
                    // With the cursor at the end of a full line there is no room, so the key is
                    // dropped.
                    clearEvent(event);
                }
            }
        }
    }
    TInputLine::handleEvent(event);
}
