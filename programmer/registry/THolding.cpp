/*
 * Translates hold states to and from their names and words a conflict for a person. Both
 * directions of the translation use one table whose positions are the enum values, so they cannot
 * disagree. The conflict text deals with a lease first, since its holder is a station and not a
 * pager.
 */
#include "programmer/registry/THolding.h"

#include <array>

namespace {

// The order must follow THoldState: claimed 0, programmed 1, suspect 2, leased 3. A state added
// there needs its name here, or stateName indexes past the end.
constexpr std::array<std::string_view, 4> stateNames = {"claimed", "programmed", "suspect",
                                                        "leased"};

} // namespace

std::string_view stateName(THoldState state) {
    return stateNames[static_cast<std::size_t>(state)];
}

std::optional<THoldState> stateFromName(std::string_view name) {
    for (std::size_t i = 0; i < stateNames.size(); ++i) {
        if (stateNames[i] == name) {
            return static_cast<THoldState>(i);
        }
    }
    return std::nullopt;
}

std::string TConflict::description() const {
    // fieldLabel gives "inventory" in lower case, which would not do as the start of the sentence.
    const std::string label =
        field == TNumberField::inventory ? "Inventory number" : std::string(fieldLabel(field));
    const std::string date = localDateText(holder.time);
    if (holder.state == THoldState::leased) {
        // No pager has it yet: a station holds it for the next pager of its run.
        return label + " " + holder.key.value + " is leased to station " + holder.station +
               " since " + date;
    }
    std::string since;
    switch (holder.state) {
    case THoldState::claimed:
        since = "being programmed since " + date;
        break;
    case THoldState::programmed:
        since = "programmed " + date;
        break;
    case THoldState::suspect:
        since = "left suspect " + date;
        break;
    // Already answered above; the case only keeps every state named in the switch.
    case THoldState::leased:
        break;
    }
    std::string text =
        label + " " + holder.key.value + " is already in pager " + holder.serial + ", " + since;
    if (!holder.station.empty()) {
        text += " at station " + holder.station;
    }
    return text;
}
