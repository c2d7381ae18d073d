/*
 * Checks the built-in palettes and the set that starts out as a copy of them. Known entries pin
 * the tables themselves. The other tests change a set and reset one kind, ask for kinds outside
 * the table, and map screen modes to kinds.
 */
#include "programmer/setup/config/TPaletteSet.h"

#include <gtest/gtest.h>

namespace {

// One expected byte of a built-in table. `entry` is one more than the index, so entry 8 is read at
// [7].
struct KnownEntry {
    int kind;
    int entry; // counted from 1, as the views name them
    int value;
};

// Entries the views depend on, and the two ends of each table, so that a shifted or a short
// row shows up.
const KnownEntry knownEntries[] = {
    {TPaletteSet::color, 1, 0x71},       {TPaletteSet::color, 8, 0x1F},
    {TPaletteSet::color, 62, 0x5E},      {TPaletteSet::color, 69, 0x70},
    {TPaletteSet::color, 85, 0x30},      {TPaletteSet::color, 106, 0x30},
    {TPaletteSet::blackWhite, 1, 0x70},  {TPaletteSet::blackWhite, 8, 0x07},
    {TPaletteSet::blackWhite, 91, 0x7A}, {TPaletteSet::blackWhite, 106, 0x70},
    {TPaletteSet::monochrome, 1, 0x70},  {TPaletteSet::monochrome, 2, 0x07},
    {TPaletteSet::monochrome, 40, 0x0F}, {TPaletteSet::monochrome, 106, 0x70},
};

} // namespace

TEST(TPaletteSetTest, DefaultsHoldTheBuiltInAttributes) {
    for (const KnownEntry& known : knownEntries) {
        SCOPED_TRACE(testing::Message() << "kind " << known.kind << " entry " << known.entry);
        EXPECT_EQ(TPaletteSet::defaultPalette(known.kind)[known.entry - 1], known.value);
    }
    // A new set must hold the defaults without any call to reset().
    const TPaletteSet set;
    for (int kind = 0; kind < TPaletteSet::kindCount; ++kind) {
        EXPECT_EQ(set.palette(kind), TPaletteSet::defaultPalette(kind));
    }
    // Guards against one table standing in for another.
    EXPECT_NE(TPaletteSet::defaultPalette(0), TPaletteSet::defaultPalette(1));
    EXPECT_NE(TPaletteSet::defaultPalette(1), TPaletteSet::defaultPalette(2));
}

TEST(TPaletteSetTest, ResetRestoresOneKindOnly) {
    TPaletteSet set;
    set.palette(TPaletteSet::color)[7] = 0x4E;
    // Changed as well, so that a reset reaching past its own kind would show.
    set.palette(TPaletteSet::monochrome)[0] = 0x00;
    set.reset(TPaletteSet::color);
    EXPECT_EQ(set.palette(TPaletteSet::color), TPaletteSet::defaultPalette(TPaletteSet::color));
    EXPECT_EQ(set.palette(TPaletteSet::monochrome)[0], 0x00);
}

TEST(TPaletteSetTest, KindsOutsideTheTableMeanColor) {
    TPaletteSet set;
    // Compares addresses, not contents: an unknown kind must give the color palette itself, so
    // that writing through it changes that palette.
    EXPECT_EQ(&set.palette(3), &set.palette(TPaletteSet::color));
    EXPECT_EQ(&set.palette(-1), &set.palette(TPaletteSet::color));
    EXPECT_EQ(TPaletteSet::defaultPalette(99), TPaletteSet::defaultPalette(TPaletteSet::color));
}

TEST(TPaletteSetTest, ResetFollowsTheScreenMode) {
    EXPECT_EQ(TPaletteSet::kindForScreenMode(7), TPaletteSet::monochrome);
    EXPECT_EQ(TPaletteSet::kindForScreenMode(2), TPaletteSet::blackWhite);
    EXPECT_EQ(TPaletteSet::kindForScreenMode(3), TPaletteSet::color);
    // Bits above the low byte do not keep mode 3 from being color.
    EXPECT_EQ(TPaletteSet::kindForScreenMode(0x103), TPaletteSet::color);
}
