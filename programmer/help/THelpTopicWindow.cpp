#include "programmer/help/THelpTopicWindow.h"

#include "platform/terminal/KeyCodes.h"
#include "platform/views/Commands.h"
#include "programmer/help/HelpTopics.h"
#include "programmer/help/THelpTopicFile.h"
#include "programmer/help/TTextLinesScroller.h"
#include "programmer/shell/data/Commands.h"

#include <cstdint>
#include <filesystem>
#include <limits>
#include <utility>

THelpTopicWindow::THelpTopicWindow(ushort topicContext, std::string fileName, ushort windowHelpCtx)
    : TScrollTextWindow(TRect(0, 0, 68, 18), "Help", wnNoNumber), fileName_(std::move(fileName)) {
    options |= ofCentered;
    state &= static_cast<ushort>(~sfShadow);
    helpCtx = windowHelpCtx;
    showTopic(topicContext);
}

bool THelpTopicWindow::valid(ushort command) {
    return scroller() != nullptr && TScrollTextWindow::valid(command);
}

void THelpTopicWindow::handleEvent(TEvent& event) {
    TScrollTextWindow::handleEvent(event);
    // Esc is the status line's Close; a key typed right after F1 can come before the status
    // line has taken the help window's keys, so the window knows Esc itself too.
    if ((event.what == evCommand && event.message.command == cmCancel) ||
        (event.what == evKeyDown && event.keyDown.keyCode == kb::Esc)) {
        endModal(cmCancel);
        clearEvent(event);
    } else if (event.what == evBroadcast && event.message.command == cmGeneralHelp) {
        // The info pointer carries the help context as a number, not an address, so it is
        // converted and must not be followed.
        helpCtx = static_cast<ushort>(reinterpret_cast<std::uintptr_t>(event.message.infoPtr));
        showTopic(hcNoContext);
        clearEvent(event);
    }
}

void THelpTopicWindow::showTopic(ushort context) {
    TTextLinesScroller* s = scroller();
    if (s == nullptr) {
        return;
    }
    s->clearAll();
    const std::string name = std::filesystem::path(fileName_).filename().string();
    THelpTopicFile file;
    if (file.open(fileName_) != THelpTopicFile::stOk) {
        showNotice("The help file " + name + " could not be opened.");
        return;
    }
    // A context without a topic is asked for as a topic no file has: one empty line.
    const uint32_t topic =
        help::topicOfContext(context).value_or(std::numeric_limits<uint32_t>::max());
    char line[THelpTopicFile::lineBufferSize];
    int count = 0;
    uint32_t left = 0;
    do {
        left = file.readLine(topic, line);
        s->setLine(line, count++);
    } while (left > 0 && count < TTextLinesScroller::maxLines);
    // The flag is set while a topic is read, so it speaks of this topic once the loop has asked
    // for a line. The notice replaces the empty line stored by then.
    if (file.damaged()) {
        showNotice("This topic of the help file " + name + " is damaged.");
        return;
    }
    s->setLineCount(count);
    s->scrollTo(0, 0);
    s->drawView();
}

// Needs a scroller: showTopic has already returned when there is none.
void THelpTopicWindow::showNotice(const std::string& text) {
    TTextLinesScroller* s = scroller();
    s->clearAll();
    s->setLine(text.c_str(), 0);
    s->setLineCount(1);
    s->scrollTo(0, 0);
    s->drawView();
}
