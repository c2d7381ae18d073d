#pragma once

#include "install/TInstallParameters.h"
#include "platform/dos/DosFiles.h"
#include "programmer/shell/views/TPopupMessage.h"

#include <filesystem>
#include <string>

class TDynamicText;
namespace dos {
class TDriveTable;
}

// The "Installation" window: a message box without buttons (46 by 12) whose text area shows
// which file is being copied and how far. Executing it modally runs the whole copy and
// answers its result: icSuccess, icInvalidFile (a source file missing or unreadable, or a
// destination that could not be written) or icNoDiskSpace (checked before anything is
// copied, and said too when the file system runs full all the same). The mouse is off while
// it runs.
//
//     TInstallWindow* window = new TInstallWindow(parameters, drives);
//     int code = deskTop->execView(window);
//     TView::destroy(window);
class TInstallWindow : public TPopupMessage {
public:
    static constexpr int width = 46;
    static constexpr int height = 12;
    static constexpr unsigned short textLength = (width - 4) * (height - 4);

    // The room on the file system where a path lies (dos::freeBlocks).
    using TFreeSpace = dos::TFreeBlocks (*)(const std::filesystem::path& path);

    // Keeps a copy of the parameters; the drive table must outlive the window.
    TInstallWindow(const TInstallParameters& parameters, const dos::TDriveTable& drives,
                   TFreeSpace freeSpace = nullptr);

    unsigned short execute() override;

    // What the text area shows.
    std::string progressText() const;

    // The pre-check alone: every source file can be looked at (their sizes summed up to the
    // first that cannot, icInvalidFile), and the destination has room for that sum
    // (icNoDiskSpace, which wins over icInvalidFile): the blocks each file takes on the
    // destination's file system against the blocks the user may still take there. Room that
    // cannot be told is too little.
    int checkSpace() const;

private:
    int copyFiles();
    void show(const std::string& destination, int percent);
    // A source or destination of the table on the host; false when its drive is gone.
    bool sourceFile(const char* name, std::filesystem::path& host) const;

    TInstallParameters parameters_;
    const dos::TDriveTable& drives_;
    TFreeSpace freeSpace_;
    TDynamicText* text_;
};
