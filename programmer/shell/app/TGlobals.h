#pragma once

#include "programmer/setup/config/TPaletteSet.h"

#include <filesystem>
#include <memory>

class TPagerService;
class TProgrammerApp;
class TProgrammerConfig;
struct TPlatformContext;

// The program's three long-lived objects, each reachable program-wide: the configuration
// (with the three palettes it fills, made before it), the pager service and the
// application. The entry routine creates them in that order; they are destroyed in the
// reverse order, the configuration last, which writes Vorpager.cfg as it goes.
//
//     TGlobals globals;                       // one at a time
//     globals.createConfig();                 // reads Vorpager.cfg in the current directory
//     globals.createPager();                  // loads vorpager.sys from there
//     globals.createApp(context, valid).run();
//     TGlobals::config()->sound();            // anywhere, while they exist
//
// Each accessor answers null while its object does not exist.
class TGlobals {
public:
    TGlobals();
    ~TGlobals();
    TGlobals(const TGlobals&) = delete;
    TGlobals& operator=(const TGlobals&) = delete;

    // The configuration file in `directory`; empty: the current directory at each use.
    TProgrammerConfig& createConfig(const std::filesystem::path& directory = {});
    TPagerService& createPager();
    // Needs the configuration and the pager service.
    TProgrammerApp& createApp(TPlatformContext& context, bool argumentsValid);
    // Application, pager service, configuration: what the destructor does, done earlier.
    void destroyAll();

    static TProgrammerConfig* config();
    static TPagerService* pager();
    static TProgrammerApp* app();

private:
    TPaletteSet palettes_;
    std::unique_ptr<TProgrammerConfig> config_;
    std::unique_ptr<TPagerService> pager_;
    std::unique_ptr<TProgrammerApp> app_;

    static inline TGlobals* current_ = nullptr;
};
