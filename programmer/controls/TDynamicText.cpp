/*
 * Keeps the text in an owned buffer that may lack a terminator, so reads are bounded by length_.
 * Drawing goes through the virtual getText, which lets a subclass rebuild the text first.
 */
#include "programmer/controls/TDynamicText.h"

#include <algorithm>
#include <cstring>
#include <vector>

TDynamicText::TDynamicText(const TRect& bounds, ushort aLength, ushort aHelpCtx)
    : TStaticText(bounds, ""), buffer_(new char[aLength == 0 ? 1 : aLength]), length_(aLength) {
    helpCtx = aHelpCtx;
    clear('\0');
}

// The copy gets its own buffer, and characters after the first zero are not carried over.
TDynamicText::TDynamicText(const TDynamicText& other)
    : TStaticText(other), buffer_(new char[other.length_ == 0 ? 1 : other.length_]),
      length_(other.length_) {
    clear('\0');
    const char* src = other.buffer_.get();
    std::memcpy(buffer_.get(), src, ::strnlen(src, length_));
}

void TDynamicText::clear(char c) {
    std::memset(buffer_.get(), c, length_);
}

std::string TDynamicText::text() const {
    return std::string(buffer_.get(), ::strnlen(buffer_.get(), length_));
}

void TDynamicText::getText(char* dst) {
    const std::size_t n = ::strnlen(buffer_.get(), length_);
    std::memcpy(dst, buffer_.get(), n);
    // Clears up to and including dst[length_]: length 10 with 4 characters zeros places 4 to 10.
    std::memset(dst + n, 0, length_ - n + 1);
}

// src must not point into this view's buffer, because clear wipes it before the copy.
void TDynamicText::setText(const char* src) {
    const std::size_t n = ::strnlen(src, length_);
    clear('\0');
    std::memcpy(buffer_.get(), src, n);
    drawView();
}

// The static text's own drawing, from a working copy, so a text longer than the static
// text's 255 characters is drawn whole.
void TDynamicText::draw() {
    std::vector<char> copy(static_cast<std::size_t>(length_) + 1);
    getText(copy.data());
    drawText(copy.data(), static_cast<int>(std::strlen(copy.data())));
}
