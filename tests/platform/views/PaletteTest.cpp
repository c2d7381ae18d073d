// Colours: a view's index is mapped through each owner's palette up to the application's.
#include "platform/views/Palettes.h"
#include "platform/views/TApplication.h"
#include "platform/views/TButton.h"
#include "platform/views/TDeskTop.h"
#include "platform/views/TDialog.h"
#include "platform/views/TScreen.h"
#include "platform/views/TWindow.h"
#include "tests/support/TScreenHarness.h"

#include <gtest/gtest.h>

namespace {

// An application palette of 106 entries whose entry n holds n, so that a mapped colour tells
// which entry it came from.
class TNumberedApp : public TApplication {
public:
    explicit TNumberedApp(TPlatformContext& c) : TApplication(c) {}
    TPalette& getPalette() const override {
        // Built once, on the first call, and shared by all instances, because the function returns
        // a reference that has to stay valid after it returns.
        static TPalette palette = [] {
            char entries[106];
            for (int i = 0; i < 106; ++i) {
                // Palette entries are numbered from 1 while the array starts at 0, so array
                // element 0 holds 1 and the last one holds 106, which still fits a signed char.
                entries[i] = static_cast<char>(i + 1);
            }
            return TPalette(entries, 106);
        }();
        return palette;
    }
};

// A dialog whose colours 1 to 16 are the application's 64 to 79, as a message box has them.
class TBoxDialog : public TDialog {
public:
    TBoxDialog() : TDialog(TRect(0, 0, 30, 8), "Box") {}
    TPalette& getPalette() const override {
        // Entry n holds 63 + n, so 1 gives 64 and 16 gives 79. The length is passed separately and
        // has to match the number of bytes.
        static TPalette palette("\x40\x41\x42\x43\x44\x45\x46\x47\x48\x49\x4A\x4B\x4C\x4D\x4E\x4F",
                                16);
        return palette;
    }
};

} // namespace

// The same button is put into two dialogs with different palettes, so any difference in the result
// comes from the owner. Button colour 1 maps to 10 in the button's own palette; the gray dialog
// turns 10 into 31 + 10 = 41, the box into 63 + 10 = 73, and the numbered application returns that
// number unchanged.
TEST(Palette, MapsThroughEveryOwnerToTheApplicationEntry) {
    TScreenHarness h;
    TNumberedApp app(h.context());
    auto* gray = new TDialog(TRect(0, 0, 30, 8), "Gray");
    auto* box = new TBoxDialog;
    auto* b1 = new TButton(TRect(1, 1, 10, 3), "A", 100, bfNormal);
    auto* b2 = new TButton(TRect(1, 1, 10, 3), "B", 100, bfNormal);
    gray->insert(b1);
    box->insert(b2);
    TProgram::deskTop->insert(gray);
    TProgram::deskTop->insert(box);
    struct Case {
        uchar color;
        uchar inGray;
        uchar inBox;
    } cases[] = {
        {1, 41, 73}, // normal text
        {2, 42, 74}, // default text
        {5, 45, 77}, // shortcut
        {8, 46, 78}, // shadow
    };
    for (const Case& c : cases) {
        EXPECT_EQ(b1->mapColor(c.color), c.inGray) << int(c.color);
        EXPECT_EQ(b2->mapColor(c.color), c.inBox) << int(c.color);
    }
    // A colour pair is mapped one byte at a time: the low byte 1 becomes 73 and the high byte 5
    // becomes 77, each staying in its place.
    EXPECT_EQ(b2->getColor(0x0501), (77 << 8) | 73);
}

