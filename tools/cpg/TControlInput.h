#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TControlDef;
class TCpgWindow;
class TFieldInputLine;
class TPictureInputLine;
class TView;
struct TCpgOption;

// One value put into one control of an option window the way a user puts it there, by a
// function of the control's kind chosen from a table:
//
// - check boxes: a click on each item whose state changes, in item order;
// - radio buttons: a click on the item, when it is not chosen yet;
// - an input line: Ctrl-Y, then each character typed, so that the line's own filter,
//   capitals and length apply;
// - the picture line: its picture positions as its record, given with the literals in their
//   places ("931.01250") or without them ("931012500");
// - every other kind is read-only.
//
// The window hears of each key or click with its item, so that its default and rule lines
// for that item run as in the window.
//
//     TControlInput input(option, &window);
//     if (!input.put(*window.control(option.def->id()), "931.01250")) { /* input.error() */ }
class TControlInput {
public:
    // `window` hears of the keys and clicks; nullptr for a scratch copy, which tells no one.
    TControlInput(const TCpgOption& option, TCpgWindow* window);

    // False, with error() saying why, when the control refuses the value.
    bool put(TView& control, std::string_view value);
    const std::string& error() const { return error_; }

    // The control's data record, at least the 16 bytes every field fits.
    static std::vector<char> record(TView& control);

private:
    using Put = bool (TControlInput::*)(TView& control, std::string_view value);

    bool checkBoxes(TView& control, std::string_view value);
    bool radioButtons(TView& control, std::string_view value);
    bool pictureLine(TPictureInputLine& line, std::string_view value);
    bool inputLine(TFieldInputLine& line, std::string_view value);
    bool readOnly(TView& control, std::string_view value);
    // The control as the class its kind makes; read-only when it is not one.
    template <class Control, bool (TControlInput::*PutInto)(Control&, std::string_view)>
    bool as(TView& control, std::string_view value);

    void report(uint16_t item) const;
    bool fail(std::string message);
    bool noItem(std::string_view item);

    const TCpgOption& option_;
    const TControlDef& def_;
    TCpgWindow* window_;
    std::string error_;
};
