#pragma once

#include "install/TInstallParameters.h"
#include "install/TInstallWindow.h"
#include "platform/views/TApplication.h"
#include "platform/views/TPalette.h"

#include <filesystem>
#include <string_view>

class TStatusLine;
namespace dos {
class TDriveTable;
}

// The installer: a title line, a status line with its hints and, instead of an event loop, a
// fixed sequence of modal boxes and dialogs run by run():
//
//  1. the About box;
//  2. the Install Parameters dialog (Cancel: message 9, the end);
//  3. the checks: an existing directory asks message 8 (No: back to 2); a directory, made
//     or taken, that the user may not write is message 14 with its cause; any failure
//     shows its message with Retry (back to 2) and Abort (the abort text, the end);
//  4. the Installation window, which copies the four files (a failure: its message, the
//     end);
//  5. the origin directory becomes current and an old configuration file in the
//     destination is deleted (in any case of its name: the programmer then writes one with
//     its defaults);
//  6. message 6 asks whether to start the programmer.
//
// Starting it (RUNIT.EXE in the installer's place) is left to the caller, once the screen
// has been given back: outcome() says what to do.
//
//     TInstallApp app(context, drives, "A:\\");
//     app.run();
//     if (app.outcome().startProgrammer) ...
class TInstallApp : public TApplication {
public:
    struct TOutcome {
        bool installed = false;
        bool startProgrammer = false;
        std::filesystem::path origin;      // the origin directory on the host
        std::filesystem::path destination; // where the programmer now is
    };

    // startPath: the drive and directory of the installer's own file ("A:\"). The drive
    // table must outlive the application.
    TInstallApp(TPlatformContext& context, const dos::TDriveTable& drives,
                std::string_view startPath, TInstallWindow::TFreeSpace freeSpace = nullptr);
    ~TInstallApp() override;

    void outOfMemory() override;
    void run() override;
    TPalette& getPalette() const override;

    const TInstallParameters& parameters() const { return parameters_; }
    const TOutcome& outcome() const { return outcome_; }

    // Message 11, for when RUNIT.EXE could not be started in the installer's place.
    void reportCannotRun();

    static TStatusLine* initStatusLine(TRect r);

private:
    // Steps 2 and 3 until the parameters pass or the user gives up; false for the end.
    bool askParameters();
    // Step 4: icSuccess, or the code whose message has been shown (-1 when the window could
    // not be built).
    int install();
    void deleteOldConfiguration() const;

    const dos::TDriveTable& drives_;
    TInstallWindow::TFreeSpace freeSpace_;
    TInstallParameters parameters_;
    TOutcome outcome_;
    mutable TPalette palette_;
};
