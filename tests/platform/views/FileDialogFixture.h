#pragma once

#include "platform/views/TApplication.h"
#include "platform/views/TDeskTop.h"
#include "platform/views/TFileDialog.h"
#include "platform/views/TFileInputLine.h"
#include "platform/views/TFileList.h"
#include "platform/views/THistoryList.h"
#include "platform/views/TMemoryFileSystem.h"
#include "tests/support/TScreenHarness.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

// A file dialog that records what it would report instead of showing a box.
class TRecordingFileDialog : public TFileDialog {
public:
    using TFileDialog::TFileDialog;
    void showError(const char* text) override { errors.emplace_back(text); }
    std::vector<std::string> errors;
};

// An application on the headless screen and an in-memory file system whose current directory
// is /home/user/codeplugs. The dialog (49 x 19) is centred on the desktop at screen (15, 3):
// its name line starts at (18, 6), its list at (18, 9) with the second column at (34, 9), the
// info pane at (16, 19), the OK button at (50, 6) and Cancel at (50, 9).
class FileDialogTest : public ::testing::Test {
protected:
    static constexpr int listX = 18;
    static constexpr int listY = 9;
    static constexpr int column2X = 34;
    static constexpr int infoY = 19;
    // 2021-03-04 05:06:07 UTC
    static constexpr std::int64_t someTime = 1614834367;

    TScreenHarness h;
    TApplication app{h.context()};
    TMemoryFileSystem fs;

    void SetUp() override {
        // The info pane shows local time: fix the zone so the rows do not depend on the machine.
        setenv("TZ", "UTC0", 1);
        tzset();
        clearHistory();
        h.setGoldenDir(VP_GOLDEN_DIR);
        fs.addFile("/home/user/codeplugs/site2.cpg", 1024, someTime);
        fs.addFile("/home/user/codeplugs/SITE1.CPG", 512, someTime);
        fs.addFile("/home/user/codeplugs/Backup.Cpg", 256, someTime);
        fs.addFile("/home/user/codeplugs/notes.txt", 100, someTime);
        fs.addFile("/home/user/codeplugs/old.s19", 300, someTime);
        fs.addFile("/home/user/codeplugs/.hidden.cpg", 10, someTime);
        fs.addDirectory("/home/user/codeplugs/spare", someTime);
        fs.addDirectory("/home/user/codeplugs/Archive", someTime);
        fs.addDirectory("/home/user/codeplugs/.cache", someTime);
        fs.addFile("/home/user/codeplugs/Archive/a1.cpg", 1, someTime);
        fs.addFile("/home/user/readme.cpg", 2, someTime);
        fs.setCurrentDirectory("/home/user/codeplugs");
    }

    TRecordingFileDialog* make(const char* mask = "*.CPG", ushort options = fdOKButton,
                               uchar history = 1) {
        return new TRecordingFileDialog(mask, "Load Codeplug", "~N~ame", options, history, &fs);
    }
    // What the list shows, item by item.
    static std::vector<std::string> listed(TFileDialog* d) {
        std::vector<std::string> out;
        for (int i = 0; i < d->fileList->range; ++i) {
            out.push_back(d->fileList->list().text(i));
        }
        return out;
    }
    static std::string path(TFileDialog* d) {
        char buf[TFileDialog::maxPath];
        return d->getFileName(buf, sizeof buf) ? std::string(buf) : std::string("<too long>");
    }
    static std::string focusedText(TFileDialog* d) {
        return d->fileList->range > 0 ? d->fileList->list().text(d->fileList->focused) : "";
    }
    // Puts text into the name line as if typed, through a whole record of the line.
    static void setName(TFileDialog* d, const std::string& text) {
        std::vector<char> rec(d->fileName->dataSize(), '\0');
        text.copy(rec.data(), rec.size() - 1);
        d->fileName->setData(rec.data());
    }
};
