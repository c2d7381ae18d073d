// Whole screens compared with reviewed reference files in golden/ (rewrite them with
// VORPAGER_UPDATE_GOLDEN=1 and look at the diff).
#include "platform/terminal/KeyCodes.h"
#include "platform/views/Commands.h"
#include "platform/views/TApplication.h"
#include "platform/views/TButton.h"
#include "platform/views/TCheckBoxes.h"
#include "platform/views/TDeskTop.h"
#include "platform/views/TDialog.h"
#include "platform/views/TInputLine.h"
#include "platform/views/TLabel.h"
#include "platform/views/TMenuBar.h"
#include "platform/views/TRadioButtons.h"
#include "platform/views/TSItem.h"
#include "platform/views/TStaticText.h"
#include "platform/views/TWindow.h"
#include "tests/support/TScreenHarness.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class TGoldenApp : public TApplication {
public:
    explicit TGoldenApp(TPlatformContext& c)
        : TApplication(c, TProgInit(&TProgram::initStatusLine, &TGoldenApp::initMenuBar,
                                    &TProgram::initDeskTop)) {}
    static TMenuBar* initMenuBar(TRect r) {
        // Cuts the rectangle passed in down to its top row.
        r.b.y = r.a.y + 1;
        // The sum is evaluated from left to right, so an item joins the submenu named last before
        // it: Next and Zoom land under Window, not File.
        return new TMenuBar(r, *new TSubMenu("~F~ile", kb::AltF) +
                                   *new TMenuItem("~O~pen", 100, kb::F3, 0, "F3") +
                                   *new TMenuItem("~S~ave", 101, kb::F2, 0, "F2") + newLine() +
                                   *new TMenuItem("E~x~it", cmQuit, kb::AltX, 0, "Alt-X") +
                                   *new TSubMenu("~W~indow", kb::AltW) +
                                   *new TMenuItem("~N~ext", cmNext, kb::F6, 0, "F6") +
                                   *new TMenuItem("~Z~oom", cmZoom, kb::F5, 0, "F5"));
    }
};

class Golden : public ::testing::Test {
protected:
    void SetUp() override { h.setGoldenDir(VP_GOLDEN_DIR); }
    // Must stay above app, whose initialiser takes the context from it; members are built in order
    // of declaration and destroyed in reverse.
    TScreenHarness h;
    TGoldenApp app{h.context()};
};

} // namespace

TEST_F(Golden, DesktopWithTwoWindows) {
    TProgram::deskTop->insert(new TWindow(TRect(2, 1, 40, 12), "Back", 1));
    // Overlaps the first window in columns 20 to 39 and rows 6 to 11 of the desk top, so the
    // picture also shows which of the two lies in front.
    TProgram::deskTop->insert(new TWindow(TRect(20, 6, 70, 18), "Front", 2));
    // Harness steps are queued here and played once run has started the event loop.
    h.expectGolden("desktop");
    h.run(app);
}

TEST_F(Golden, DialogWithEveryControl) {
    auto* d = new TDialog(TRect(0, 0, 52, 17), "Settings");
    d->options |= ofCentered;
    // The limit of 21 counts the terminator, which leaves room for 20 characters.
    auto* name = new TInputLine(TRect(12, 2, 32, 3), 21);
    d->insert(name);
    // A label is given the control it belongs to, so the control has to be created first.
    d->insert(new TLabel(TRect(2, 2, 10, 3), "~N~ame", name));
    auto* boxes =
        new TCheckBoxes(TRect(3, 5, 24, 8),
                        new TSItem("~S~ound", new TSItem("~L~ock", new TSItem("~B~eep", nullptr))));
    d->insert(boxes);
    d->insert(new TLabel(TRect(2, 4, 12, 5), "~O~ptions", boxes));
    // Four buttons in a cluster two rows high fill two columns.
    auto* radios = new TRadioButtons(
        TRect(27, 5, 48, 7),
        new TSItem("COM~1~",
                   new TSItem("COM~2~", new TSItem("COM~3~", new TSItem("COM~4~", nullptr)))));
    d->insert(radios);
    d->insert(new TLabel(TRect(26, 4, 33, 5), "~P~ort", radios));
    // The literal is split after \x03 because a hex escape takes every hex digit that follows:
    // joined up, the "Ce" of "Centred" would become part of the number.
    d->insert(new TStaticText(TRect(3, 9, 49, 11),
                              "\x03"
                              "Centred text that wraps onto a second line of the dialog"));
    d->insert(new TButton(TRect(14, 13, 24, 15), "O~K~", cmOK, bfDefault));
    d->insert(new TButton(TRect(26, 13, 36, 15), "Cancel", cmCancel, bfNormal));
    std::strcpy(name->data, "VORELLA");
    // One bit for each box, the first in bit 0: 0x0005 sets bits 0 and 2, so Sound and Beep are
    // ticked and Lock is not.
    boxes->value = 0x0005;
    // Counted from zero, so 1 marks COM2.
    radios->value = 1;
    d->selectNext(false); // the first control inserted
    // Queued before exec, which is modal and returns only when the dialog is closed; without the
    // final Esc it would wait on.
    h.type("X").expectGolden("dialog").press(kb::Esc);
    h.exec(*TProgram::deskTop, d);
    // exec leaves the dialog alive, so it is destroyed here.
    TView::destroy(d);
}

TEST_F(Golden, OpenMenu) {
    // Esc comes after the comparison, so the menu is still open when the screen is taken.
    h.press(kb::AltF).press(kb::Down).expectGolden("menu").press(kb::Esc);
    h.run(app);
}
