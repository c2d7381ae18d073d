#include "install/TInstallWindow.h"

#include "install/InstallCodes.h"
#include "install/InstallCopy.h"
#include "install/InstallFileTable.h"
#include "platform/dos/DosFiles.h"
#include "platform/dos/TDriveTable.h"
#include "platform/views/TProgram.h"
#include "platform/views/TStatusLine.h"
#include "programmer/controls/TDynamicText.h"
#include "programmer/shell/data/MessageTable.h"

#include <cstdint>

namespace fs = std::filesystem;

namespace {

// Three centred lines with a blank line between them: the heading, the file being copied,
// and how far.
constexpr char installingText[] = "\x03 *** INSTALLING *** \n\n\n\x03 Copying file ";

} // namespace

TInstallWindow::TInstallWindow(const TInstallParameters& parameters, const dos::TDriveTable& drives,
                               TFreeSpace freeSpace)
    : TPopupMessage(TRect(0, 0, width, height), nullptr, mkNone, "Installation", hcNoContext),
      parameters_(parameters), drives_(drives),
      freeSpace_(freeSpace != nullptr ? freeSpace : &dos::freeBlocks) {
    text_ = new TDynamicText(TRect(2, 2, width - 2, height - 2), textLength, 0);
    insert(text_);
}

unsigned short TInstallWindow::execute() {
    if (TProgram::statusLine != nullptr) {
        TProgram::statusLine->update();
    }
    if (TProgram::application != nullptr) {
        TProgram::application->suspendMouse();
    }
    // Both steps report failure through code instead of returning from here, so the mouse is
    // resumed after a failure too.
    int code = checkSpace();
    if (code == icSuccess) {
        code = copyFiles();
    }
    if (TProgram::application != nullptr) {
        TProgram::application->resumeMouse();
    }
    return static_cast<unsigned short>(code);
}

std::string TInstallWindow::progressText() const {
    return text_->text();
}

// Only the last component is matched without case. True does not mean that the file exists: when
// nothing matches, the host path keeps the name as asked.
bool TInstallWindow::sourceFile(const char* name, fs::path& host) const {
    fs::path asked;
    if (drives_.resolve(parameters_.sourcePath(name), asked) != dos::TDriveTable::resolved) {
        return false;
    }
    // The file names of a DOS diskette have no case: a stick mounted with lower-case names
    // serves too.
    host = dos::findCaseInsensitive(asked.parent_path(), asked.filename().string());
    return true;
}

int TInstallWindow::checkSpace() const {
    // The room where the files go: the destination directory itself, which may lie on
    // another file system than its drive's root. A file takes whole blocks there, so the
    // sizes are counted in the blocks of that file system.
    fs::path destination;
    const dos::TFreeBlocks room = drives_.resolve(parameters_.destinationPathOf(""), destination) ==
                                          dos::TDriveTable::resolved
                                      ? freeSpace_(destination)
                                      : dos::TFreeBlocks{};
    int code = icSuccess;
    std::uint64_t blocks = 0;
    for (const TInstallFile& row : installFiles) {
        fs::path source;
        std::error_code error;
        if (!sourceFile(row.source, source) || !fs::is_regular_file(source, error)) {
            code = icInvalidFile;
            break;
        }
        blocks += room.blocksFor(fs::file_size(source, error));
    }
    if (room.blockSize == 0 || room.available < blocks) {
        return icNoDiskSpace;
    }
    return code;
}

int TInstallWindow::copyFiles() {
    for (const TInstallFile& row : installFiles) {
        const std::string shown = parameters_.destinationPathOf(row.destination);
        fs::path source;
        fs::path destination;
        if (!sourceFile(row.source, source) ||
            drives_.resolve(shown, destination) != dos::TDriveTable::resolved) {
            return icInvalidFile;
        }
        const TCopyResult result =
            copyInstallFile(source, destination, row, [&](int percent) { show(shown, percent); });
        // A file system that ran full all the same (another program took the room meanwhile,
        // or it has no inode left) is said as such, not as a fault of the diskette.
        if (result == TCopyResult::noSpace) {
            return icNoDiskSpace;
        }
        if (result != TCopyResult::copied) {
            return icInvalidFile;
        }
    }
    return icSuccess;
}

void TInstallWindow::show(const std::string& destination, int percent) {
    const std::string text =
        installingText + destination + "\n\n\n\x03 " + std::to_string(percent) + "% Done ";
    text_->setText(text.c_str());
    if (TProgram::application != nullptr) {
        TProgram::application->flushScreen();
    }
}
