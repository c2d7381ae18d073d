#pragma once

#include "programmer/shell/MessageNumbers.h"
#include "tools/cpg/TCpgCodeplug.h"

#include <string>
#include <string_view>
#include <vector>

// Applies "Label=value" edits to a codeplug the way the option windows take a value: into a
// copy of the window's control (typed key by key into an input line, so that its filter,
// capitals and length apply; the marked items of check boxes; the chosen item of radio
// buttons), then from the control's record through the field descriptors, which limit it.
//
//     TOptionEditor editor(codeplug);
//     if (!editor.apply("Code A=2050000")) { /* editor.error(): a usage error */ }
//     editor.corrections();       // the messages of the values that were limited
class TOptionEditor {
public:
    explicit TOptionEditor(TCpgCodeplug& codeplug);

    // False (and nothing changed) for an edit that names no option, names one ambiguously,
    // or holds a value the control does not take; error() says why.
    bool apply(std::string_view edit);
    const std::string& error() const { return error_; }
    // The messages of the corrected values (field id - 2000), in order.
    const std::vector<Msg>& corrections() const { return corrections_; }

private:
    const TCpgOption* find(std::string_view key);
    bool store(const TCpgOption& option, std::string_view value);
    bool fail(std::string message);

    TCpgCodeplug& codeplug_;
    std::vector<TCpgOption> options_;
    std::string error_;
    std::vector<Msg> corrections_;
};