TEST(Palette, AnIndexOutsideAPaletteGivesTheErrorAttribute) {
    TScreenHarness h;
    TApplication app(h.context());
    auto* w = new TWindow(TRect(0, 0, 30, 8), "W", wnNoNumber);
    auto* b = new TButton(TRect(1, 1, 10, 3), "A", 100, bfNormal);
    w->insert(b);
    TProgram::deskTop->insert(w);
    // Entries are numbered from 1, so 0 lies outside just as 9 does.
    EXPECT_EQ(b->mapColor(0), 0xCF);
    EXPECT_EQ(b->mapColor(9), 0xCF);   // the button palette has 8 entries
    EXPECT_EQ(w->mapColor(9), 0xCF);   // a window palette has 8
    EXPECT_EQ(w->mapColor(8), 0xCF);   // maps to application entry 15, which is 0
    // Window entry 2 leads to application entry 9, the second of the eight that start at 8.
    EXPECT_EQ(w->mapColor(2), 0x1F);   // blue window, active frame
    EXPECT_EQ(app.mapColor(64), 0xCF); // the standard application palette has 63
}

TEST(Palette, WindowPalettesSelectTheirRangeOfTheApplicationPalette) {
    TScreenHarness h;
    TNumberedApp app(h.context());
    auto* w = new TWindow(TRect(0, 0, 30, 8), "W", wnNoNumber);
    TProgram::deskTop->insert(w);
    EXPECT_EQ(w->mapColor(1), 8);
    // The palette is looked up again on each mapping, so changing the field on an inserted window
    // takes effect at once. Each window palette covers eight entries, hence the starts at 8, 16
    // and 24.
    w->palette = wpCyanWindow;
    EXPECT_EQ(w->mapColor(1), 16);
    w->palette = wpGrayWindow;
    EXPECT_EQ(w->mapColor(1), 24);
    auto* d = new TDialog(TRect(0, 0, 30, 8), "D");
    TProgram::deskTop->insert(d);
    EXPECT_EQ(d->mapColor(1), 32);
    // The dialog's 32 entries cover 32 to 63, so its last index lands on the last entry of a
    // standard application palette.
    EXPECT_EQ(d->mapColor(32), 63);
}

TEST(Palette, TheColourCountChoosesTheApplicationPalette) {
    struct Case {
        int colors;
        int appPalette;
        ushort mode;
        uchar background;
    } cases[] = {
        {256, apColor, TScreen::smCO80, 0x71},    {16, apColor, TScreen::smCO80, 0x71},
        {8, apColor, TScreen::smCO80, 0x71},      {2, apBlackWhite, TScreen::smBW80, 0x70},
        {1, apMonochrome, TScreen::smMono, 0x70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.colors);
        // The colour count has to be known before the application is built on this harness, so
        // every case makes both anew.
        TScreenHarness h(80, 25, c.colors);
        TApplication app(h.context());
        // No event loop runs here, so the screen has to be flushed by hand before an attribute is
        // read from it. The cell in column 0, row 5 is bare desktop.
        app.flushScreen();
        EXPECT_EQ(TProgram::appPalette, c.appPalette);
        EXPECT_EQ(TScreen::screenMode, c.mode);
        EXPECT_TRUE(h.attrIs(0, 5, c.background));
    }
}

TEST(Palette, StandardPalettesHaveTheirLengths) {
    // The subtraction drops the terminating null. sizeof also counts entries that are 0, where
    // strlen would stop, but it works only while these names stand for arrays or literals and not
    // pointers.
    EXPECT_EQ(sizeof(cpAppColor) - 1, 63u);
    EXPECT_EQ(sizeof(cpAppBlackWhite) - 1, 63u);
    EXPECT_EQ(sizeof(cpAppMonochrome) - 1, 63u);
    EXPECT_EQ(sizeof(cpGrayDialog) - 1, 32u);
    EXPECT_EQ(sizeof(cpButton) - 1, 8u);
    // The first byte of a record is the number of entries, here 3, and is not an entry itself;
    // p[3] is therefore the last byte, 0x30.
    TPalette p = TPalette::fromRecord(reinterpret_cast<const uchar*>("\x03\x10\x20\x30"));
    EXPECT_EQ(p.size(), 3);
    EXPECT_EQ(p[3], 0x30);
}
