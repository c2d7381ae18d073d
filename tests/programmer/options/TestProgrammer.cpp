/*
 * Sets up the application the option tests run in and records what the windows do to it. Each
 * event is noted first, then offered to the option windows, and goes on to the base application
 * only if they leave it.
 */
#include "tests/programmer/options/TestProgrammer.h"

#include "platform/views/Commands.h"
#include "platform/views/TDeskTop.h"
#include "programmer/controls/TFieldControlFactory.h"
#include "programmer/options/TOptionDialog.h"
#include "programmer/shell/data/Commands.h"

#include <filesystem>

TestProgrammer::TestProgrammer(TPlatformContext& context) : TApplication(context) {
    TRect r = deskTop->getBounds();
    r.a.y += 1;
    deskTop->changeBounds(r);
    loadStatus = service.loadArchive(std::filesystem::path(VORPAGER_RUN_DIR) / "Vorpager.ini");
    // Needs the image loaded above, since the fields are built from its bytes.
    fields.build(&service);
    groups.build(TFieldControlFactory::instance());
}

uint16_t TestProgrammer::showMessage(Msg message, int kind) {
    messages.emplace_back(static_cast<int>(message), kind);
    if (replies.empty()) {
        return cmOK;
    }
    uint16_t r = replies.front();
    replies.pop_front();
    return r;
}

void TestProgrammer::handleEvent(TEvent& event) {
    if (event.what == evBroadcast && event.message.command == cmClose) {
        if (auto* w = dynamic_cast<TOptionDialog*>(static_cast<TView*>(event.message.infoPtr))) {
            closed.push_back(w->group());
        }
    }
    // A save broadcast without a sender, as a test may send it, is not counted.
    if (event.what == evBroadcast && event.message.command == cmSaveOptions &&
        event.message.infoPtr != nullptr) {
        ++saveRequests;
    }
    // Dropped before either handler below can see it.
    if (ignoreQuit && event.what == evCommand && event.message.command == cmQuit) {
        clearEvent(event);
        return;
    }
    windows.handleEvent(event);
    if (event.what != evNothing) {
        TApplication::handleEvent(event);
    }
}

TPoint TestProgrammer::onScreen(TOptionDialog* w, int x, int y) {
    return w->makeGlobal(TPoint{x, y});
}
