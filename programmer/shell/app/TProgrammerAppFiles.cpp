// TProgrammerApp: the File menu's archive commands, Load, Save and Delete, through the
// programmer's file dialog.
#include "platform/dos/DosFiles.h"
#include "platform/views/Commands.h"
#include "platform/views/TDeskTop.h"
#include "platform/views/TViewPtr.h"
#include "programmer/archive/file/TArchiveFile.h"
#include "programmer/pager/service/TPagerService.h"
#include "programmer/setup/config/TProgrammerConfig.h"
#include "programmer/shell/app/TCodeplugFileDialog.h"
#include "programmer/shell/app/TProgrammerApp.h"
#include "programmer/shell/data/MessageTable.h"
#include "programmer/shell/views/MessageBox.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Removes the name that passed the header test: a regular file, or a link to one (the link
// goes, not what it names). A file with the read-only attribute stays: the attribute guards an
// archive against deletion as well as against being overwritten. The command does not report
// a deletion that failed.
void removeArchiveFile(const char* path) {
    struct stat st {};
    if (::lstat(path, &st) != 0 || !(S_ISREG(st.st_mode) || S_ISLNK(st.st_mode))) {
        return;
    }
    if (dos::isReadOnly(path)) {
        return;
    }
    ::unlink(path);
}

} // namespace

// A failed load has been shown; the desktop stays as it was.
void TProgrammerApp::loadCodeplug() {
    if (runFileCommand("Load Codeplug", TCodeplugFileDialog::fkLoad) == 0) {
        putCodeplugOnDesktop();
    }
}

void TProgrammerApp::saveCodeplug() {
    runFileCommand("Save Codeplug", TCodeplugFileDialog::fkSave);
}

// The desktop keeps its codeplug, also when the file deleted is the one it came from.
void TProgrammerApp::deleteCodeplug() {
    runFileCommand("Delete File", TCodeplugFileDialog::fkDelete);
}

int TProgrammerApp::runFileCommand(const char* title, ushort kind) {
    TViewPtr<TView> dialog(
        validView(new TCodeplugFileDialog(config_.fileMask().c_str(), title, kind)));
    if (dialog == nullptr) {
        return -1;
    }
    auto& fileDialog = static_cast<TCodeplugFileDialog&>(*dialog);
    if (deskTop->execView(&fileDialog) == cmCancel) {
        return -1;
    }
    // The dialog accepts no name longer than this; should one slip through, the path is left
    // empty and the operation reports that the file could not be opened.
    char path[TFileDialog::maxPath];
    fileDialog.getFileName(path, sizeof path);
    int result = -1;
    switch (kind) {
    case TCodeplugFileDialog::fkLoad:
        result = loadArchive(path);
        break;
    case TCodeplugFileDialog::fkSave:
        result = saveArchive(path);
        break;
    case TCodeplugFileDialog::fkDelete:
        result = deleteArchive(path);
        break;
    default:
        break;
    }
    // The next dialog, and the next start, begin with the mask the user last typed. One that
    // the configuration file could not hold is not taken.
    config_.setFileMask(fileDialog.wildCard);
    return result;
}

std::uint16_t TProgrammerApp::loadArchive(const char* path) {
    const std::uint16_t status = pager_.loadArchive(path);
    if (status != 0) {
        showError(archiveErrorMessage(status));
        return status;
    }
    codeplugLoaded(path);
    return status;
}

std::uint16_t TProgrammerApp::saveArchive(const char* path) {
    if (!desktopDataSaved()) {
        return 0;
    }
    const std::uint16_t status = pager_.saveArchive(path, 16);
    if (status != 0) {
        showError(archiveErrorMessage(status));
    } else {
        codeplugSource_ = path;
    }
    return status;
}

std::uint16_t TProgrammerApp::deleteArchive(const char* path) {
    if (showWarning(Msg::deleteFile) != cmOK) {
        return 0;
    }
    TArchiveFile archive(TPagerService::archiveName);
    const std::uint16_t status = archive.testFile(path);
    if (status != 0) {
        showError(archiveErrorMessage(status));
        return status;
    }
    removeArchiveFile(path);
    return status;
}
