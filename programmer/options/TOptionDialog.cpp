#include "programmer/options/TOptionDialog.h"

#include "platform/terminal/KeyCodes.h"
#include "platform/views/Commands.h"
#include "platform/views/TButton.h"
#include "programmer/codeplug/tables/TControlDef.h"
#include "programmer/controls/TFieldLabel.h"
#include "programmer/shell/data/Commands.h"

#include <algorithm>
#include <new>

namespace {

TButton* button(const TRect& r, const char* title, ushort command, ushort flags, ushort ctx) {
    auto* b = new TButton(r, title, command, flags);
    b->helpCtx = ctx;
    return b;
}

} // namespace

TOptionDialog::TOptionDialog(const TRect& bounds, const char* aTitle, uint16_t group,
                             TView* application)
    : TDialog(bounds, aTitle), group_(group), application_(application) {
    options |= ofCentered;
    dragMode = dmLimitAll;
    const int w = size.x;
    const int h = size.y;
    insert(button(TRect(w - 34, h - 3, w - 24, h - 1), "~O~k", cmOK, bfDefault, hcOptionOk));
    insert(button(TRect(w - 23, h - 3, w - 13, h - 1), "~S~ave", cmSaveOptions, bfNormal,
                  hcOptionSave));
    insert(
        button(TRect(w - 12, h - 3, w - 2, h - 1), "Cancel", cmCancel, bfNormal, hcOptionCancel));
}

