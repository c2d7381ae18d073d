#pragma once

#include "programmer/controls/TViewControls.h"
#include "programmer/shell/data/MessageNumbers.h"

#include <cstdint>
#include <memory>
#include <vector>

class TControlDef;
class TFieldList;
class TView;
struct TDefaultDef;

// One option window of vorpager-cpg, without a screen: a copy of every control of a group,
// loaded from the field list as the window loads it, with the group's default lines evaluated
// as the window does when it opens. The default and rule lines run on these copies through
// TViewControls, so a value follows its edits exactly as in the window; ok() stores them as
// the window's Ok does.
//
//     TCpgWindow window;
//     window.open(*groups.group(1003), fields);
//     window.giveText(3053, "1234567");
//     window.changed(3053);        // Phase and both frames from Code A
//     auto messages = window.ok(); // the corrected values' messages, in control order
class TCpgWindow : public TViewControls {
public:
    // False when a control of the group has no copy (the window could not open).
    bool open(const TControlDef& groupRecord, TFieldList& fields);

    // The copy of the control of field id `id`, or nullptr.
    TView* control(uint16_t id) const;
    // What the window does after a key or click on item `item` (a field id): the default
    // lines of that item, then its rules.
    void changed(uint16_t item);
    // The default line that hides the control now (its trigger is in the line's state), or
    // nullptr when the control is available.
    const TDefaultDef* hiddenBy(uint16_t id);
    // Every control into the field list, as Ok stores the window: one message per corrected
    // value, in control order.
    std::vector<Msg> ok();

    // A control that is not available is disabled and hidden, as in the window.
    void setAvailable(uint16_t control, bool available) override;

protected:
    TView* controlView(uint16_t id) const override { return control(id); }

private:
    struct TCopy {
        const TControlDef* def;
        std::unique_ptr<TView> view;
    };

    const TControlDef* groupRecord_ = nullptr;
    TFieldList* fields_ = nullptr;
    std::vector<TCopy> controls_;
};
