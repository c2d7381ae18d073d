#pragma once

#include "platform/terminal/KeyCodes.h"
#include "programmer/pager/service/TPagerService.h"
#include "programmer/setup/config/TProgrammerConfig.h"
#include "programmer/shell/app/TGlobals.h"
#include "programmer/shell/app/TProgrammerApp.h"
#include "tests/programmer/shell/TRunDirectory.h"
#include "tests/support/TScreenHarness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>

// Readable failures for the framework's geometry.
inline void PrintTo(const TPoint& p, std::ostream* os) {
    *os << "(" << p.x << ", " << p.y << ")";
}
inline void PrintTo(const TRect& r, std::ostream* os) {
    *os << "(" << r.a.x << ", " << r.a.y << ", " << r.b.x << ", " << r.b.y << ")";
}

// The programmer on the headless terminal in a run directory of its own: the three globals
// made as the entry routine makes them, then the application (or a subclass of it).
//
//     makeApp();
//     h.press(kb::Enter).expectRow(24, "...");   // Enter closes the About box
//     h.run(*app);
class TShellFixture : public ::testing::Test {
protected:
    // The help file is there unless a test removes it, so that start-up shows the About box
    // alone. The terminal is 80 x 25 unless a test asks for another size.
    explicit TShellFixture(int width = 80, int height = 25) : dir(true), h(width, height) {
        h.setGoldenDir(VP_GOLDEN_DIR);
    }

    void makeGlobals() {
        globals.createConfig();
        globals.createPager();
    }
    TProgrammerApp& makeApp(bool argumentsValid = true) {
        makeGlobals();
        app = &globals.createApp(h.context(), argumentsValid);
        app->setBackupFolder(backupFolder());
        return *app;
    }
    // An application of a test's own class, built on the same globals.
    template <class App>
    App& makeAppOf() {
        makeGlobals();
        auto* own = new App(h.context(), *TGlobals::config(), *TGlobals::pager(), true);
        ownApp.reset(own);
        app = own;
        app->setBackupFolder(backupFolder());
        return *own;
    }
    // Where a programming keeps the pager's previous codeplug: inside the run directory,
    // never beside the test program.
    std::filesystem::path backupFolder() const { return dir.path() / "backups"; }
    // The About box, the only start-up box with the help file there.
    TScreenHarness& closeAbout() { return h.press(kb::Enter); }

    TRunDirectory dir;
    TScreenHarness h;
    TGlobals globals;
    std::unique_ptr<TProgrammerApp> ownApp;
    TProgrammerApp* app = nullptr;
};
