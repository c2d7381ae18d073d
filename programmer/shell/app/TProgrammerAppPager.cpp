// TProgrammerApp: Read Pager, Program Pager Single and Program Pager Sequential, each through
// the pager window on the configured hard-contact port, and Print Codeplug on the configured
// printer port.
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
#include "programmer/setup/config/TProgrammerConfig.h"
#include "programmer/shell/app/TProgrammerApp.h"
#include "programmer/shell/data/Commands.h"
#include "programmer/shell/data/MessageTable.h"
#include "programmer/shell/views/MessageBox.h"

#include <optional>

namespace {

// Runs the pager window for the operation; its result, or nothing when it did not run (the
// user chose Abort at the unsaved-data warning, or it could not be made).
std::optional<ushort> runPagerWindow(TProgrammerApp& app, TPagerWindow::Operation operation,
                                     bool checkSaved, uint16_t port) {
    TTickTimer ticks;
    TPagerBackup backup(app.backupFolder());
    TViewPtr<TPagerWindow> window(new TPagerWindow(app.pager(), port, operation, ticks, backup));
    if (checkSaved && !app.desktopDataSaved()) {
        return std::nullopt;
    }
    if (app.validView(window.get()) == nullptr) {
        static_cast<void>(window.release()); // validView has destroyed it
        return std::nullopt;
    }
    return TProgram::deskTop->execView(window.get());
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
    codeplugLoaded();
    showText(readNotice, mkInformation);
    putCodeplugOnDesktop();
}

bool TProgrammerApp::programOnePager() {
    if (runPagerWindow(*this, &TPagerWindow::programFlow, true, hardContactPort(*this)) != 0) {
        return false;
    }
    showText(programmedNotice, mkInformation);
    return true;
}

void TProgrammerApp::programSingle() {
    programOnePager();
}

// After a programmed pager the next one gets the next inventory number and address; a
// failed or abandoned programming counts nothing on.
void TProgrammerApp::programSequential() {
    if (!programOnePager() || fieldList_ == nullptr) {
        return;
    }
    TOptionDialog* addressWindow = optionWindows_->find(gpAddress);
    TSequentialNumbers::advance(*fieldList_);
    if (addressWindow != nullptr) {
        optionWindows_->load(*addressWindow); // and redrawn
    }
    fieldList_->storeAll(pager_);
}
