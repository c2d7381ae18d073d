/*
 * Applies edits of the form Label=value to window copies and brings them into the codeplug's field
 * list in one go. apply() splits the edit, find() picks the option, and store() tries the value on
 * a spare control before it touches the open window. Windows stay open across edits so that these
 * build on each other; ok() stores and closes them and gathers the corrections, which are
 * therefore complete only after it.
 */
#include "tools/cpg/TOptionEditor.h"

#include "platform/views/TView.h"
#include "programmer/codeplug/tables/TControlDef.h"
#include "tools/cpg/CpgText.h"
#include "tools/cpg/TControlInput.h"

#include <algorithm>
#include <cctype>
#include <memory>

namespace {

bool allDigits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c));
    });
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
            // Ids are compared as text, so 3053 can match where 03053 does not.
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
    // Only the first equals sign divides: "Name=a=b" gives the label Name and the value a=b. The
    // label is trimmed, while the value is passed on with its blanks.
    const std::size_t equals = edit.find('=');
    if (equals == std::string_view::npos) {
        return fail("\"" + std::string(edit) + "\" is not of the form Label=value");
    }
    const TCpgOption* option = find(trimmed(edit.substr(0, equals)));
    return option != nullptr && store(*option, edit.substr(equals + 1));
}

TCpgWindow* TOptionEditor::window(uint16_t group) {
    // A group's window is reused because a second one would load from the field list, which does
    // not hold the earlier edits until ok().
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
    // An edit after this opens its window afresh, from the fields just stored.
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
    const std::vector<char> before = TControlInput::record(*live);
    const std::unique_ptr<TView> trial = def.copyControl();
    if (trial == nullptr) {
        return fail(option.label + " has no control");
    }
    // setData() gets a copy, so that before stays as it was for the comparison below.
    std::vector<char> loaded = before;
    trial->setData(loaded.data());
    TControlInput onTrial(option, nullptr);
    if (!onTrial.put(*trial, value)) {
        return fail(onTrial.error());
    }
    // This comes before the test for a hidden control, so giving a hidden option the value it
    // already has passes, while a different value is refused.
    if (TControlInput::record(*trial) == before) {
        return true;
    }
    if (w->isDisabled(def.id())) {
        return fail(whyHidden(option, *w));
    }
    TControlInput inWindow(option, w);
    return inWindow.put(*live, value) || fail(inWindow.error());
}

std::string TOptionEditor::whyHidden(const TCpgOption& option, TCpgWindow& w) const {
    const TControlDef& def = *option.def;
    std::string why = option.label + " cannot be changed: its window hides it";
    if (const TDefaultDef* d = w.hiddenBy(def.id())) {
        for (const TCpgOption& o : options_) {
            if (o.def->id() == d->triggerControl && o.def->covers(d->triggerItem)) {
                // Item ids run on from the control's id, so the difference is the index: control
                // 3100 and item 3102 give items()[2]. A state of 0 adds "not ", as in "is not
                // marked".
                why += " while " + o.label + " \"" +
                       o.def->items()[d->triggerItem - d->triggerControl] + "\" is " +
                       (d->value == 0 ? "not " : "") +
                       (o.def->kind() == TControlDef::ckRadioButtons ? "chosen" : "marked");
            }
        }
    }
    return why;
}
