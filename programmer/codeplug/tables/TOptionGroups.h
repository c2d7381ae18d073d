#pragma once

#include "programmer/codeplug/tables/TControlDef.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

class TControlFactory;

// The option group table: 16 slots for the groups 1000 to 1015, each holding the chain of
// its dialog lines (the first record also holds the group's default and rule lines). The
// application owns it for the whole run and answers the broadcast cmGetGroupTable with its
// address, so that the data sheet finds the same controls as the option windows.
//
//     TOptionGroups groups;
//     if (groups.build(TFieldControlFactory::instance()) != TOptionGroups::stOk) {
//         // message 1, " *** Initialization Error *** "
//     }
//     const TControlDef* address = groups.group(1003);
class TOptionGroups {
public:
    static constexpr uint16_t firstGroup = 1000;
    static constexpr std::size_t slotCount = 16;

    enum : int {
        stOk = 0,
        stNoMemory = 1, // the tables could not be built; the table is left empty
    };

    TOptionGroups();
    ~TOptionGroups();
    TOptionGroups(const TOptionGroups&) = delete;
    TOptionGroups& operator=(const TOptionGroups&) = delete;

    // Parses the built-in dialog, default and rule lines, in that order, and makes every
    // line's prototypes. Lines of a group outside 1000 to 1015, default and rule lines of a
    // group without dialog lines and rules of an unknown kind are left out.
    int build(const TControlFactory& factory);
    // The same with other tables (each ended by an empty line).
    int build(const TControlFactory& factory, const char* const* dialogLines,
              const char* const* defaultLines, const char* const* ruleLines);
    void clear();

    // The first record of the group, or nullptr.
    TControlDef* group(uint16_t groupId) const;
    // Slot i, for group 1000 + i.
    TControlDef* slot(std::size_t i) const { return i < slotCount ? slots_[i].get() : nullptr; }

private:
    void addDialogLine(std::string_view line, const TControlFactory& factory);
    void addDefaultLine(std::string_view line);
    void addRuleLine(std::string_view line);

    std::array<std::unique_ptr<TControlDef>, slotCount> slots_;
};
