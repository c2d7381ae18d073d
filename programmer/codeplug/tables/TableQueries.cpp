#include "programmer/codeplug/tables/TableQueries.h"

#include "platform/views/TView.h"

namespace {

void* ask(TView& owner, std::uint16_t command, TView* asker) {
    return message(&owner, evBroadcast, command, asker);
}

} // namespace

const TOptionGroups* askGroupTable(TView& owner, TView* asker) {
    return static_cast<const TOptionGroups*>(ask(owner, cmGetGroupTable, asker));
}

const TFieldList* askFieldList(TView& owner, TView* asker) {
    return static_cast<const TFieldList*>(ask(owner, cmGetFieldList, asker));
}

bool answerTableQuery(TEvent& event, TOptionGroups* groups, TFieldList* fields) {
    if (event.what != evBroadcast) {
        return false;
    }
    void* answer = nullptr;
    if (event.message.command == cmGetGroupTable) {
        answer = groups;
    } else if (event.message.command == cmGetFieldList) {
        answer = fields;
    } else {
        return false;
    }
    event.what = evNothing;
    event.message.infoPtr = answer;
    return true;
}
