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
    void newCodeplug() override { calls.emplace_back("new"); }
    void loadCodeplug() override { calls.emplace_back("load"); }
    void saveCodeplug() override { calls.emplace_back("save"); }
    void printCodeplug() override { calls.emplace_back("print"); }
    void setupGeneral() override { calls.emplace_back("setup general"); }
    void setupColor() override { calls.emplace_back("setup color"); }
    void deleteCodeplug() override { calls.emplace_back("delete"); }
    void lockProgrammer() override { calls.emplace_back("lock"); }
    void readPager() override { calls.emplace_back("read"); }
    void programSingle() override { calls.emplace_back("program"); }
    void programSequential() override { calls.emplace_back("program sequential"); }
    void openHelp(ushort helpCtx) override { calls.push_back("help " + std::to_string(helpCtx)); }
};
