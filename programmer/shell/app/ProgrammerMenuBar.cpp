/*
 * Builds the menu tree and the one-row bar that shows it. Each helper returns a submenu with its
 * entries chained behind it by the framework's + operators, and newProgrammerMenuBar() joins the
 * submenus from left to right. The nodes are allocated here and then belong to the bar. An entry
 * carries only a command, a key and a help context; the work is done wherever the command is
 * handled.
 */
#include "programmer/shell/app/ProgrammerMenuBar.h"

#include "platform/terminal/KeyCodes.h"
#include "platform/views/Commands.h"
#include "platform/views/TMenuBar.h"
#include "platform/views/TMenuItem.h"
#include "programmer/shell/data/Commands.h"

namespace {

TSubMenu& fileMenu() {
    // An entry that opens a further menu takes a TMenu instead of a command, so this one is built
    // first. The last string of an entry is only displayed; the kb value is what reacts, so the
    // two must be changed together.
    auto* configuration = new TMenu(
        *new TMenuItem("Setup General", cmSetupGeneral, kb::F9, hcSetupGeneral, "F9") +
        *new TMenuItem("Setup Color", cmSetupColor, kb::ShiftF9, hcSetupColor, "Shift-F9"));
    // The letter between tildes selects the entry in the open menu and should differ within it:
    // Load has L, so Lock uses K.
    return *new TSubMenu("~F~ile", kb::AltF, hcFileMenu) +
           *new TMenuItem("~N~ew Codeplug", cmNewCodeplug, kb::NoKey, hcNewCodeplug) +
           *new TMenuItem("~L~oad Codeplug Archive", cmLoadCodeplug, kb::F8, hcLoadCodeplug, "F8") +
           *new TMenuItem("~S~ave Codeplug Archive", cmSaveCodeplug, kb::F7, hcSaveCodeplug, "F7") +
           *new TMenuItem("~P~rint Codeplug", cmPrintCodeplug, kb::ShiftF5, hcPrintCodeplug,
                          "Shift-F5") +
           newLine() +
           *new TMenuItem("~C~onfiguration", kb::NoKey, configuration, hcConfigurationMenu) +
           newLine() +
           *new TMenuItem("~D~elete Codeplug Archive", cmDeleteCodeplug, kb::CtrlF8,
                          hcDeleteCodeplug, "Ctrl-F8") +
           *new TMenuItem("Loc~k~ Programmer", cmLockProgrammer, kb::ShiftF10, hcLockProgrammer,
                          "Shift-F10") +
           *new TMenuItem("~A~bout", cmAbout, kb::NoKey, hcAbout) + newLine() +
           *new TMenuItem("E~x~it", cmExitProgrammer, kb::F10, hcExitProgrammer, "F10");
}

// These entries have no key of their own (NoKey) and are reached through the menu. Alert uses L
// because Address has A.
TSubMenu& optionsMenu() {
    return *new TSubMenu("~O~ptions", kb::AltO, hcOptionsMenu) +
           *new TMenuItem("All", cmAllOptions, kb::NoKey, hcAllOptions) + newLine() +
           *new TMenuItem("ZYRA(tm) ~A~ddress", cmAddressOptions, kb::NoKey, hcAddressOptions) +
           *new TMenuItem("A~l~ert", cmAlertOptions, kb::NoKey, hcAlertOptions) +
           *new TMenuItem("~S~tandard", cmStandardOptions, kb::NoKey, hcStandardOptions) +
           *new TMenuItem("Time and ~D~ate", cmTimeDateOptions, kb::NoKey, hcTimeDateOptions) +
           newLine() +
           *new TMenuItem("ZYRA(tm) ~T~erminal", cmTerminalOptions, kb::NoKey, hcTerminalOptions);
}

// F3 and F4 are also bound to these commands in the status line; keep both places in step.
TSubMenu& readProgramMenu() {
    return *new TSubMenu("~R~ead/Program", kb::AltR, hcReadProgramMenu) +
           *new TMenuItem("~R~ead Pager", cmReadPager, kb::F3, hcReadPager, "F3") +
           *new TMenuItem("~P~rogram Pager Single", cmProgramSingle, kb::F4, hcProgramSingle,
                          "F4") +
           *new TMenuItem("Program Pager ~S~equential", cmProgramSequential, kb::ShiftF4,
                          hcProgramSequential, "Shift-F4");
}

// The commands here are the framework's own, handled by its windows and desktop.
TSubMenu& windowsMenu() {
    return *new TSubMenu("~W~indows", kb::AltW, hcWindowsMenu) +
           *new TMenuItem("~M~ove/Resize", cmResize, kb::CtrlF5, hcMoveResize, "Ctrl-F5") +
           *new TMenuItem("~N~ext", cmNext, kb::F6, hcNextWindow, "F6") +
           *new TMenuItem("~P~revious", cmPrev, kb::ShiftF6, hcPrevWindow, "Shift-F6") +
           *new TMenuItem("~C~lose", cmClose, kb::AltF3, hcCloseWindow, "Alt-F3");
}

} // namespace

TMenuBar* newProgrammerMenuBar(TRect screen) {
    // On a screen of 25 rows the bar gets a.y = 1 and b.y = 2, which is one row.
    screen.a.y += 1;
    screen.b.y = screen.a.y + 1;
    return new TMenuBar(screen, fileMenu() + optionsMenu() + readProgramMenu() + windowsMenu());
}
