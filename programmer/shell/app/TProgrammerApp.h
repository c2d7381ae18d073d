#pragma once

#include "platform/views/TApplication.h"
#include "programmer/help/ShowHelp.h"
#include "programmer/shell/app/TLockableCommands.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

class TClockView;
class TFieldList;
class TOptionGroups;
class TOptionWindows;
class TPagerService;
class TProgrammerConfig;
class TProgrammerOptionHost;
class TRegistryAccess;
class TTitleView;

// The programmer's application: the screen layout (title on row 0, menu bar and clock on
// row 1, desktop from row 2, status line on the last row), the start-up sequence, the
// dispatch of every menu, hot-key and status-line command to its handler (the Options menu's
// go to its TOptionWindows, which also answers the broadcasts other views ask it), and the
// lock-aware command states.
//
// It works on the program's configuration and pager service, which outlive it (see
// TGlobals.h for how the entry routine creates the three).
//
//     TProgrammerApp app(context, config, pager, argumentsValid);
//     app.run();                       // start-up sequence, then the event loop
//
// The command handlers are the protected virtual methods below, one per command.
class TProgrammerApp : public TApplication {
public:
    static constexpr std::string_view helpFileName = help::helpFileName;

    // Shows message 38 (" *** Invalid Argument(s) *** ") as its last act when the command
    // line held anything but the F switch.
    TProgrammerApp(TPlatformContext& context, TProgrammerConfig& config, TPagerService& pager,
                   bool argumentsValid);
    ~TProgrammerApp() override;

    void getEvent(TEvent& event) override;
    void handleEvent(TEvent& event) override;
    TPalette& getPalette() const override;
    void idle() override;
    // The clock's next second.
    int idleDueMs() override;
    void outOfMemory() override;
    // The start-up sequence, then the event loop unless start-up ended the program.
    void run() override;

    // The start-up sequence alone; false when the program must end without its event loop.
    bool startUp();

    // New Codeplug's load of the default codeplug file into the image: on success Save,
    // Print and Program are enabled and the field list is loaded from the image; on failure
    // the archive error's message is shown and the image is unchanged. Returns the archive
    // status (0 for success).
    std::uint16_t loadDefaultCodeplug();

    // After New, Load or Read succeeded (the image holds the codeplug and the field list has
    // been loaded from it): Save, Print and Program enabled, every option window closed
    // without storing, and the Address, Alert, Standard and Time and Date windows opened.
    void putCodeplugOnDesktop();
    // Before Save and Program: false when an open option window holds unsaved changes and
    // the user chose Abort at message 36.
    bool desktopDataSaved();

    // The file commands. runFileCommand runs the file dialog of the kind (see
    // TCodeplugFileDialog) with the configuration's mask, hands the chosen path to the
    // operation of the kind and keeps the dialog's mask in the configuration; -1 when the
    // dialog was cancelled or could not be made, else the operation's archive status.
    //
    //     if (runFileCommand("Load Codeplug", TCodeplugFileDialog::fkLoad) == 0) { ... }
    int runFileCommand(const char* title, ushort kind);
    // Each shows the message of a failure (archive status + 4) and returns the status.
    // loadArchive: the image, Save/Print/Program and the field list change only on success.
    std::uint16_t loadArchive(const char* path);
    // After the check for unsaved option windows (Abort: nothing written, 0).
    std::uint16_t saveArchive(const char* path);
    // After message 35 (Abort: nothing happens, 0), only a file that passes the header test.
    std::uint16_t deleteArchive(const char* path);

    // What the pager window works with beside the pager service: the folder that keeps a
    // backup of every pager's codeplug before it is programmed (backups/ beside the program).
    // Tests give their own.
    void setBackupFolder(std::filesystem::path folder) { backupFolder_ = std::move(folder); }
    const std::filesystem::path& backupFolder() const { return backupFolder_; }
    // The registry of programmed pagers that Program Pager Single and Sequential claim in,
    // opened by the first programming; the entry routine gives the program's. Off until one
    // is given, as with VORPAGER_REGISTRY=off.
    void setRegistry(std::unique_ptr<TRegistryAccess> registry);
    // The archive the desktop codeplug came from, for the registry's rows: the file of the
    // last Load or Save, Vorpager.ini after New, "desktop" after Read.
    const std::string& codeplugSource() const { return codeplugSource_; }

    TLockableCommands& commands() { return commands_; }
    TProgrammerConfig& config() { return config_; }
    TPagerService& pager() { return pager_; }
    // Null until start-up built it.
    TFieldList* fieldList() { return fieldList_.get(); }
    // Empty until start-up built it; the application answers cmGetGroupTable with it.
    TOptionGroups& optionGroups() { return *groups_; }
    TOptionWindows& optionWindows() { return *optionWindows_; }
    TTitleView* titleView() { return titleView_; }
    TClockView* clockView() { return clockView_; }

protected:
    // File menu.
    virtual void newCodeplug();
    virtual void loadCodeplug();
    virtual void saveCodeplug();
    virtual void printCodeplug();
    virtual void setupGeneral();
    virtual void setupColor();
    virtual void deleteCodeplug();
    virtual void lockProgrammer();
    virtual void about();
    virtual void exitProgrammer(TEvent& event);
    // Read/Program menu.
    virtual void readPager();
    virtual void programSingle();
    virtual void programSequential();
    // Help (F1) for a help context.
    virtual void openHelp(ushort helpCtx);

private:
    void dispatchCommand(TEvent& event);

    // A codeplug has been read into the image from `source` (codeplugSource): Save, Print and
    // Program enabled, the field list loaded from the image, a sequential run ended.
    void codeplugLoaded(std::string source);

    // The pager window's program operation (programFlow or sequentialFlow) and the success
    // notice; true when the pager was programmed.
    bool programOnePager(bool inSequence);
    // The sequential run is over (a codeplug put on the desktop, Program Pager Single): the
    // registry gives back the run's unused leased slots, and the next press begins a run.
    void endSequentialRun();

    // Start-up steps.
    void checkHelpFile();
    // The password prompt once; true when the stored password was typed.
    bool startUpPasswordMatches();
    bool buildFieldList();
    bool buildOptionGroups();

    TProgrammerConfig& config_;
    TPagerService& pager_;
    TLockableCommands commands_;
    std::unique_ptr<TFieldList> fieldList_;
    std::unique_ptr<TOptionGroups> groups_;
    std::unique_ptr<TProgrammerOptionHost> optionHost_;
    std::unique_ptr<TOptionWindows> optionWindows_;
    std::filesystem::path backupFolder_;
    std::unique_ptr<TRegistryAccess> registry_;
    std::string codeplugSource_ = "desktop";
    // The run id of the Program Pager Sequential presses since the codeplug was put on the
    // desktop or last programmed with Program Pager Single; empty before the first.
    std::string runId_;
    TTitleView* titleView_ = nullptr;
    TClockView* clockView_ = nullptr;
    // Set while the help window runs, so that F1 inside it asks for the general topic
    // instead of opening a second one.
    bool helpOpen_ = false;
    // The configuration's palette of the current appPalette, as the framework wants it.
    mutable TPalette palette_;
};
