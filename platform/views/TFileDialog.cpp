/*
 * Lets the user pick a file by typing a name or browsing a list, and turns what was typed into an
 * absolute path. fullPath resolves the name line against `directory` and `wildCard`, and valid
 * decides what the path means: a mask or a directory reloads the list through changeDirectory and
 * keeps the dialog open, while a usable file name lets the command through. `wildCard` holds
 * screen text and is converted with fromScreen before it meets file names; `directory` is kept as
 * a file system path ending in "/".
 */
#include "platform/views/TFileDialog.h"

#include "platform/views/Commands.h"
#include "platform/views/TButton.h"
#include "platform/views/TDeskTop.h"
#include "platform/views/TFileInfoPane.h"
#include "platform/views/TFileInputLine.h"
#include "platform/views/TFileList.h"
#include "platform/views/TFileMask.h"
#include "platform/views/TFileNameText.h"
#include "platform/views/TFileSystem.h"
#include "platform/views/THistory.h"
#include "platform/views/TLabel.h"
#include "platform/views/TProgram.h"
#include "platform/views/TScrollBar.h"
#include "platform/views/TStaticText.h"
#include "platform/views/ViewHelpers.h"

#include <climits>
#include <cstring>

namespace {

// Room for any typed name and for a listed name with "/" and a mask; longer paths are
// refused by valid() anyway.
const int nameLineSize = 256;

std::string trimBlanks(const std::string& s) {
    std::size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) {
        return {};
    }
    std::size_t b = s.find_last_not_of(' ');
    return s.substr(a, b - a + 1);
}

// An empty name becomes "/", so the result is never empty.
std::string withSlash(const std::string& dir) {
    return dir.empty() || dir.back() != '/' ? dir + "/" : dir;
}

// The commands for which valid checks the name. cmFileClear is not among them, so it closes the
// dialog whatever is typed; cmFileInit is, because setData uses it to load a directory.
bool acceptCommand(ushort command) {
    return command == cmFileOpen || command == cmFileReplace || command == cmOK ||
           command == cmYes || command == cmFileInit;
}

} // namespace

TFileDialog::TFileDialog(const char* aWildCard, const char* aTitle, const char* inputName,
                         ushort aOptions, uchar histId, TFileSystem* aFileSystem)
    : TDialog(TRect(15, 1, 64, 20), aTitle), wildCard(aWildCard != nullptr ? aWildCard : ""),
      fileSystem(aFileSystem != nullptr ? *aFileSystem : TFileSystem::standard()) {
    options |= ofCentered;
    const char* label = inputName != nullptr ? inputName : "";

    fileName = new TFileInputLine(TRect(3, 3, 31, 4), nameLineSize);
    fileName->setFileName(wildCard, TFileNameText::fromScreen(wildCard));
    insert(fileName);
    insert(new TLabel(TRect(2, 2, 3 + static_cast<int>(cstrlen(label)), 3), label, fileName));
    insert(new THistory(TRect(31, 3, 34, 4), fileName, histId));

    // The bar and the list are made before the views that are given pointers to them.
    auto* bar = new TScrollBar(TRect(3, 14, 34, 15));
    insert(bar);
    fileList = new TFileList(TRect(3, 6, 34, 14), bar);
    insert(fileList);
    insert(new TLabel(TRect(2, 5, 8, 6), "~F~iles", fileList));

    // The first accepting button is the default one; Cancel comes after them all, so that
    // resetting the current view picks it (or Help, when there is one).
    ushort flags = bfDefault;
    int y = 3;
    // Each button is two rows high and y moves on by three, which leaves a free row between them.
    // Only the first accepting button gets bfDefault, as flags falls back to bfNormal once it has
    // been used.
    auto button = [&](const char* title, ushort command, bool accepting) {
        insert(new TButton(TRect(35, y, 46, y + 2), title, command,
                           accepting ? flags : static_cast<ushort>(bfNormal)));
        if (accepting) {
            flags = bfNormal;
        }
        y += 3;
    };
    if ((aOptions & fdOpenButton) != 0) {
        button("~O~pen", cmFileOpen, true);
    }
    if ((aOptions & fdOKButton) != 0) {
        button("~O~K", cmFileOpen, true);
    }
    if ((aOptions & fdReplaceButton) != 0) {
        button("~R~eplace", cmFileReplace, true);
    }
    if ((aOptions & fdClearButton) != 0) {
        button("~C~lear", cmFileClear, true);
    }
    button("Cancel", cmCancel, false);
    if ((aOptions & fdHelpButton) != 0) {
        button("Help", cmHelp, false);
    }

    infoPane = new TFileInfoPane(TRect(1, 16, 48, 18));
    insert(infoPane);
    selectNext(false); // from the last button to the name line

    // Set even with fdNoLoadDir, since typed relative names are resolved against it; the list then
    // stays unfilled until valid or setData loads a directory.
    directory = withSlash(fileSystem.currentDirectory());
    if ((aOptions & fdNoLoadDir) == 0) {
        std::string dir = directory;
        if (wildCard.find('/') != std::string::npos) {
            // A mask with a directory starts there, when that is a directory.
            std::string path = TFileSystem::absolute(TFileNameText::fromScreen(wildCard), dir);
            wildCard = TFileNameText::toScreen(TFileSystem::lastComponent(path));
            fileName->setFileName(wildCard, TFileNameText::fromScreen(wildCard));
            if (fileSystem.isDirectory(TFileSystem::parentOf(path))) {
                dir = withSlash(TFileSystem::parentOf(path));
            }
        }
        directory = dir;
        // An unreadable directory still lists "..", to leave it by.
        std::vector<TFileEntry> entries;
        // The result is not looked at: an error here shows no box, and the list is built from
        // whatever entries came back.
        fileSystem.readDirectory(directory, entries);
        fileList->newList(TFileSystem::absolute(directory, "/"), std::move(entries),
                          TFileMask(TFileNameText::fromScreen(wildCard)));
    }
}

