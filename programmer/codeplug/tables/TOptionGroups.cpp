#include "programmer/codeplug/tables/TOptionGroups.h"

#include "programmer/codeplug/model/TTableLine.h"
#include "programmer/codeplug/tables/OptionTables.h"

#include <new>

TOptionGroups::TOptionGroups() = default;
TOptionGroups::~TOptionGroups() = default;

int TOptionGroups::build(const TControlFactory& factory) {
    return build(factory, optionDialogLines, optionDefaultLines, optionRuleLines);
}

int TOptionGroups::build(const TControlFactory& factory, const char* const* dialogLines,
                         const char* const* defaultLines, const char* const* ruleLines) {
    clear();
    try {
        for (const char* const* p = dialogLines; **p != '\0'; ++p) {
            addDialogLine(*p, factory);
        }
        for (const char* const* p = defaultLines; **p != '\0'; ++p) {
            addDefaultLine(*p);
        }
        for (const char* const* p = ruleLines; **p != '\0'; ++p) {
            addRuleLine(*p);
        }
    } catch (const std::bad_alloc&) {
        clear();
        return stNoMemory;
    }
    return stOk;
}

void TOptionGroups::clear() {
    for (auto& s : slots_) {
        s.reset();
    }
}

TControlDef* TOptionGroups::group(uint16_t groupId) const {
    if (groupId < firstGroup) {
        return nullptr;
    }
    return slot(groupId - firstGroup);
}

void TOptionGroups::addDialogLine(std::string_view line, const TControlFactory& factory) {
    std::unique_ptr<TControlDef> def = TControlDef::parse(line);
    if (def == nullptr || def->group() < firstGroup ||
        static_cast<std::size_t>(def->group() - firstGroup) >= slotCount) {
        return;
    }
    def->makePrototypes(factory);
    std::unique_ptr<TControlDef>& head = slots_[def->group() - firstGroup];
    if (head == nullptr) {
        head = std::move(def);
    } else {
        head->append(std::move(def));
    }
}

// group, trigger item, trigger control, value, then pairs of target and text.
void TOptionGroups::addDefaultLine(std::string_view text) {
    TTableLine line(text);
    TControlDef* head = group(static_cast<uint16_t>(line.number(0)));
    if (head == nullptr) {
        return;
    }
    for (std::size_t i = 4; i + 1 < line.count(); i += 2) {
        TDefaultDef d;
        d.target = static_cast<uint16_t>(line.number(i));
        d.text = std::string(line.field(i + 1));
        d.value = static_cast<uint16_t>(line.number(3));
        d.triggerItem = static_cast<uint16_t>(line.number(1));
        d.triggerControl = static_cast<uint16_t>(line.number(2));
        head->addDefault(std::move(d));
    }
}

void TOptionGroups::addRuleLine(std::string_view text) {
    TTableLine line(text);
    TControlDef* head = group(static_cast<uint16_t>(line.number(0)));
    if (head == nullptr || line.count() < 2) {
        return;
    }
    if (std::unique_ptr<TOptionRule> rule = TOptionRule::parse(line.rest(1))) {
        head->addRule(std::move(rule));
    }
}
