#pragma once

#include "programmer/shell/data/MessageNumbers.h"
#include "tools/cpg/TCpgCodeplug.h"
#include "tools/cpg/TCpgWindow.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Applies "Label=value" edits to a codeplug the way a user makes them in the option windows,
// then stores the windows as Ok does. The first edit of a group opens its window (TCpgWindow:
// the controls loaded, the default lines evaluated). An edit goes into the window's control as
// typed or clicked there (TControlInput), and after each key or click the window's default and
// rule lines for that item run. An edit that leaves the control's value as it is changes
// nothing; a control the window hides cannot be changed. ok() stores every opened window
// through the field descriptors, which limit the values.
//
//     TOptionEditor editor(codeplug);
//     if (!editor.apply("Code A=2050000")) { /* editor.error(): a usage error */ }
//     editor.ok();
//     editor.corrections();       // the messages of the values that were limited
class TOptionEditor {
public:
    explicit TOptionEditor(TCpgCodeplug& codeplug);
    ~TOptionEditor();

    // False (and nothing changed) for an edit that names no option, names one ambiguously,
    // names a control its window hides, or holds a value the control does not take; error()
    // says why.
    bool apply(std::string_view edit);
    // Ok in every window the edits opened, in the order they were opened.
    void ok();
    const std::string& error() const { return error_; }
    // The messages of the corrected values (field id - 2000), in order; complete after ok().
    const std::vector<Msg>& corrections() const { return corrections_; }

private:
    const TCpgOption* find(std::string_view key);
    TCpgWindow* window(uint16_t group);
    bool store(const TCpgOption& option, std::string_view value);
    // The error of an edit of a control the window hides, naming the trigger that hides it.
    std::string whyHidden(const TCpgOption& option, TCpgWindow& window) const;
    bool fail(std::string message);

    TCpgCodeplug& codeplug_;
    std::vector<TCpgOption> options_;
    std::vector<std::pair<uint16_t, std::unique_ptr<TCpgWindow>>> windows_;
    std::string error_;
    std::vector<Msg> corrections_;
};
