// TProgrammerApp: the programmer password, asked at start-up and by the lock.
#include "programmer/setup/config/TProgrammerConfig.h"
#include "programmer/shell/app/TProgrammerApp.h"
#include "programmer/shell/data/Commands.h"
#include "programmer/shell/views/PasswordPrompt.h"

// The prompt comes back until the stored password is typed: Esc, a wrong or an empty one
// just ask again. Only F1 reaches anything else while it is shown.
void TProgrammerApp::lockProgrammer() {
    if (!config_.hasPassword()) {
        return;
    }
    TPasswordEntry typed;
    do {
        askPassword(typed, hcProgrammerPassword);
    } while (!config_.passwordMatches(passwordText(typed)));
    wipePassword(typed);
}

// One prompt; Esc counts as a wrong password. A right one is kept in memory, so that Setup
// General can show it.
bool TProgrammerApp::startUpPasswordMatches() {
    TPasswordEntry typed;
    askPassword(typed, hcProgrammerPassword);
    const bool matches = config_.rememberTypedPassword(passwordText(typed));
    wipePassword(typed);
    return matches;
}
