#pragma once

#include "platform/views/TStaticText.h"

#include <memory>
#include <string>

// A text view whose text lives in a buffer of `length` characters that the view owns and
// that can be replaced at any time. It wraps at word boundaries; a byte 3 at the start of a
// line centres that line and the lines it wraps into, a line feed ends a line (and the
// centring). The buffer need not hold a terminator: a text of `length` characters fills it.
//
//     auto* text = new TDynamicText(TRect(2, 2, 40, 6), 200, 0);
//     text->setText("\x03Reading the pager...");   // shown at once
class TDynamicText : public TStaticText {
public:
    TDynamicText(const TRect& bounds, ushort aLength, ushort aHelpCtx);
    TDynamicText(const TDynamicText& other);

    void draw() override;
    // Copies the buffer into dst up to its first zero, zeros the rest of the first `length`
    // characters and puts a zero at dst[length]: dst must hold length + 1 characters.
    void getText(char* dst) override;
    // The first `length` characters of src, or src and zeros; then the view is drawn.
    virtual void setText(const char* src);
    // Sets every character of the buffer to c.
    void clear(char c);

    // The text up to its first zero (or all `length` characters).
    std::string text() const;
    ushort length() const { return length_; }

protected:
    char* buffer() { return buffer_.get(); }

private:
    std::unique_ptr<char[]> buffer_;
    ushort length_;
};