std::string TFileDialog::typedName() {
    std::string typed = trimBlanks(fileName->fileName());
    // "~" alone and "~/" at the start are the home directory, as in every shell.
    if (typed == "~" || typed.starts_with("~/")) {
        // Only the '~' is replaced, so "~/a" becomes the home directory followed by "/a". Without
        // a known home directory the text stays as typed.
        const std::string home = fileSystem.homeDirectory();
        if (!home.empty()) {
            typed.replace(0, 1, home);
        }
    }
    return typed;
}

std::string TFileDialog::fullPath() {
    std::string typed = typedName();
    if (typed.empty()) {
        // Nothing typed: the mask in the current directory, which lists it again.
        return TFileSystem::absolute(TFileNameText::fromScreen(wildCard), directory);
    }
    std::string path = TFileSystem::absolute(typed, directory);
    // Tested before the extension is added, so that a directory typed without a slash does not get
    // one.
    if (typed.back() == '/' || fileSystem.isDirectory(path)) {
        return path;
    }
    std::string name = TFileSystem::lastComponent(path);
    // A bare name gets the default extension of the current mask; a mask or a name with its own
    // extension is left alone.
    if (!TFileMask::isWild(name) && TFileMask::extensionOf(name).empty()) {
        path += TFileMask(TFileNameText::fromScreen(wildCard)).defaultExtension();
    }
    return path;
}

bool TFileDialog::getFileName(char* s, std::size_t size) {
    std::string path = fullPath();
    // The extra byte is for the closing NUL. A path that does not fit is not cut: the caller gets
    // an empty string and false.
    if (path.size() + 1 > size) {
        if (size > 0) {
            *s = '\0';
        }
        return false;
    }
    std::memcpy(s, path.c_str(), path.size() + 1);
    return true;
}

void TFileDialog::getData(void* rec) {
    // rec must have room for dataSize() bytes; a longer path leaves an empty string there.
    getFileName(static_cast<char*>(rec), dataSize());
}

void TFileDialog::setData(void* rec) {
    // Comes first because valid below reads the name line and not rec.
    TDialog::setData(rec);
    const char* text = static_cast<const char*>(rec);
    if (*text != '\0' && TFileMask::isWild(text)) {
        // Called for its effect, not its answer: for a mask valid loads the directory and returns
        // false even when that worked.
        valid(cmFileInit);
        fileName->select();
    }
}