// Walks the chain of definitions and lays the controls end to end in the data record: sizes 2, 8
// and 1 give offsets 0, 2 and 10. After false the window may hold part of the controls and
// groupRecord_ is still null, so the caller destroys it.
bool TOptionDialog::buildControls(const TControlDef& groupRecord) {
    try {
        std::size_t offset = 0;
        for (const TControlDef* def = &groupRecord; def != nullptr; def = def->next()) {
            std::unique_ptr<TView> copy = def->copyControl();
            if (copy == nullptr) {
                return false;
            }
            const TView* prototype = def->label();
            const auto* protoLabel = dynamic_cast<const TFieldLabel*>(prototype);
            const TRect labelBounds =
                protoLabel != nullptr ? protoLabel->getBounds() : def->labelBounds();
            const std::string& text = protoLabel != nullptr ? protoLabel->text : def->labelText();
            // The window takes over the view with insert; if making the label then runs out of
            // memory, the view goes with the window.
            TView* view = copy.release();
            insert(view);
            auto* label = new TFieldLabel(labelBounds, text.c_str(), view, 0);
            insert(label);
            const std::size_t size = view->dataSize();
            controls_.push_back(TPlacedControl{def, view, label, offset, size});
            offset += size;
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    groupRecord_ = &groupRecord;
    return true;
}

void TOptionDialog::evaluateAllDefaults() {
    if (groupRecord_ != nullptr) {
        groupRecord_->evaluateAllDefaults(*this);
    }
    focusFirstControl();
}

void TOptionDialog::focusFirstControl() {
    TView* target = nullptr;
    for (const TPlacedControl& c : controls_) {
        const TView* v = c.view;
        // Visible must be set and disabled clear, so both bits are masked and compared with
        // sfVisible alone.
        if ((v->options & ofSelectable) != 0 &&
            (v->state & (sfVisible | sfDisabled)) == sfVisible) {
            target = c.view;
            break;
        }
    }
    if (target == nullptr) {
        // Nothing of the group can take the focus: Ok, the first button.
        target = firstThatView([](TView* p) { return p->helpCtx == hcOptionOk; });
    }
    if (target != nullptr) {
        setCurrent(target, normalSelect);
    }
    // Cleared last, so that save and evaluateAllDefaults both leave the window counted as
    // unchanged.
    modified_ = false;
}

const TPlacedControl* TOptionDialog::placed(uint16_t id) const {
    auto it = std::find_if(controls_.begin(), controls_.end(),
                           [id](const TPlacedControl& c) { return c.def->id() == id; });
    return it != controls_.end() ? &*it : nullptr;
}

TView* TOptionDialog::control(uint16_t id) const {
    const TPlacedControl* c = placed(id);
    return c != nullptr ? c->view : nullptr;
}

// --- what the default and rule lines see --------------------------------------------------

void TOptionDialog::setAvailable(uint16_t id, bool available) {
    const TPlacedControl* c = placed(id);
    if (c == nullptr) {
        return;
    }
    c->view->setState(sfDisabled, !available);
    if (available) {
        c->view->show();
        c->label->show();
    } else {
        c->view->hide();
        c->label->hide();
    }
}

// --- events -------------------------------------------------------------------------------

void TOptionDialog::afterInput() {
    for (int pass = 0; pass < 2; ++pass) {
        TView* remembered = current;
        modified_ = true;
        if (groupRecord_ == nullptr) {
            continue;
        }
        const ushort item = getHelpCtx();
        const bool matched = pass == 0 ? groupRecord_->evaluateDefaults(*this, item)
                                       : groupRecord_->applyRules(*this, item);
        if (matched) {
            // The lines can hide and show controls, which may shift the focus; it returns to the
            // earlier control unless that is now hidden.
            if (remembered != nullptr && (remembered->state & sfVisible) != 0) {
                setCurrent(remembered, normalSelect);
            }
            drawView();
        }
    }
}

// Reuses the caller's event as a cmClose command, which passes through the default branch of
// handleEvent to the base class.
void TOptionDialog::closeByCommand(TEvent& event) {
    clearEvent(event);
    event.what = evCommand;
    event.message.command = cmClose;
    event.message.infoPtr = nullptr;
    handleEvent(event); // closes and destroys the window: nothing may follow
}

void TOptionDialog::handleEvent(TEvent& event) {
    switch (event.what) {
    case evMouseDown:
    case evKeyDown: {
        const bool moveFocus = event.what == evKeyDown && (event.keyDown.keyCode == kb::Tab ||
                                                           event.keyDown.keyCode == kb::ShiftTab);
        TDialog::handleEvent(event);
        if (!moveFocus) {
            afterInput();
        }
        return;
    }
    case evCommand:
        switch (event.message.command) {
        case cmOK:
            // Sent before closing, because the receiver looks the window up and reads its values
            // during the broadcast.
            message(application_, evBroadcast, cmOK, this);
            closeByCommand(event);
            return;
        case cmCancel:
            closeByCommand(event);
            return;
        case cmSaveOptions:
            save();
            break;
        default:
            break;
        }
        TDialog::handleEvent(event);
        return;
    case evBroadcast:
        if (event.message.command == group_) {
            // Clearing the event is the answer: message returns the view that cleared it, which
            // leads the application from a group number to its window.
            clearEvent(event);
        } else if (event.message.command == cmCancel) {
            close(); // the window is gone
            return;
        } else if (event.message.command == cmSaveOptions) {
            save();
        } else if (event.message.command == cmResizeWindow) {
            resizeMode_ = true;
        }
        TDialog::handleEvent(event);
        return;
    default:
        TDialog::handleEvent(event);
        return;
    }
}

ushort TOptionDialog::getHelpCtx() {
    if ((state & sfDragging) != 0) {
        return resizeMode_ ? hcResizing : static_cast<ushort>(hcDragging);
    }
    return TDialog::getHelpCtx();
}

void TOptionDialog::setState(ushort aState, bool enable) {
    TDialog::setState(aState, enable);
    // Ends the keyboard mode with the drag, so a later mouse drag shows hcDragging.
    if ((aState & sfDragging) != 0 && !enable) {
        resizeMode_ = false;
    }
}

void TOptionDialog::close() {
    if (!valid(cmClose)) {
        return;
    }
    // Must come before the window is destroyed, since the receiver looks it up by its group. A
    // refused close sends nothing.
    message(application_, evBroadcast, cmClose, this);
    TDialog::close();
}

void TOptionDialog::save() {
    if (modified_) {
        message(application_, evBroadcast, cmSaveOptions, this);
    }
    drawView();
    focusFirstControl();
}
