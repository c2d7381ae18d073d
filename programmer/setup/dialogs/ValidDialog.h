#pragma once

#include "platform/views/TProgram.h"

#include <memory>

// The setup dialogs are made, checked and destroyed the same way: a new dialog passed through
// the application's validView (which shows message 0 through outOfMemory when memory is low),
// and destroyed with its views however the modal loop is left.
struct TDestroyView {
    void operator()(TView* view) const { TView::destroy(view); }
};

template <class Dialog>
using TOwnedDialog = std::unique_ptr<Dialog, TDestroyView>;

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
