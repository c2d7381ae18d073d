#pragma once

#include <cstdint>

class TFieldList;
class TOptionGroups;
class TView;
struct TEvent;

// The two broadcasts by which a view asks the application for the tables it owns for the
// whole run: the option group table and the field list, which the print of the data sheet
// needs. They stay messages between views, so that the asker needs no link to the
// application; they are asked and answered here alone, so that the answer keeps its type.
//
//     const TOptionGroups* groups = askGroupTable(*TProgram::application, this);
//     const TFieldList* fields = askFieldList(*TProgram::application, this);
//
//     if (answerTableQuery(event, groups, fields)) { ... }   // the owner's handleEvent
inline constexpr std::uint16_t cmGetGroupTable = 2001;
inline constexpr std::uint16_t cmGetFieldList = 2002;

// The answer of `owner` or one of its views, or nullptr when none answered. `asker` goes
// with the broadcast as its info.
const TOptionGroups* askGroupTable(TView& owner, TView* asker);
const TFieldList* askFieldList(TView& owner, TView* asker);
// When the event asks one of the two: clears it, puts the answer in (null for a table not
// built yet, so that the asker sees none) and returns true.
bool answerTableQuery(TEvent& event, TOptionGroups* groups, TFieldList* fields);
