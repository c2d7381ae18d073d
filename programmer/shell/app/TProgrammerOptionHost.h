#pragma once

#include "programmer/options/TOptionHost.h"

class TProgrammerApp;

// What the option windows see of the programmer's application: its lock-aware command
// helpers, its message boxes, its desktop, field list, option groups and codeplug image.
class TProgrammerOptionHost : public TOptionHost {
public:
    explicit TProgrammerOptionHost(TProgrammerApp& app) : app_(app) {}

    void enableCommand(uint16_t command) override;
    void disableCommand(uint16_t command) override;
    bool commandEnabled(uint16_t command) override;
    uint16_t showMessage(Msg message, int kind) override;
    TGroup& desktop() override;
    TView& application() override;
    TView* validView(TView* view) override;
    void outOfMemory() override;
    TFieldList* fieldList() override;
    TOptionGroups& optionGroups() override;
    TByteBuffer& image() override;

private:
    TProgrammerApp& app_;
};
