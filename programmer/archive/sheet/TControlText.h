#pragma once

#include <memory>
#include <string>

class TControlDef;
class TFieldList;
class TView;

// The display text of a dialog line's control holding the values of the field list: a copy of
// the option window's prototype, loaded as a window loads it and asked in query mode (input
// lines their text, radio buttons the chosen item's text, check boxes each marked item's text
// followed by " / ", the read-only field its text). Empty for a line without a control.
class TControlText {
public:
    static std::string of(const TControlDef& def, const TFieldList& fields);
    // The copy of the control loaded as a window loads it; nullptr for a line without one.
    static std::unique_ptr<TView> loaded(const TControlDef& def, const TFieldList& fields);
};
