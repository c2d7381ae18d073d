#pragma once

#include "platform/views/TDialog.h"
#include "programmer/controls/TViewControls.h"
#include "programmer/options/TPlacedControl.h"

#include <cstdint>
#include <vector>

class TControlDef;

// The window of one option group, built from the group's dialog lines: the buttons Ok, Save
// and Cancel, then a copy of every prototype control with its label. After every click and
// key (but Tab and Shift-Tab) it evaluates the group's default lines and applies its rule
// lines for the item that has the focus, and redraws itself when one of them matched.
//
// It talks to the application by broadcasts, with itself as the info pointer: cmOK when Ok
// is pressed (store its values), cmSaveOptions when Save is pressed after a change (store
// them, then load them back), cmClose when it closes. It answers the broadcast of its group
// number (so the application finds it), cmCancel (it closes without storing), cmSaveOptions
// (it saves) and cmResizeWindow (the next drag is a keyboard move or resize).
//
//     auto* w = new TOptionDialog(TRect(0, 0, 59, 20), "ZYRA(tm) Address Options", 1003, app);
//     if (!w->buildControls(*groups.group(1003))) { /* out of memory */ }
//     // load the values into it (TOptionWindows::load), then:
//     w->evaluateAllDefaults();
//     desktop->insert(w);
class TOptionDialog : public TDialog, public TViewControls {
public:
    TOptionDialog(const TRect& bounds, const char* aTitle, uint16_t group, TView* application);

    ushort getHelpCtx() override;
    void handleEvent(TEvent& event) override;
    void setState(ushort aState, bool enable) override;
    // Tells the application (cmClose) and destroys the window.
    void close() override;
    // After a change: has the application store the values and load them back. Then the
    // window is redrawn, the first enabled control takes the focus and the window counts as
    // unchanged.
    virtual void save();

    // Inserts a copy of every control of the group with its label; false when a control
    // cannot be made (its kind has none, or memory ran out).
    bool buildControls(const TControlDef& groupRecord);
    // The default lines for every item of every control, then the focus on the first
    // enabled control; the window counts as unchanged.
    void evaluateAllDefaults();
    void focusFirstControl();

    uint16_t group() const { return group_; }
    bool modified() const { return modified_; }
    bool resizeMode() const { return resizeMode_; }
    const TControlDef* groupRecord() const { return groupRecord_; }
    const std::vector<TPlacedControl>& controls() const { return controls_; }
    // The window's control of field id `id` (exactly its dialog line's id), or nullptr.
    const TPlacedControl* placed(uint16_t id) const;
    TView* control(uint16_t id) const;

    // What the default and rule lines see of the window (TViewControls): its controls, and
    // a control that is not available is hidden with its label.
    void setAvailable(uint16_t control, bool available) override;

protected:
    TView* controlView(uint16_t id) const override { return control(id); }

private:
    void afterInput();
    // Ends the window as Esc, the close icon and Alt-F3 do.
    void closeByCommand(TEvent& event);

    uint16_t group_;
    bool resizeMode_ = false;
    bool modified_ = false;
    TView* application_;
    const TControlDef* groupRecord_ = nullptr;
    std::vector<TPlacedControl> controls_;
};
