#include "tools/cpg/TOptionEditor.h"

#include "platform/terminal/KeyCodes.h"
#include "platform/views/TEvent.h"
#include "programmer/codeplug/tables/TControlDef.h"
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

// The control's data record; every field fits 16 bytes.
std::vector<char> record(TView& control) {
    std::vector<char> rec(std::max<std::size_t>(recordSize, control.dataSize()), '\0');
    control.getData(rec.data());
    return rec;
}

} // namespace

TOptionEditor::TOptionEditor(TCpgCodeplug& codeplug)
    : codeplug_(codeplug), options_(codeplug.options()) {}

TOptionEditor::~TOptionEditor() = default;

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

TCpgWindow* TOptionEditor::window(uint16_t group) {
    for (const auto& [g, w] : windows_) {
        if (g == group) {
            return w.get();
        }
    }
    const TControlDef* head = codeplug_.groupTable.group(group);
    auto w = std::make_unique<TCpgWindow>();
    if (head == nullptr || !w->open(*head, codeplug_.fields)) {
        return nullptr;
    }
    windows_.emplace_back(group, std::move(w));
    return windows_.back().second.get();
}

void TOptionEditor::ok() {
    for (const auto& [group, w] : windows_) {
        const std::vector<Msg> corrected = w->ok();
        corrections_.insert(corrections_.end(), corrected.begin(), corrected.end());
    }
    windows_.clear();
}

bool TOptionEditor::store(const TCpgOption& option, std::string_view value) {
    const TControlDef& def = *option.def;
    TCpgWindow* w = window(def.group());
    TView* live = w != nullptr ? w->control(def.id()) : nullptr;
    if (live == nullptr) {
        return fail("the window of " + option.label + " cannot be opened");
    }
    // First into a copy holding what the window's control holds: the control's own checks
    // refuse a value before anything changes, and a value it holds already is no edit.
    const std::vector<char> before = record(*live);
    const std::unique_ptr<TView> trial = def.copyControl();
    if (trial == nullptr) {
        return fail(option.label + " has no control");
    }
    std::vector<char> loaded = before;
    trial->setData(loaded.data());
    if (!put(option, *trial, value, nullptr)) {
        return false;
    }
    if (record(*trial) == before) {
        return true;
    }
    if (w->isDisabled(def.id())) {
        std::string why = option.label + " cannot be changed: its window hides it";
        if (const TDefaultDef* d = w->hiddenBy(def.id())) {
            for (const TCpgOption& o : options_) {
                if (o.def->id() == d->triggerControl && o.def->covers(d->triggerItem)) {
                    why += " while " + o.label + " \"" +
                           o.def->items()[d->triggerItem - d->triggerControl] + "\" is " +
                           (d->value == 0 ? "not " : "") +
                           (o.def->kind() == TControlDef::ckRadioButtons ? "chosen" : "marked");
                }
            }
        }
        return fail(why);
    }
    return put(option, *live, value, w);
}

bool TOptionEditor::put(const TCpgOption& option, TView& control, std::string_view value,
                        TCpgWindow* changed) {
    const TControlDef& def = *option.def;
    const auto report = [&](uint16_t item) {
        if (changed != nullptr) {
            changed->changed(item);
        }
    };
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
        // A click on every item that changes, in item order.
        std::vector<char> rec = record(control);
        uint16_t current = 0;
        std::memcpy(&current, rec.data(), sizeof current);
        for (uint16_t i = 0; i < def.itemCount() && i < 16; ++i) {
            const auto bit = static_cast<uint16_t>(1u << i);
            if (((current ^ word) & bit) != 0) {
                current ^= bit;
                std::memcpy(rec.data(), &current, sizeof current);
                control.setData(rec.data());
                report(static_cast<uint16_t>(def.id() + i));
            }
        }
        return true;
    }
    case TControlDef::ckRadioButtons: {
        const int i = itemIndex(def, trim(value));
        if (i < 0) {
            return fail("\"" + std::string(trim(value)) + "\" is no item of " + option.label +
                        " (" + itemList(def) + ")");
        }
        std::vector<char> rec = record(control);
        uint16_t current = 0;
        std::memcpy(&current, rec.data(), sizeof current);
        if (current != i) {
            const auto word = static_cast<uint16_t>(i);
            std::memcpy(rec.data(), &word, sizeof word);
            control.setData(rec.data());
            report(static_cast<uint16_t>(def.id() + i));
        }
        return true;
    }
    case TControlDef::ckPictureInputLine: {
        // Its record is the picture positions only; the shown form, the literals in their
        // places ("929.93750"), is taken too.
        auto& line = static_cast<TPictureInputLine&>(control);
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
        report(def.id());
        return true;
    }
    case TControlDef::ckInputLine: {
        // Typed key by key, as into the window: the line's filter, capitals and length apply.
        auto& line = static_cast<TFieldInputLine&>(control);
        if (value.size() > static_cast<std::size_t>(line.maxLen)) {
            return fail(option.label + " takes at most " + std::to_string(line.maxLen) +
                        " characters");
        }
        line.setState(sfSelected, true);
        press(line, kb::CtrlY, static_cast<char>(kb::CtrlY));
        report(def.id());
        for (const char c : value) {
            const auto u = static_cast<unsigned char>(c);
            const std::string before = line.data;
            const int cursor = line.curPos;
            if (u >= 32 && u < 127) {
                press(line, u, c);
            }
            if (u < 32 || u >= 127 || (before == line.data && cursor == line.curPos)) {
                line.setState(sfSelected, false);
                return fail(option.label + " does not take the character '" + std::string(1, c) +
                            "'");
            }
            report(def.id());
        }
        line.setState(sfSelected, false);
        return true;
    }
    default:
        return fail(option.label + " cannot be changed: it is read-only");
    }
}
