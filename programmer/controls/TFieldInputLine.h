#pragma once

#include "platform/views/TInputLine.h"

// A one-line text entry that takes only the characters of its filter, turns letters into
// capitals as they are typed, and can show every character as '*'. The option windows use
// it for their typed values; the password prompts, the pager window and the installer use
// it too.
//
//     auto* line = new TFieldInputLine(TRect(20, 3, 32, 4), 10, 3053, 0); // 9 characters
//     line->setFilter(TFieldInputLine::cfDigit);
//
// Query mode (sfDefault set around the call): setData copies the control's record out, as
// getData does, instead of loading it.
class TFieldInputLine : public TInputLine {
public:
    // Filter numbers, as the dialog lines give them.
    enum : int {
        cfPrintable = 0,   // character codes 32 to 126
        cfAlnumSpace = 1,  // letter, digit or blank
        cfAlpha = 2,       // letter
        cfDigit = 3,       // digit
        cfHexDigit = 4,    // digit or A to F, a to f
        cfNumericDash = 5, // digit, white space or '-'
        cfAlnum = 6,       // letter or digit
    };
    using Filter = bool (*)(int c);

    // Room for bufferSize - 1 characters; filter cfPrintable. maskMode 1 draws '*' for
    // every character.
    TFieldInputLine(const TRect& bounds, int bufferSize, ushort aHelpCtx, short aMaskMode);
    TFieldInputLine(const TFieldInputLine& other);

    // A number outside 0 to 6 leaves the current filter.
    void setFilter(int n);
    // The test of filter n; nullptr outside 0 to 6.
    static Filter filterOf(int n);

    void draw() override;
    void setData(void* rec) override;
    void handleEvent(TEvent& event) override;

    char fillChar = '*';
    short maskMode;
    Filter filter;
};
