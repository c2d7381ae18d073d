/*
 * Runs the installation from the opening box to the question whether to start the programmer. run
 * asks for the parameters until they pass the checks or the user gives up, lets a modal
 * TInstallWindow do the copying, and then removes the old configuration from the destination.
 * parameters_ carries the user's choices from step to step, and outcome_ collects the result; its
 * installed flag is set only after the copy has succeeded.
 */
#include "install/TInstallApp.h"

#include "install/InstallCheck.h"
#include "install/InstallCodes.h"
#include "install/InstallHints.h"
#include "install/InstallMessages.h"
#include "install/ParametersDialog.h"
#include "platform/dos/DosFiles.h"
#include "platform/dos/TDriveTable.h"
#include "platform/terminal/KeyCodes.h"
#include "platform/views/Commands.h"
#include "platform/views/TDeskTop.h"
#include "platform/views/TStatusItem.h"
#include "programmer/setup/config/TPaletteSet.h"
#include "programmer/shell/data/MessageTable.h"
#include "programmer/shell/views/THintStatusLine.h"
#include "programmer/shell/views/TTitleView.h"

#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr char titleText[] = "VORELLA Pager Installation Program";
constexpr std::string_view configurationName = "vorpager.cfg";

} // namespace

// The base class calls the init functions while it is being constructed, before drives_,
// parameters_ and palette_ exist, so they must not rely on those members.
TInstallApp::TInstallApp(TPlatformContext& context, const dos::TDriveTable& drives,
                         std::string_view startPath, TInstallWindow::TFreeSpace freeSpace)
    : TApplication(context, TProgInit(&TInstallApp::initStatusLine, &TProgram::initMenuBar,
                                      &TProgram::initDeskTop)),
      drives_(drives), freeSpace_(freeSpace),
      parameters_(TInstallParameters::fromStartPath(startPath)),
      palette_(reinterpret_cast<const char*>(TPaletteSet::defaultPalette(appPalette).data()),
               TPaletteSet::entryCount) {
    // The empty menu bar takes the top row, under the title; the desktop starts on the
    // third row.
    const TRect extent = getExtent();
    if (deskTop != nullptr) {
        TRect r = deskTop->getBounds();
        r.a.y += 1;
        deskTop->changeBounds(r);
    }
    insert(new TTitleView(TRect(extent.a.x, 0, extent.b.x, 1), titleText));
    if (deskTop != nullptr) {
        deskTop->hide();
        deskTop->show();
    }
}

TInstallApp::~TInstallApp() = default;

// Keeps only the bottom row of the rectangle: with b.y at 25 the line covers row 24. The single
// definition spans all help contexts, and its item has no key and command 0, so it is just a
// label.
TStatusLine* TInstallApp::initStatusLine(TRect r) {
    r.a.y = r.b.y - 1;
    return new THintStatusLine(
        r, *new TStatusDef(0, 0xFFFF) + *new TStatusItem("~Install~", kb::NoKey, 0),
        &installHintText);
}

TPalette& TInstallApp::getPalette() const {
    return palette_;
}

void TInstallApp::outOfMemory() {
    showInstallMessage(icMemory, mkError);
}

void TInstallApp::run() {
    showInstallText(installAboutText(), mkInformation, TRect(0, 0, 62, 15));
    if (!askParameters()) {
        return;
    }
    const int code = install();
    if (code != icSuccess) {
        return;
    }
    // The origin drive and path: where RUNIT.EXE is started from.
    drives_.resolve(parameters_.sourcePath(""), outcome_.origin);
    std::error_code error;
    // The error code overload does not throw, and a failure here does not stop the installation.
    fs::current_path(outcome_.origin, error);
    deleteOldConfiguration();
    outcome_.installed = true;
    outcome_.startProgrammer = showInstallMessage(icInstalled, mkQuery) == cmOK;
}

// Each pass starts from the parameters as the last one left them, so a corrected path is shown
// again. Cancel in the dialog ends the loop with its own message, while a failed check offers
// Retry or Abort.
bool TInstallApp::askParameters() {
    for (;;) {
        if (runParametersDialog(parameters_) == 0) {
            showInstallMessage(icCancelled, mkError);
            return false;
        }
        int code = checkParameters(parameters_, drives_);
        // An existing directory is a question, not a failure. No goes straight back to the dialog
        // without the retry box; Yes turns the code into success, so the write check below still
        // runs.
        if (code == icDirectoryExists) {
            if (showInstallMessage(icDirectoryExists, mkQuery) != cmOK) {
                continue;
            }
            code = icSuccess;
        }
        // The directory is there now, made or taken: nothing is copied into one the user may
        // not write.
        std::string cause;
        if (code == icSuccess) {
            code = checkDestinationWritable(parameters_, drives_, cause);
        }
        if (code == icSuccess) {
            return true;
        }
        const std::string text = installMessageWithCause(code, cause);
        if (showInstallTallText(text, mkRetryWarning) != cmOK) {
            showInstallText(installAbortText, mkInformation);
            return false;
        }
    }
}

int TInstallApp::install() {
    TView* window = validView(new TInstallWindow(parameters_, drives_, freeSpace_));
    // -1 is no message number: the caller stops on it, and no message is looked up for it.
    if (window == nullptr) {
        return -1;
    }
    // The window's modal result is an install code, which doubles as the number of the message to
    // show.
    const int code = deskTop->execView(window);
    TView::destroy(window);
    if (code != icSuccess) {
        showInstallMessage(code, mkError);
        return code;
    }
    // Must be set before deleteOldConfiguration, which lists this directory.
    drives_.resolve(parameters_.destinationPathOf(""), outcome_.destination);
    return icSuccess;
}

void TInstallApp::deleteOldConfiguration() const {
    // Collected first: the listing is not changed while it is read.
    std::vector<fs::path> old;
    std::error_code error;
    for (fs::directory_iterator it(outcome_.destination, error), end; !error && it != end;
         it.increment(error)) {
        // symlink_status does not follow links, so a link with the configuration's name is itself
        // removed and its target stays. A directory of that name is left alone.
        const fs::file_status status = it->symlink_status(error);
        if (dos::sameName(it->path().filename().string(), configurationName) &&
            (fs::is_regular_file(status) || fs::is_symlink(status))) {
            old.push_back(it->path());
        }
    }
    for (const fs::path& file : old) {
        // A file that cannot be removed is passed over, and the next one is still tried.
        fs::remove(file, error);
    }
}

void TInstallApp::reportCannotRun() {
    showInstallMessage(icCannotRun, mkError);
}
