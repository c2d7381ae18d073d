#pragma once

#include "programmer/controls/TDynamicText.h"

#include <cstdint>
#include <vector>

// The code that sums up Address 1 of the address window as one string, rebuilt from the
// window's other controls every time the view is drawn:
//
//   short form  [battery]A<address>, when frame and phase are those the address implies
//               (the battery cycle is left out when it is 4, the default);
//   long form   <frame:3><battery:1><phase U..X><address>, otherwise and for a Group type.
//
// The address has 7 digits below 2101249 and 9 from there on. The view is created from the
// rest of its dialog line: a count and the field ids of address, frame, phase, battery
// cycle and type ("5,3053,3054,3045,3057,3060"). It takes no part in the data record.
class TAddressView : public TDynamicText {
public:
    static constexpr int32_t longAddress = 2101249;

    TAddressView(const TRect& bounds, ushort width, const char* fieldIds, ushort aHelpCtx);
    TAddressView(const TAddressView& other) = default;

    TPalette& getPalette() const override;
    // Builds the text from the window's controls, then copies it as TDynamicText does.
    void getText(char* dst) override;

    // Whether the text last built is the short form.
    virtual bool showsShortForm();
    virtual bool matchesShortForm(int32_t address, int16_t frame, uint16_t phase);
    virtual void formatShort(int32_t address, int16_t frame, uint16_t phase, int16_t battery);
    virtual void formatLong(int32_t address, int16_t frame, uint16_t phase, int16_t battery);

    // The field ids of the dialog line, in order.
    const std::vector<uint16_t>& fieldIds() const { return ids_; }

protected:
    // The control of the owner whose help context is `id`; nullptr when there is none.
    TView* control(uint16_t id);
    // A cluster's value, or a text control's data read as a decimal number; 0 when the
    // window has no such control.
    int32_t valueOf(uint16_t id);
    int32_t valueAt(std::size_t i) { return i < ids_.size() ? valueOf(ids_[i]) : 0; }
    // The buffer takes the text, cut to the buffer, and blanks after it.
    void fill(const char* text);
    static void appendAddress(char* out, std::size_t room, int32_t address);
    virtual char letter() const { return 'A'; }

private:
    std::vector<uint16_t> ids_;
};
