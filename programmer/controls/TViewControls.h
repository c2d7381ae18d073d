#pragma once

#include "programmer/codeplug/tables/TOptionControls.h"

#include <cstdint>
#include <string>
#include <string_view>

class TView;

// TOptionControls over control views: what the default and rule lines ask of a control and
// give it, for whatever holds the views of one group's controls (an option window, or
// vorpager-cpg's copies of a group's controls). The holder finds a control's view by field id
// and decides what showing and hiding a control means.
class TViewControls : public TOptionControls {
public:
    bool hasControl(uint16_t control) override;
    int itemState(uint16_t control, uint16_t item) override;
    std::string controlText(uint16_t control) override;
    void giveWord(uint16_t control, uint16_t word) override;
    void giveText(uint16_t control, std::string_view text) override;
    bool isDisabled(uint16_t control) override;

protected:
    // The view of the control of field id `id` (exactly its dialog line's id), or nullptr.
    virtual TView* controlView(uint16_t id) const = 0;
};
