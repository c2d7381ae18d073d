/*
 * Walks the numbers of a claim and joins those taken over from other pagers into one text.
 */
#include "programmer/registry/TClaim.h"

std::string TClaim::reused() const {
    std::string text;
    for (const TClaimedNumber& number : held) {
        // A leased number was only reserved for a station, so taking it is no reuse of a pager's
        // number.
        if (!number.before || number.before->serial == serial ||
            number.before->state == THoldState::leased) {
            continue;
        }
        text += (text.empty() ? "" : "; ") + number.number.key.text() + " from " +
                number.before->serial + " (" + std::string(stateName(number.before->state)) + ")";
    }
    return text;
}
