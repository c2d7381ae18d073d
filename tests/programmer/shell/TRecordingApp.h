#pragma once

#include "programmer/shell/app/TProgrammerApp.h"

#include <string>
#include <vector>

// The application with every handler that belongs to later work recording its call, so that
// tests see which command reached which handler. About and Exit keep their own work.
class TRecordingApp : public TProgrammerApp {
public:
    using TProgrammerApp::TProgrammerApp;

    std::vector<std::string> calls;

protected:
    void newCodeplug() override { calls.push_back("new"); }
    void loadCodeplug() override { calls.push_back("load"); }
    void saveCodeplug() override { calls.push_back("save"); }
    void printCodeplug() override { calls.push_back("print"); }
    void setupGeneral() override { calls.push_back("setup general"); }
    void setupColor() override { calls.push_back("setup color"); }
    void deleteCodeplug() override { calls.push_back("delete"); }
    void lockProgrammer() override { calls.push_back("lock"); }
    void readPager() override { calls.push_back("read"); }
    void programSingle() override { calls.push_back("program"); }
    void programSequential() override { calls.push_back("program sequential"); }
    void openHelp(ushort helpCtx) override { calls.push_back("help " + std::to_string(helpCtx)); }
};
