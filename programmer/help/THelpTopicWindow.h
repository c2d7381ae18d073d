#pragma once

#include "programmer/help/TScrollTextWindow.h"

#include <string>

// The help window: the topic of a help context, read from the help file, in a 68 by 18
// window titled "Help" with a 64 by 14 text area. It runs modally; Esc (the status line's
// Close in the help contexts 1000 and 1001), Alt-F3 and the close icon end it with cmCancel.
// The broadcast cmGeneralHelp (sent when F1 is pressed while it is open) switches it to the
// general topic and to the help context in the broadcast's info.
//
// What it shows for a topic it cannot read, in one line: that the file could not be opened
// (it was removed or made unreadable after start-up), or that the topic is damaged. A topic
// number the file does not have shows one empty line. A topic of more than 350 lines shows
// its first 350.
class THelpTopicWindow : public TScrollTextWindow {
public:
    THelpTopicWindow(ushort topicContext, std::string fileName, ushort windowHelpCtx);

    void handleEvent(TEvent& event) override;
    bool valid(ushort command) override;

    // Replaces the text by the topic of the help context, scrolled to its start.
    void showTopic(ushort context);

    const std::string& fileName() const { return fileName_; }

private:
    void showNotice(const std::string& text);

    std::string fileName_;
};
