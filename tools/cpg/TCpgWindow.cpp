/*
 * Runs a group's controls as view copies between a load from the field list and a store back to
 * it. open() builds and fills the copies and has to succeed first; changed() and ok() do nothing
 * on a window that never opened. Edits stay in the copies until ok() writes every control back.
 */
#include "tools/cpg/TCpgWindow.h"

#include "platform/views/TView.h"
#include "programmer/codeplug/tables/TControlDef.h"
#include "programmer/codeplug/tables/TControlTransfer.h"

#include <algorithm>
#include <vector>

bool TCpgWindow::open(const TControlDef& groupRecord, TFieldList& fields) {
    controls_.clear();
    for (const TControlDef* def = &groupRecord; def != nullptr; def = def->next()) {
        std::unique_ptr<TView> copy = def->copyControl();
        if (copy == nullptr) {
            controls_.clear();
            return false;
        }
        // The control's place in the window's data record, with the control's size as the
        // room, as the window loads it.
        const std::size_t size = copy->dataSize();
        // At least one byte, so that place.data() is a real pointer even for a control without
        // data.
        std::vector<char> place(std::max<std::size_t>(size, 1), '\0');
        TControlTransfer::load(*def, fields, place.data(), size);
        if (size > 0) {
            copy->setData(place.data());
        }
        controls_.push_back(TCopy{def, std::move(copy)});
    }
    groupRecord_ = &groupRecord;
    fields_ = &fields;
    // The defaults come last because they work on the group's controls, which control() finds only
    // once they are in controls_.
    groupRecord.evaluateAllDefaults(*this);
    return true;
}

TView* TCpgWindow::control(uint16_t id) const {
    auto it = std::find_if(controls_.begin(), controls_.end(),
                           [id](const TCopy& c) { return c.def->id() == id; });
    return it != controls_.end() ? it->view.get() : nullptr;
}

void TCpgWindow::changed(uint16_t item) {
    if (groupRecord_ != nullptr) {
        groupRecord_->evaluateDefaults(*this, item);
        groupRecord_->applyRules(*this, item);
    }
}

const TDefaultDef* TCpgWindow::hiddenBy(uint16_t id) {
    if (groupRecord_ == nullptr || !isDisabled(id)) {
        return nullptr;
    }
    // The first line that targets the control and whose trigger is in the line's state is the
    // answer; a control disabled without such a line gives nullptr.
    for (const TDefaultDef& d : groupRecord_->defaults()) {
        if (d.target == id && itemState(d.triggerControl, d.triggerItem) == d.value) {
            return &d;
        }
    }
    return nullptr;
}

std::vector<Msg> TCpgWindow::ok() {
    std::vector<Msg> corrected;
    if (fields_ == nullptr) {
        return corrected;
    }
    for (const TCopy& c : controls_) {
        const std::size_t size = c.view->dataSize();
        std::vector<char> place(std::max<std::size_t>(size, 1), '\0');
        if (size > 0) {
            c.view->getData(place.data());
        }
        const int n = TControlTransfer::store(*c.def, *fields_, place.data(), size);
        // store() returns how many values it corrected: 2 puts the same message in twice, 0 adds
        // nothing.
        corrected.insert(corrected.end(), static_cast<std::size_t>(n),
                         correctedFieldMessage(c.def->id()));
    }
    return corrected;
}

void TCpgWindow::setAvailable(uint16_t id, bool available) {
    if (TView* v = control(id)) {
        v->setState(sfDisabled, !available);
        v->setState(sfVisible, available);
    }
}
