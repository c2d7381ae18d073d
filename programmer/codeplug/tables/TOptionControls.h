#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The controls of one open option window as the default and rule lines see them. Controls
// are named by their field id (the id of their dialog line); an id the window has no control
// for is ignored by every operation. The option window implements it over its views.
class TOptionControls {
public:
    virtual ~TOptionControls() = default;

    virtual bool hasControl(uint16_t control) = 0;
    // 1 when item `item` (a field id) of the control is marked or chosen, otherwise 0.
    virtual int itemState(uint16_t control, uint16_t item) = 0;
    // The control's data read as a text ("" for a control without a text).
    virtual std::string controlText(uint16_t control) = 0;
    // Gives the control a cluster word, respectively a text, as its data.
    virtual void giveWord(uint16_t control, uint16_t word) = 0;
    virtual void giveText(uint16_t control, std::string_view text) = 0;
    virtual bool isDisabled(uint16_t control) = 0;
    // Enables and shows the control and its label, or disables and hides both.
    virtual void setAvailable(uint16_t control, bool available) = 0;
};
