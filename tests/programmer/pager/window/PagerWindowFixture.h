#pragma once

#include "platform/clock/TManualClock.h"
#include "platform/views/TDeskTop.h"
#include "platform/views/TViewPtr.h"
#include "programmer/pager/service/TMaskTable.h"
#include "programmer/pager/service/TPagerBackup.h"
#include "programmer/pager/service/TTickTimer.h"
#include "programmer/pager/window/TPagerWindow.h"
#include "tests/programmer/shell/TShellFixture.h"
#include "tests/support/TSimulatedPager.h"

#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The window's message area on the screen: 40 by 7 cells from column 20, row 9 (the window
// is centred in the desktop below the menu bar); the progress row is the row below.
inline std::string messageAreaOnScreen(const THeadlessTerminal& terminal) {
    std::string text;
    for (int y = 9; y < 16; ++y) {
        std::string row = terminal.text(20, y, 40);
        while (!row.empty() && row.back() == ' ') {
            row.pop_back();
        }
        const auto first = row.find_first_not_of(' ');
        text += (first == std::string::npos ? "" : row.substr(first)) + "|";
    }
    return text;
}

inline std::string progressRowOnScreen(const THeadlessTerminal& terminal) {
    std::string row = terminal.text(20, 16, 40);
    while (!row.empty() && row.back() == ' ') {
        row.pop_back();
    }
    return row;
}

// A pager window that notes, at the start of each of the service's steps, what the message
// area shows on the screen and whether the mouse is off. It can also make the verification
// see a pager that kept something else.
class TRecordingPagerWindow : public TPagerWindow {
public:
    struct Step {
        std::string name;
        std::string screen;
        bool mouseOff;
    };

    TRecordingPagerWindow(THeadlessTerminal& terminal, TPagerService& service, uint16_t port,
                          Operation operation, TTickTimer& ticks, TPagerBackup& backup)
        : TPagerWindow(service, port, operation, ticks, backup), terminal_(terminal),
          service_(service) {}

    std::vector<Step> steps;
    // The progress row on the screen as each transfer ended.
    std::vector<std::string> rowsAfter;
    int badVerifications = 0; // so many verifications first find byte 20 changed
    // Called at the start of the write, before the transfer (a test looks at the screen).
    std::function<void()> beforeWrite;

    std::vector<std::string> names() const {
        std::vector<std::string> all;
        for (const Step& s : steps) {
            all.push_back(s.name);
        }
        return all;
    }

protected:
    uint16_t readPager() override {
        note("read");
        return ended(TPagerWindow::readPager());
    }
    void applyMask(const TByteBuffer& desktop) override {
        note("mask");
        TPagerWindow::applyMask(desktop);
    }
    uint16_t programPager() override {
        note("write");
        if (beforeWrite) {
            beforeWrite();
        }
        return ended(TPagerWindow::programPager());
    }
    uint16_t printSheet(const TOptionGroups& groups, const TFieldList& fields) override {
        note("print");
        return TPagerWindow::printSheet(groups, fields);
    }
    uint16_t verifyMask(const TByteBuffer& desktop) override {
        note("verify");
        if (badVerifications > 0) {
            --badVerifications;
            service_[20] ^= 0x01;
        }
        return TPagerWindow::verifyMask(desktop);
    }
    uint16_t verifyPager() override {
        note("readback");
        return ended(TPagerWindow::verifyPager());
    }

private:
    uint16_t ended(uint16_t status) {
        rowsAfter.push_back(progressRowOnScreen(terminal_));
        return status;
    }
    void note(const char* name) {
        steps.push_back({name, messageAreaOnScreen(terminal_), terminal_.mouseSuspended()});
    }

    THeadlessTerminal& terminal_;
    TPagerService& service_;
};

// The programmer on the headless terminal (its start-up not run) with a simulated pager on
// COM1, a clock that never really waits, and the backups in the run directory.
class PagerWindowFixture : public TShellFixture {
protected:
    void SetUp() override { makeApp(); }

    void startPager(const std::vector<std::string>& options = {}) {
        ASSERT_TRUE(pager.start(options)) << pager.error();
    }
    TRecordingPagerWindow* newWindow(TPagerWindow::Operation operation, uint16_t port = 0) {
        return new TRecordingPagerWindow(h.terminal(), *TGlobals::pager(), port, operation, ticks,
                                         backup);
    }
    // Runs the window through the script written before; its result, or nothing when the
    // script ran out first. The window is kept for a look at its steps.
    std::optional<ushort> exec(TRecordingPagerWindow* window) {
        window_.reset(window);
        return h.exec(*TProgram::deskTop, window);
    }
    TByteBuffer& image() { return *TGlobals::pager(); }
    std::vector<uint8_t> imageBytes() { return {image().data(), image().data() + 256}; }
    static std::vector<uint8_t> bytes(const TPagerStore::Codeplug& c) {
        return {c.begin(), c.end()};
    }
    // What programming the desktop codeplug into a pager that held `before` must give.
    std::vector<uint8_t> merged(const TPagerStore::Codeplug& before,
                                const std::vector<uint8_t>& desktop) {
        TByteBuffer pagerImage(256, 0);
        TByteBuffer desk(256, 0);
        std::copy(before.begin(), before.end(), pagerImage.data());
        std::copy(desktop.begin(), desktop.end(), desk.data());
        TMaskTable().applyMask(pagerImage, desk);
        return {pagerImage.data(), pagerImage.data() + 256};
    }
    // The backups written so far (the programming log beside them is none).
    std::vector<std::filesystem::path> backups() const {
        std::vector<std::filesystem::path> found;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(backupFolder(), error)) {
            if (entry.path().extension() == ".cpg") {
                found.push_back(entry.path());
            }
        }
        return found;
    }
    // The lines of the programming log beside the backups.
    std::vector<std::string> logLines() const {
        std::vector<std::string> lines;
        std::ifstream in(backupFolder() / TPagerBackup::logName);
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        return lines;
    }
    // The text of a box: whether one of the rows it covers (the desktop's, 2 to 23) shows it.
    ::testing::AssertionResult shows(std::string_view text) const { return h.shows(text, 2, 24); }

    TSimulatedPager pager{dir.path()};
    TManualClock clock;
    TTickTimer ticks{clock};
    TPagerBackup backup{backupFolder()};

private:
    TViewPtr<TRecordingPagerWindow> window_;
};
