#pragma once

#include <memory>

class TControlDef;
class TView;

// Builds the views of dialog lines. The codeplug model parses the lines; the field control
// library knows the control classes and implements this (TFieldControlFactory).
class TControlFactory {
public:
    virtual ~TControlFactory() = default;

    // The prototype control of the line; nullptr for a kind that has no control.
    virtual std::unique_ptr<TView> makeControl(const TControlDef& def) const = 0;
    // The prototype label: the label text at the line's label bounds, linked to nothing.
    virtual std::unique_ptr<TView> makeLabel(const TControlDef& def) const = 0;
    // A new, independent copy of the line's prototype control; nullptr when it has none.
    virtual std::unique_ptr<TView> copyControl(const TControlDef& def) const = 0;
};
