#pragma once

#include "platform/views/FileDialogCommands.h"
#include "platform/views/TDialog.h"

#include <cstddef>
#include <string>

class TFileInfoPane;
class TFileInputLine;
class TFileList;
class TFileSystem;

// The standard file dialog: a name line with its history, the list of the current
// directory's files that the mask takes and of its subdirectories, an information pane, the
// buttons the options ask for and Cancel. It starts in the process's current directory.
//
//     TFileDialog* d = new TFileDialog("*.CPG", "Load Codeplug", "~N~ame", fdOKButton, 1);
//     if (deskTop->execView(d) != cmCancel) {
//         char path[TFileDialog::maxPath];
//         d->getFileName(path, sizeof path);
//         std::string mask = d->wildCard; // follows the masks the user typed
//     }
//     TView::destroy(d);
//
// Accepting (the OK or Open button, Enter, a double click) checks the name first: a mask
// becomes the new wildCard and lists again, a directory is entered, and a name in a directory
// that does not exist, or one that is not usable, is reported through showError; in all these
// cases the dialog stays open.
class TFileDialog : public TDialog {
public:
    // The size of the buffer getFileName needs for any name the dialog accepts.
    static constexpr std::size_t maxPath = 120;

    // fileSystem null means the machine's own.
    TFileDialog(const char* aWildCard, const char* aTitle, const char* inputName, ushort aOptions,
                uchar histId, TFileSystem* aFileSystem = nullptr);

    // The chosen name as an absolute, normalised path: a relative name is taken from the
    // dialog's directory, and a name without extension that is no directory gets the mask's
    // extension (if the mask has a plain one). When it does not fit in `size` bytes, `s` is
    // made empty and false returned.
    bool getFileName(char* s, std::size_t size);
    // The record is the name line's text; getData gives the full path as getFileName does,
    // setData with a mask applies it (directory and mask) as if it had been typed.
    void getData(void* rec) override;
    void setData(void* rec) override;
    void handleEvent(TEvent& event) override;
    bool valid(ushort command) override;
    // Tells the user why a name was not taken. The default shows a small error box; the
    // program can show its own.
    virtual void showError(const char* text);

    TFileInputLine* fileName = nullptr;
    TFileList* fileList = nullptr;
    TFileInfoPane* infoPane = nullptr;
    // The mask as the user typed it (screen text), without any directory.
    std::string wildCard;
    // The listed directory: absolute, in the file system's bytes, ending in "/".
    std::string directory;
    TFileSystem& fileSystem;

    static inline const char* noSuchDirText = "No such directory.";
    static inline const char* unreadableDirText = "The directory cannot be read.";
    static inline const char* invalidFileText = "Invalid file name.";
    static inline const char* notAFileText = "This is not a file that can be used.";
    static inline const char* tooLongText = "The path name is too long.";

private:
    // The name line's text as a file-system name, without surrounding blanks; a leading "~"
    // or "~/" made the home directory.
    std::string typedName();
    // The path getFileName gives, as a string.
    std::string fullPath();
    // Lists `dir` with `mask`; on failure reports it and keeps the old directory and mask.
    bool changeDirectory(const std::string& dir, const std::string& mask, ushort command);
};