void TFileDialog::handleEvent(TEvent& event) {
    // The base class goes first, so the commands below are those that it and the controls left
    // unhandled.
    TDialog::handleEvent(event);
    if (event.what == evCommand) {
        switch (event.message.command) {
        case cmFileOpen:
        case cmFileReplace:
        case cmFileClear:
            endModal(event.message.command);
            clearEvent(event);
            break;
        default:
            break;
        }
    } else if (event.what == evBroadcast && event.message.command == cmFileDoubleClicked) {
        // As if the default button were pressed: the name is remembered and then checked.
        message(this, evBroadcast, cmRecordHistory, nullptr);
        // The broadcast is rewritten into a command and queued, so it comes back through the first
        // branch above as a button's command would. It has to be queued before clearEvent wipes
        // it.
        event.what = evCommand;
        event.message.command = cmFileOpen;
        event.message.infoPtr = nullptr;
        putEvent(event);
        clearEvent(event);
    }
}

bool TFileDialog::changeDirectory(const std::string& dir, const std::string& mask, ushort command) {
    // Copies, because both members change before the read and must come back if it fails. mask may
    // be a reference to wildCard itself, as when valid enters a directory.
    const std::string oldDirectory = directory;
    const std::string oldMask = wildCard;
    // The list's broadcast of its first entry shows in the name line only when the line is
    // not selected, so the list takes the selection first.
    if (command != cmFileInit) {
        fileList->select();
    }
    // Set before the list is read, so that whatever answers the list's broadcast already sees the
    // new directory and mask.
    directory = withSlash(dir);
    wildCard = mask;
    if (!fileList->readDirectory(fileSystem, dir, TFileMask(TFileNameText::fromScreen(mask)))) {
        directory = oldDirectory;
        wildCard = oldMask;
        showError(unreadableDirText);
        return false;
    }
    infoPane->drawView();
    return true;
}

bool TFileDialog::valid(ushort command) {
    if (!TDialog::valid(command)) {
        return false;
    }
    if (!acceptCommand(command)) {
        return true;
    }
    const std::string path = fullPath();
    const std::string name = TFileSystem::lastComponent(path);
    if (TFileMask::isWild(name)) {
        const std::string dir = TFileSystem::parentOf(path);
        if (!fileSystem.isDirectory(dir)) {
            showError(noSuchDirText);
        } else {
            changeDirectory(dir, TFileNameText::toScreen(name), command);
        }
        return false;
    }
    switch (fileSystem.kind(path)) {
    case TFileKind::directory:
        // Entering a directory keeps the current mask.
        changeDirectory(path, wildCard, command);
        return false;
    case TFileKind::other:
        showError(notAFileText);
        return false;
    // Whatever else kind answers goes on to the checks below, which do not ask that the file
    // exist, so a new name can be accepted.
    default:
        break;
    }
    const std::string typed = typedName();
    if (!typed.empty() && typed.back() == '/') {
        showError(noSuchDirText); // a directory was meant, and there is none
        return false;
    }
    // NAME_MAX limits a single component in bytes, so the name is measured here and the whole path
    // further down.
    if (path == "/" || name.empty() || name.size() > NAME_MAX) {
        showError(invalidFileText);
        return false;
    }
    if (!fileSystem.isDirectory(TFileSystem::parentOf(path))) {
        showError(noSuchDirText);
        return false;
    }
    // Counts the closing NUL as getFileName does, so an accepted path fits a buffer of maxPath
    // bytes.
    if (path.size() + 1 > maxPath) {
        showError(tooLongText);
        return false;
    }
    return true;
}

void TFileDialog::showError(const char* text) {
    TGroup* where = owner;
    if (where == nullptr) {
        where = TProgram::deskTop;
    }
    // With neither an owner nor a desktop there is nowhere to run the box; the error goes unshown,
    // but valid still refuses the name.
    if (where == nullptr) {
        return;
    }
    auto* box = new TDialog(TRect(0, 0, 40, 9), "Error");
    box->options |= ofCentered;
    box->insert(new TStaticText(TRect(3, 2, 37, 5), (std::string("\x03") + text).c_str()));
    box->insert(new TButton(TRect(15, 6, 25, 8), "O~K~", cmOK, bfDefault));
    box->selectNext(false);
    where->execView(box);
    // The box stays ours after execView returns, so it is destroyed here.
    destroy(box);
}
