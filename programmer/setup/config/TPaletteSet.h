#pragma once

#include <array>
#include <cstdint>

// The three application palettes, one per value of the framework's appPalette: 0 color,
// 1 black and white, 2 monochrome. Each holds 106 attribute bytes (high nibble background,
// low nibble foreground); entry n of the palette is element n - 1 of its array, so that the
// application can build its TPalette straight from data() and entryCount.
class TPaletteSet {
public:
    static constexpr int color = 0;
    static constexpr int blackWhite = 1;
    static constexpr int monochrome = 2;
    static constexpr int kindCount = 3;
    static constexpr int entryCount = 106;

    using Entries = std::array<std::uint8_t, entryCount>;

    // The built-in defaults of a kind; any other kind gives the color default.
    static const Entries& defaultPalette(int kind);
    // The default that Reset restores for a screen mode: 7 (monochrome adapter) the
    // monochrome one, 2 (black-and-white 80 columns) the black-and-white one, else color.
    static int kindForScreenMode(int screenMode);

    // All three start as their defaults.
    TPaletteSet();

    // Any kind outside 0 to 2 is treated as color, the one every screen can show.
    Entries& palette(int kind);
    const Entries& palette(int kind) const;
    void reset(int kind);

    bool operator==(const TPaletteSet&) const = default;

private:
    static int checkedKind(int kind);

    std::array<Entries, kindCount> palettes_;
};
