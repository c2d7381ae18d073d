#pragma once

#include "install/TInstallApp.h"
#include "platform/dos/TDriveTable.h"
#include "tests/support/TScreenHarness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

// The installer on the headless terminal, on a drive table of its own in a temporary
// directory: A: a "diskette" holding the four ZYRA files (small ones, each of its own bytes),
// C: a home directory. The current directory is given back at the end (the installer
// changes it).
//
//     makeApp();
//     h.press(kb::Enter)          // the About box
//         .press(kb::Enter)       // the parameters as they are
//         ...;
//     h.run(*app);
class TInstallFixture : public ::testing::Test {
protected:
    TInstallFixture();
    ~TInstallFixture() override;

    TInstallApp& makeApp(TInstallWindow::TFreeSpace freeSpace = nullptr);

    // A file of the diskette, and the bytes each of them holds at the start.
    std::filesystem::path diskette(std::string_view name) const { return origin / name; }
    static std::string contents(std::string_view sourceName);
    // A file of the default destination, ~/VORPAGER.
    std::filesystem::path installed(std::string_view name) const {
        return home / "VORPAGER" / name;
    }
    static void write(const std::filesystem::path& file, std::string_view bytes);
    static std::string read(const std::filesystem::path& file);

    std::filesystem::path root;
    std::filesystem::path origin;
    std::filesystem::path home;
    dos::TDriveTable drives;
    TScreenHarness h;
    std::unique_ptr<TInstallApp> app;

private:
    std::filesystem::path saved_;
};
