#pragma once

#include "platform/views/TProgram.h"
#include "platform/views/TViewPtr.h"

// The setup dialogs are made, checked and destroyed the same way: a new dialog passed through
// the application's validView (which shows message 0 through outOfMemory when memory is low),
// and destroyed with its views however the modal loop is left.
template <class Dialog>
using TOwnedDialog = TViewPtr<Dialog>;

// Null when there is no application with a desktop or the dialog cannot be used.
template <class Dialog>
TOwnedDialog<Dialog> makeValidDialog() {
    if (TProgram::application == nullptr || TProgram::deskTop == nullptr) {
        return nullptr;
    }
    auto* made = new Dialog;
    if (TProgram::application->validView(made) == nullptr) {
        return nullptr;
    }
    return TOwnedDialog<Dialog>(made);
}
