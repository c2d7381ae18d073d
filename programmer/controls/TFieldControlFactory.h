#pragma once

#include "programmer/codeplug/tables/TControlFactory.h"

// Makes the controls of the dialog lines: kind 1 TFieldCheckBoxes, 2 TFieldRadioButtons,
// 3 TFieldInputLine, 4 TPictureInputLine, 6 TReadOnlyField, 7 TAddressView and
// 8 TSecondAddressView, with TFieldLabel labels. Stateless; one instance serves all.
class TFieldControlFactory : public TControlFactory {
public:
    static const TFieldControlFactory& instance();

    std::unique_ptr<TView> makeControl(const TControlDef& def) const override;
    std::unique_ptr<TView> makeLabel(const TControlDef& def) const override;
    std::unique_ptr<TView> copyControl(const TControlDef& def) const override;
};
