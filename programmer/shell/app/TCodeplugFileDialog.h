#pragma once

#include "platform/views/TFileDialog.h"
#include "programmer/shell/views/TWindowKeys.h"

class TFileSystem;

// The file dialog of Load, Save and Delete: the framework's file dialog with an OK button,
// one history shared by the three, help contexts that give each part its status hint (the OK
// button's names the kind of operation), the window keys of the programmer's boxes, and its
// refusals of a name shown in the programmer's own error box.
//
//     auto* d = new TCodeplugFileDialog(config.fileMask().c_str(), "Load Codeplug",
//                                       TCodeplugFileDialog::fkLoad);
//     if (deskTop->execView(d) != cmCancel) { ... d->getFileName(path, sizeof path) ... }
//     TView::destroy(d);
class TCodeplugFileDialog : public TFileDialog {
public:
    enum Kind : ushort { fkLoad = 0, fkSave = 1, fkDelete = 2 };
    static constexpr uchar historyId = 1;

    // fileSystem null means the machine's own.
    TCodeplugFileDialog(const char* aWildCard, const char* aTitle, ushort aKind,
                        TFileSystem* aFileSystem = nullptr);

    ushort getHelpCtx() override;
    void getEvent(TEvent& event) override;
    void setState(ushort aState, bool enable) override;
    void showError(const char* text) override;

    ushort kind() const { return kind_; }

private:
    void assignButtonContexts();

    ushort kind_;
    TWindowKeys keys_;
};
