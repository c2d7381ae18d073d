/*
 * Owns the configuration, the pager service and the application, and offers them to the rest of
 * the program through static accessors that read current_. They are created in that order and
 * destroyed in reverse, since the application is given references to the other two.
 */
#include "programmer/shell/app/TGlobals.h"

#include "programmer/archive/sheet/TDataSheet.h"
#include "programmer/pager/service/TPagerService.h"
#include "programmer/setup/config/TProgrammerConfig.h"
#include "programmer/shell/app/TProgrammerApp.h"
#include "programmer/shell/views/MessageBox.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// Read at each message, so that a change in Setup General acts at the next box.
bool configuredSound() {
    // Without a configuration the box stays silent.
    const TProgrammerConfig* config = TGlobals::config();
    return config != nullptr && config->sound() == 1;
}

} // namespace

TGlobals::TGlobals() {
    // A second instance would take over current_ and clear it on its end while the first is still
    // in use.
    if (current_ != nullptr) {
        std::fputs("vorpager: the program's objects exist twice\n", stderr);
        std::abort();
    }
    current_ = this;
    setMessageSound(&configuredSound);
}

TGlobals::~TGlobals() {
    // Done before current_ is cleared, so that objects being destroyed can still reach those that
    // go later.
    destroyAll();
    setMessageSound(nullptr);
    current_ = nullptr;
}

TProgrammerConfig& TGlobals::createConfig(const std::filesystem::path& directory) {
    config_ = std::make_unique<TProgrammerConfig>(palettes_, directory);
    return *config_;
}

TPagerService& TGlobals::createPager() {
    pager_ = std::make_unique<TPagerService>(TPagerService::codeplugSize);
    pager_->setDataSheet(std::make_unique<TDataSheet>());
    return *pager_;
}

TProgrammerApp& TGlobals::createApp(TPlatformContext& context, bool argumentsValid) {
    if (config_ == nullptr || pager_ == nullptr) {
        std::fputs("vorpager: the application needs the configuration and the pager\n", stderr);
        std::abort();
    }
    // One application at a time: a previous one goes first.
    app_.reset();
    // Assignment alone would build the new application before destroying the old one, hence the
    // reset first.
    app_ = std::make_unique<TProgrammerApp>(context, *config_, *pager_, argumentsValid);
    return *app_;
}

void TGlobals::destroyAll() {
    app_.reset();
    pager_.reset();
    config_.reset();
}

// Null without a TGlobals, and also before createConfig() or after destroyAll().
TProgrammerConfig* TGlobals::config() {
    return current_ != nullptr ? current_->config_.get() : nullptr;
}

TPagerService* TGlobals::pager() {
    return current_ != nullptr ? current_->pager_.get() : nullptr;
}

TProgrammerApp* TGlobals::app() {
    return current_ != nullptr ? current_->app_.get() : nullptr;
}
