/*
 * Puts a text value into a control by imitating the user's clicks and keys. put looks up the
 * control's kind in a table and calls the matching function, which checks the value, changes the
 * control and reports the change to the window. A kind without an entry, or a control of an
 * unexpected class, ends in readOnly. Failures return false and leave their reason in error_.
 * Clusters report the control's id plus the item's index, lines the id alone.
 */
#include "tools/cpg/TControlInput.h"

#include "platform/terminal/KeyCodes.h"
#include "platform/views/TEvent.h"
#include "programmer/codeplug/tables/TControlDef.h"
#include "programmer/controls/TFieldInputLine.h"
#include "programmer/controls/TPictureInputLine.h"
#include "tools/cpg/CpgText.h"
#include "tools/cpg/TCpgCodeplug.h"
#include "tools/cpg/TCpgWindow.h"

#include <algorithm>
#include <cstring>

namespace {

// The control data record of one control: every field fits it.
constexpr std::size_t recordSize = 16;

// The first item that matches but for case wins; -1 means none does.
int itemIndex(const TControlDef& def, std::string_view text) {
    const auto& items = def.items();
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (sameText(items[i], text)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::string itemList(const TControlDef& def) {
    std::string all;
    for (const std::string& item : def.items()) {
        all += (all.empty() ? "" : ", ") + item;
    }
    return all;
}

// One key press as the terminal would deliver it.
void press(TView& view, uint16_t keyCode, char character) {
    TEvent event{};
    event.what = evKeyDown;
    event.keyDown.keyCode = keyCode;
    event.keyDown.charScan.charCode = static_cast<uchar>(character);
    view.handleEvent(event);
}

// A cluster's word at the head of its record.
uint16_t clusterWord(const std::vector<char>& rec) {
    uint16_t word = 0;
    std::memcpy(&word, rec.data(), sizeof word);
    return word;
}

// Just the first two bytes of the record change; the rest goes back as record read it.
void setClusterWord(TView& control, std::vector<char>& rec, uint16_t word) {
    std::memcpy(rec.data(), &word, sizeof word);
    control.setData(rec.data());
}

} // namespace

// The option and its definition are held by reference, so both must outlive this object, and
// option.def must not be null.
TControlInput::TControlInput(const TCpgOption& option, TCpgWindow* window)
    : option_(option), def_(*option.def), window_(window) {}

std::vector<char> TControlInput::record(TView& control) {
    // The buffer grows when the control reports more than 16 bytes, so getData has room for what
    // dataSize announces. The zero fill gives bytes the control does not write a fixed value.
    std::vector<char> rec(std::max<std::size_t>(recordSize, control.dataSize()), '\0');
    control.getData(rec.data());
    return rec;
}

bool TControlInput::put(TView& control, std::string_view value) {
    // The kinds that take a value; every other one is read-only.
    static constexpr struct {
        uint16_t kind;
        Put put;
    } kinds[] = {
        {TControlDef::ckCheckBoxes, &TControlInput::checkBoxes},
        {TControlDef::ckRadioButtons, &TControlInput::radioButtons},
        {TControlDef::ckInputLine, &TControlInput::as<TFieldInputLine, &TControlInput::inputLine>},
        {TControlDef::ckPictureInputLine,
         &TControlInput::as<TPictureInputLine, &TControlInput::pictureLine>},
    };
    for (const auto& k : kinds) {
        if (k.kind == def_.kind()) {
            return (this->*k.put)(control, value);
        }
    }
    return readOnly(control, value);
}

template <class Control, bool (TControlInput::*PutInto)(Control&, std::string_view)>
bool TControlInput::as(TView& control, std::string_view value) {
    auto* typed = dynamic_cast<Control*>(&control);
    return typed != nullptr ? (this->*PutInto)(*typed, value) : readOnly(control, value);
}

bool TControlInput::checkBoxes(TView& control, std::string_view value) {
    // The wanted marks are gathered completely before the control is touched, so an unknown item
    // leaves it as it was. An empty value means no marks, and an item named twice sets the same
    // bit again.
    uint16_t word = 0;
    std::string_view rest = value;
    while (!rest.empty()) {
        const std::size_t slash = rest.find('/');
        const std::string_view item = trimmed(rest.substr(0, slash));
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        if (item.empty()) {
            continue;
        }
        const int i = itemIndex(def_, item);
        // The cluster's word has 16 bits, so an item past the sixteenth cannot be marked.
        if (i < 0 || i >= 16) {
            return noItem(item);
        }
        word |= static_cast<uint16_t>(1u << i);
    }
    // A click on every item that changes, in item order.
    std::vector<char> rec = record(control);
    uint16_t current = clusterWord(rec);
    for (uint16_t i = 0; i < def_.itemCount() && i < 16; ++i) {
        const auto bit = static_cast<uint16_t>(1u << i);
        // The exclusive or picks the items whose state differs. With 0b011 current and 0b110
        // wanted, items 0 and 2 change, giving two reports and the words 0b010 and then 0b110.
        if (((current ^ word) & bit) != 0) {
            current ^= bit;
            // The new word is in the control before the report, so the window sees the state after
            // the click.
            setClusterWord(control, rec, current);
            report(static_cast<uint16_t>(def_.id() + i));
        }
    }
    return true;
}

bool TControlInput::radioButtons(TView& control, std::string_view value) {
    const std::string_view item = trimmed(value);
    const int i = itemIndex(def_, item);
    if (i < 0) {
        return noItem(item);
    }
    std::vector<char> rec = record(control);
    // Choosing the item already chosen is no click, so the window hears nothing.
    if (clusterWord(rec) != i) {
        setClusterWord(control, rec, static_cast<uint16_t>(i));
        report(static_cast<uint16_t>(def_.id() + i));
    }
    return true;
}

bool TControlInput::pictureLine(TPictureInputLine& line, std::string_view value) {
    // Its record is the picture positions only; the shown form, the literals in their places
    // ("929.93750"), is taken too.
    std::string positions(value);
    // The literals are stripped when each one the value reaches is in place. If the one literal is
    // a point at index 3, "929.93750" becomes "92993750", while "931012500" has a 0 there, ends
    // the loop and is taken as given. A value too short to reach a literal is also taken as given.
    if (value.size() <= line.picture.size()) {
        bool literalsInPlace = false;
        std::string stripped;
        for (std::size_t p = 0; p < value.size(); ++p) {
            if (!line.literal(static_cast<int>(p))) {
                stripped += value[p];
            } else if (value[p] == line.picture[p]) {
                literalsInPlace = true;
            } else {
                literalsInPlace = false;
                break;
            }
        }
        if (literalsInPlace) {
            positions = stripped;
        }
    }
    // This bound also keeps the copy below inside its buffer, which has one more byte for the
    // terminator.
    if (positions.size() > static_cast<std::size_t>(line.maxLen)) {
        return fail(option_.label + " has the form " + line.picture);
    }
    std::vector<char> in(static_cast<std::size_t>(line.maxLen) + 1, '\0');
    std::memcpy(in.data(), positions.data(), positions.size());
    line.setData(in.data());
    // The record is read back to learn what the line accepted. The comparison covers just the
    // characters given, so a shorter value can pass. The line has been set by then, even when the
    // answer is false.
    std::vector<char> taken(in.size(), '\0');
    line.getData(taken.data());
    if (std::memcmp(taken.data(), positions.data(), positions.size()) != 0) {
        return fail("\"" + std::string(value) + "\" does not fit " + option_.label + " (the form " +
                    line.picture + ")");
    }
    report(def_.id());
    return true;
}

bool TControlInput::inputLine(TFieldInputLine& line, std::string_view value) {
    // Typed key by key, as into the window: the line's filter, capitals and length apply. Its
    // setData would skip them, and Ctrl-Y leaves the bytes past the terminator as they were,
    // which the editor's comparison of records sees.
    if (value.size() > static_cast<std::size_t>(line.maxLen)) {
        return fail(option_.label + " takes at most " + std::to_string(line.maxLen) +
                    " characters");
    }
    // A Turbo Vision input line handles keys while it is selected, so the state is set for the
    // typing and cleared again on both ways out.
    line.setState(sfSelected, true);
    press(line, kb::CtrlY, static_cast<char>(kb::CtrlY));
    // Clearing counts as a key of its own, so an empty value still gives one report.
    report(def_.id());
    for (const char c : value) {
        const auto u = static_cast<unsigned char>(c);
        // The text is copied because the key press edits the line's buffer in place.
        const std::string before = line.data;
        const int cursor = line.curPos;
        if (u >= 32 && u < 127) {
            press(line, u, c);
        }
        // A key counts as refused when neither text nor cursor moved; the text alone could stay
        // equal under an accepted key. Characters typed before the refused one remain in the line.
        if (u < 32 || u >= 127 || (before == line.data && cursor == line.curPos)) {
            line.setState(sfSelected, false);
            return fail(option_.label + " does not take the character '" + std::string(1, c) + "'");
        }
        report(def_.id());
    }
    line.setState(sfSelected, false);
    return true;
}

bool TControlInput::readOnly(TView&, std::string_view) {
    return fail(option_.label + " cannot be changed: it is read-only");
}

void TControlInput::report(uint16_t item) const {
    // A scratch copy has no window, so its changes go unreported.
    if (window_ != nullptr) {
        window_->changed(item);
    }
}

bool TControlInput::fail(std::string message) {
    error_ = std::move(message);
    return false;
}

bool TControlInput::noItem(std::string_view item) {
    return fail("\"" + std::string(item) + "\" is no item of " + option_.label + " (" +
                itemList(def_) + ")");
}
