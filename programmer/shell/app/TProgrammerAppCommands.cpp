// TProgrammerApp: the dispatch of the programmer's commands and their handlers.
#include "platform/views/Commands.h"
#include "platform/views/TDeskTop.h"
#include "programmer/help/ShowHelp.h"
#include "programmer/setup/dialogs/SetupColor.h"
#include "programmer/setup/dialogs/SetupGeneral.h"
#include "programmer/shell/app/TProgrammerApp.h"
#include "programmer/shell/data/Commands.h"
#include "programmer/shell/data/MessageTable.h"
#include "programmer/shell/data/ProgramTexts.h"
#include "programmer/shell/views/MessageBox.h"
#include "programmer/shell/views/TTitleView.h"

// Every command handled here is cleared after its handler, except Exit, which clears its own
// event, and cmResize, which goes on to the framework's keyboard move of the active window.
void TProgrammerApp::dispatchCommand(TEvent& event) {
    const ushort command = event.message.command;
    switch (command) {
    case cmNewCodeplug:
        newCodeplug();
        break;
    case cmLoadCodeplug:
        loadCodeplug();
        break;
    case cmSaveCodeplug:
        saveCodeplug();
        break;
    case cmPrintCodeplug:
        printCodeplug();
        break;
    case cmSetupGeneral:
        setupGeneral();
        break;
    case cmSetupColor:
        setupColor();
        break;
    case cmDeleteCodeplug:
        deleteCodeplug();
        break;
    case cmLockProgrammer:
        lockProgrammer();
        break;
    case cmAbout:
        about();
        break;
    case cmExitProgrammer:
        exitProgrammer(event);
        return;
    case cmReadPager:
        readPager();
        break;
    case cmProgramSingle:
        programSingle();
        break;
    case cmProgramSequential:
        programSequential();
        break;
    case cmResize:
        // The option window on top learns that the drag to come is a keyboard one.
        message(deskTop, evBroadcast, cmResizeWindow, nullptr);
        return;
    default:
        return;
    }
    clearEvent(event);
}

// The help window for the context, modal inside the application; F1 inside it comes back
// through getEvent as cmGeneralHelp.
void TProgrammerApp::openHelp(ushort helpCtx) {
    help::showHelp(helpCtx);
}

void TProgrammerApp::about() {
    showText(aboutText(), mkInformation, TRect(0, 0, 62, 15));
}

void TProgrammerApp::exitProgrammer(TEvent& event) {
    if (showQuery(Msg::quit) == cmOK) {
        event.what = evCommand;
        event.message.command = cmQuit;
        event.message.infoPtr = nullptr;
        putEvent(event);
    }
    clearEvent(event);
}

// The default codeplug through loadDefaultCodeplug(); then the codeplug goes on the desktop,
// or New is disabled and locked after message 3.
void TProgrammerApp::newCodeplug() {
    if (loadDefaultCodeplug() == 0) {
        putCodeplugOnDesktop();
    } else {
        showError(Msg::newCodeplugDisabled);
        commands_.disableAndLock(cmNewCodeplug);
    }
}

// Ports, printer, password and sound; Ok writes Vorpager.cfg and switches Lock Programmer on
// or off with the password.
void TProgrammerApp::setupGeneral() {
    runSetupGeneral(config_, [this](ushort command, bool enable) {
        if (enable) {
            commands_.enable(command);
        } else {
            commands_.disable(command);
        }
    });
}

// The colour palette; Ok shows it on the whole screen at once and writes Vorpager.cfg.
void TProgrammerApp::setupColor() {
    runSetupColor(config_);
}
