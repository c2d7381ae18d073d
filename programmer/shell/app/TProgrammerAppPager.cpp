// TProgrammerApp: Read Pager, Program Pager Single and Program Pager Sequential, each through
// the pager window on the configured hard-contact port, and Print Codeplug on the configured
// printer port.
#include "platform/pc/TStopSignals.h"
#include "platform/views/Commands.h"
#include "platform/views/TDeskTop.h"
#include "platform/views/TViewPtr.h"
#include "programmer/codeplug/model/TFieldList.h"
#include "programmer/codeplug/model/TSequentialNumbers.h"
#include "programmer/options/TOptionDialog.h"
#include "programmer/options/TOptionWindows.h"
#include "programmer/pager/service/TPagerBackup.h"
#include "programmer/pager/service/TPagerService.h"
#include "programmer/pager/service/TTickTimer.h"
#include "programmer/pager/window/TPagerWindow.h"
#include "programmer/pager/window/TRegistryAccess.h"
#include "programmer/registry/TRegistry.h"
#include "programmer/setup/config/TProgrammerConfig.h"
#include "programmer/shell/app/TProgrammerApp.h"
#include "programmer/shell/data/Commands.h"
#include "programmer/shell/data/MessageTable.h"
#include "programmer/shell/views/MessageBox.h"

#include <optional>
#include <string>

namespace {

// One run of the pager window for an operation, with what it works with beside the pager
// service.
class TPagerRun {
public:
    TPagerRun(TProgrammerApp& app, TPagerWindow::Operation operation, uint16_t port)
        : app_(app), backup_(app.backupFolder()),
          window_(new TPagerWindow(app.pager(), port, operation, ticks_, backup_)) {}

    TPagerWindow& window() { return *window_; }
    // The window's result, or nothing when it did not run (the user chose Abort at the
    // unsaved-data warning, or it could not be made).
    std::optional<ushort> run(bool checkSaved) {
        if (checkSaved && !app_.desktopDataSaved()) {
            return std::nullopt;
        }
        if (app_.validView(window_.get()) == nullptr) {
            static_cast<void>(window_.release()); // validView has destroyed it
            return std::nullopt;
        }
        const ushort result = TProgram::deskTop->execView(window_.get());
        // Asked to end during the window's transfers (SIGTERM, SIGHUP): its records are
        // written, the port is closed; the terminal is given back as the signal takes its
        // course.
        if (pc::TStopSignals::received() != 0) {
            pc::TStopSignals::end();
        }
        return result;
    }

private:
    TProgrammerApp& app_;
    TTickTimer ticks_;
    TPagerBackup backup_;
    TViewPtr<TPagerWindow> window_;
};

std::optional<ushort> runPagerWindow(TProgrammerApp& app, TPagerWindow::Operation operation,
                                     bool checkSaved, uint16_t port) {
    return TPagerRun(app, operation, port).run(checkSaved);
}

uint16_t hardContactPort(TProgrammerApp& app) {
    return static_cast<uint16_t>(app.config().port());
}

} // namespace

// The data sheet of the codeplug as last stored, on the configured printer port (0 LPT1,
// 1 LPT2). Open option windows are not asked: an edit not yet stored is not on the sheet.
void TProgrammerApp::printCodeplug() {
    const auto printer = static_cast<uint16_t>(config().printer());
    if (runPagerWindow(*this, &TPagerWindow::printFlow, false, printer) == 0) {
        showText(printedNotice, mkInformation);
    }
}

// A pager read successfully is the new desktop codeplug. After a failure nothing changes:
// the image is as it was and the windows still show it.
void TProgrammerApp::readPager() {
    if (runPagerWindow(*this, &TPagerWindow::readFlow, false, hardContactPort(*this)) != 0) {
        return;
    }
    codeplugLoaded("desktop");
    showText(readNotice, mkInformation);
    putCodeplugOnDesktop();
}

// A sequence that stepped over numbers other pagers hold has put the numbers it programmed
// into the image: the field list and the Address window take them before the notice, so
// that the count goes on from them.
bool TProgrammerApp::programOnePager(bool inSequence) {
    TPagerRun run(*this, inSequence ? &TPagerWindow::sequentialFlow : &TPagerWindow::programFlow,
                  hardContactPort(*this));
    run.window().useRegistry(*registry_, codeplugSource_, inSequence ? runId_ : std::string());
    if (run.run(true) != 0) {
        return false;
    }
    const int steps = run.window().sequenceSteps();
    if (steps > 0 && fieldList_ != nullptr) {
        fieldList_->loadAll(pager_);
        if (TOptionDialog* addressWindow = optionWindows_->find(gpAddress)) {
            optionWindows_->load(*addressWindow);
        }
    }
    if (steps > 0) {
        showTallText(programmedPassingOverText(steps), mkInformation);
    } else {
        showText(programmedNotice, mkInformation);
    }
    return true;
}

// Program Pager Single ends a sequential run: the next Shift-F4 begins another.
void TProgrammerApp::programSingle() {
    runId_.clear();
    programOnePager(false);
}

// After a programmed pager the next one gets the next inventory number and address; a
// failed or abandoned programming counts nothing on. The presses since the codeplug was put
// on the desktop are one run in the registry.
void TProgrammerApp::programSequential() {
    if (runId_.empty()) {
        runId_ = TRegistry::newRunId();
    }
    if (!programOnePager(true) || fieldList_ == nullptr) {
        return;
    }
    TOptionDialog* addressWindow = optionWindows_->find(gpAddress);
    TSequentialNumbers::advance(*fieldList_);
    if (addressWindow != nullptr) {
        optionWindows_->load(*addressWindow); // and redrawn
    }
    fieldList_->storeAll(pager_);
}
