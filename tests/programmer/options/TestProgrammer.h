#pragma once

#include "platform/views/TApplication.h"
#include "platform/views/TDeskTop.h"
#include "programmer/codeplug/model/TFieldList.h"
#include "programmer/codeplug/tables/TOptionGroups.h"
#include "programmer/options/TOptionHost.h"
#include "programmer/options/TOptionWindows.h"
#include "programmer/pager/service/TPagerService.h"

#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

class TOptionDialog;

// The application side of the option windows as the programmer has it, over a plain
// application: the desktop one row lower (below the title line), the default codeplug in the
// image, the built tables, and a message box that only records what it was asked to show.
class TestProgrammer : public TApplication, public TOptionHost {
public:
    explicit TestProgrammer(TPlatformContext& context);

    // TOptionHost
    void enableCommand(uint16_t command) override { TView::enableCommand(command); }
    void disableCommand(uint16_t command) override { TView::disableCommand(command); }
    bool commandEnabled(uint16_t command) override { return TView::commandEnabled(command); }
    uint16_t showMessage(Msg message, int kind) override;
    TGroup& desktop() override { return *deskTop; }
    TView& application() override { return *this; }
    TView* validView(TView* view) override { return TApplication::validView(view); }
    void outOfMemory() override { messages.emplace_back(0, 3); }
    TFieldList* fieldList() override { return &fields; }
    TOptionGroups& optionGroups() override { return groups; }
    TByteBuffer& image() override { return service; }

    void handleEvent(TEvent& event) override;

    // The open window of a group, or nullptr.
    TOptionDialog* window(uint16_t group) { return windows.find(group); }
    // The screen position of a point of the window.
    static TPoint onScreen(TOptionDialog* w, int x, int y);

    TPagerService service{TPagerService::codeplugSize};
    TFieldList fields;
    TOptionGroups groups;
    TOptionWindows windows{*this};
    uint16_t loadStatus = 0;

    // (number, kind) of every message shown, and the answers to give (cmOK when none).
    std::vector<std::pair<int, int>> messages;
    std::deque<uint16_t> replies;
    // The groups of the windows whose cmClose reached the application, in order.
    std::vector<uint16_t> closed;
    // cmSaveOptions broadcasts the windows sent.
    int saveRequests = 0;
    // cmQuit would end a random run: it is dropped when set.
    bool ignoreQuit = false;
};
