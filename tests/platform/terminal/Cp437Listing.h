#pragma once

// The glyphs of the PC character set's control range as the video card draws them, written
// out by hand from the IBM character chart: bytes 0x01 to 0x1F, then 0x7F. The upper half
// (0x80 to 0xFF) is checked against the C library's own IBM437 converter.
namespace cp437listing {

inline constexpr const char* controlGlyphs = "☺☻♥♦♣♠•◘○◙♂♀♪♫☼"
                                             "►◄↕‼¶§▬↨↑↓→←∟↔▲▼";
inline constexpr const char* deleteGlyph = "⌂";

} // namespace cp437listing
