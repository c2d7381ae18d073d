#pragma once

#include "programmer/controls/TFieldInputLine.h"

#include <string>

// A fixed-format entry driven by a picture: '9' a digit position, 'a' a letter position,
// 'x' a hexadecimal position, anything else a literal that is shown as it is and never
// edited. It stays in overwrite mode, and the cursor steps over the literals and wraps at
// both ends.
//
//     auto* frequency = new TPictureInputLine(TRect(3, 9, 15, 10), "999.99999", 3044);
//     // shows 000.00000; its record is the picture positions only: "000000000"
//
// The record (maxLen + 1 bytes) holds the characters of the picture positions in order, then
// the blank of the last position up to maxLen characters, then a zero. Query mode: setData
// copies the record out.
class TPictureInputLine : public TFieldInputLine {
public:
    TPictureInputLine(const TRect& bounds, const char* aPicture, ushort aHelpCtx);
    TPictureInputLine(const TPictureInputLine& other);

    void getData(void* rec) override;
    void setData(void* rec) override;
    void handleEvent(TEvent& event) override;
    void setState(ushort aState, bool enable) override;

    // The character that stands at position p when nothing is typed there: '0' for digit and
    // hexadecimal positions, ' ' for letters, the literal itself for a literal.
    char blankOf(int p) const;
    bool literal(int p) const;
    // The next and the previous picture position; both wrap.
    int next(int p) const;
    int previous(int p) const;

    std::string picture;

private:
    void blank(int p) { data[p] = blankOf(p); }
    void remove(int p);
    void home();
    // Moves the cursor onto a picture position (writing literals on the way) and selects the
    // position's filter; false when the picture has none.
    bool prepare();
    void clearText();
};
