#include "tools/cpg/TOptionEditor.h"

#include "platform/terminal/KeyCodes.h"
#include "platform/views/TEvent.h"
#include "programmer/codeplug/TControlDef.h"
#include "programmer/codeplug/TControlTransfer.h"
#include "programmer/controls/TFieldInputLine.h"
#include "programmer/controls/TPictureInputLine.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>

namespace {

// The control data record of one control: every field fits it.
constexpr std::size_t recordSize = 16;

std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) {
        s.remove_prefix(1);
    }
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) {
        s.remove_suffix(1);
    }
    return s;
}

bool sameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

bool allDigits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c));
    });
}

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

} // namespace

TOptionEditor::TOptionEditor(TCpgCodeplug& codeplug)
    : codeplug_(codeplug), options_(codeplug.options()) {}

bool TOptionEditor::fail(std::string message) {
    error_ = std::move(message);
    return false;
}

const TCpgOption* TOptionEditor::find(std::string_view key) {
    if (allDigits(key)) {
        for (const TCpgOption& o : options_) {
            if (std::to_string(o.def->id()) == key) {
                return &o;
            }
        }
        fail("no option has the field id " + std::string(key));
        return nullptr;
    }
    std::vector<const TCpgOption*> found;
    for (const TCpgOption& o : options_) {
        if (sameText(o.label, key)) {
            found.push_back(&o);
        }
    }
    if (found.size() == 1) {
        return found.front();
    }
    if (found.empty()) {
        fail("no option is labelled \"" + std::string(key) + "\"");
        return nullptr;
    }
    std::string ids;
    for (const TCpgOption* o : found) {
        ids += (ids.empty() ? "" : " or ") + std::to_string(o->def->id());
    }
    fail("\"" + std::string(key) + "\" names more than one option: use its field id, " + ids);
    return nullptr;
}

bool TOptionEditor::apply(std::string_view edit) {
    const std::size_t equals = edit.find('=');
    if (equals == std::string_view::npos) {
        return fail("\"" + std::string(edit) + "\" is not of the form Label=value");
    }
    const TCpgOption* option = find(trim(edit.substr(0, equals)));
    return option != nullptr && store(*option, edit.substr(equals + 1));
}

bool TOptionEditor::store(const TCpgOption& option, std::string_view value) {
    const TControlDef& def = *option.def;
    const std::unique_ptr<TView> control = def.copyControl();
    if (!control) {
        return fail(option.label + " has no control");
    }
    std::vector<char> record(std::max<std::size_t>(recordSize, control->dataSize()), '\0');
    TControlTransfer::load(def, codeplug_.fields, record.data(), record.size());
    control->setData(record.data());

    switch (def.kind()) {
    case TControlDef::ckCheckBoxes: {
        uint16_t word = 0;
        std::string_view rest = value;
        while (!rest.empty()) {
            const std::size_t slash = rest.find('/');
            const std::string_view item = trim(rest.substr(0, slash));
            rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
            if (item.empty()) {
                continue;
            }
            const int i = itemIndex(def, item);
            if (i < 0 || i >= 16) {
                return fail("\"" + std::string(item) + "\" is no item of " + option.label + " (" +
                            itemList(def) + ")");
            }
            word |= static_cast<uint16_t>(1u << i);
        }
        control->setData(&word);
        break;
    }
    case TControlDef::ckRadioButtons: {
        const int i = itemIndex(def, trim(value));
        if (i < 0) {
            return fail("\"" + std::string(trim(value)) + "\" is no item of " + option.label +
                        " (" + itemList(def) + ")");
        }
        uint16_t word = static_cast<uint16_t>(i);
        control->setData(&word);
        break;
    }
    case TControlDef::ckPictureInputLine: {
        // Its record is the picture positions only; the shown form, the literals in their
        // places ("929.6125"), is taken too.
        auto& line = static_cast<TPictureInputLine&>(*control);
        std::string positions(value);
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
        if (positions.size() > static_cast<std::size_t>(line.maxLen)) {
            return fail(option.label + " has the form " + line.picture);
        }
        std::vector<char> in(static_cast<std::size_t>(line.maxLen) + 1, '\0');
        std::memcpy(in.data(), positions.data(), positions.size());
        line.setData(in.data());
        std::vector<char> taken(in.size(), '\0');
        line.getData(taken.data());
        if (std::memcmp(taken.data(), positions.data(), positions.size()) != 0) {
            return fail("\"" + std::string(value) + "\" does not fit " + option.label +
                        " (the form " + line.picture + ")");
        }
        break;
    }
    case TControlDef::ckInputLine: {
        // Typed key by key, as into the window: the line's filter, capitals and length apply.
        auto& line = static_cast<TFieldInputLine&>(*control);
        if (value.size() > static_cast<std::size_t>(line.maxLen)) {
            return fail(option.label + " takes at most " + std::to_string(line.maxLen) +
                        " characters");
        }
        line.setState(sfSelected, true);
        press(line, kb::CtrlY, static_cast<char>(kb::CtrlY));
        for (const char c : value) {
            const auto u = static_cast<unsigned char>(c);
            const std::string before = line.data;
            const int cursor = line.curPos;
            if (u >= 32 && u < 127) {
                press(line, u, c);
            }
            if (u < 32 || u >= 127 || (before == line.data && cursor == line.curPos)) {
                return fail(option.label + " does not take the character '" + std::string(1, c) +
                            "'");
            }
        }
        break;
    }
    default:
        return fail(option.label + " cannot be changed: it is read-only");
    }

    std::fill(record.begin(), record.end(), '\0');
    control->getData(record.data());
    const int corrected =
        TControlTransfer::store(def, codeplug_.fields, record.data(), record.size());
    for (int i = 0; i < corrected; ++i) {
        corrections_.push_back(correctedFieldMessage(def.id()));
    }
    return true;
}
