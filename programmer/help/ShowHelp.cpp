#include "programmer/help/ShowHelp.h"

#include "platform/dos/DosFiles.h"
#include "platform/views/TProgram.h"
#include "programmer/help/THelpTopicWindow.h"
#include "programmer/shell/data/Commands.h"

namespace help {

void showHelp(ushort helpCtx) {
    showHelp(helpCtx, dos::companionFile(helpFileName).string());
}

void showHelp(ushort helpCtx, const std::string& fileName) {
    TProgram* app = TProgram::application;
    if (app == nullptr) {
        return;
    }
    auto* window = new THelpTopicWindow(helpCtx, fileName,
                                        helpCtx == hcNoContext ? hcHelpGeneral : hcHelpTopic);
    // Only the line store can be missing: that is the program running out of memory.
    if (window->scroller() == nullptr) {
        TView::destroy(window);
        app->outOfMemory();
        return;
    }
    if (app->validView(window) != nullptr) {
        app->execView(window);
        TView::destroy(window);
    }
}

} // namespace help
