/*
 * Converts a record's result to its stored name and back through one table, so both directions
 * agree.
 */
#include "programmer/registry/TRegistryRecord.h"

#include <array>

namespace {

// The order must follow TRecordResult, whose value is the index: suspect is 2.
constexpr std::array<std::string_view, 5> resultNames = {"programmed", "failed", "suspect",
                                                         "released", "interrupted"};

} // namespace

std::string_view resultName(TRecordResult result) {
    return resultNames[static_cast<std::size_t>(result)];
}

std::optional<TRecordResult> resultFromName(std::string_view name) {
    for (std::size_t i = 0; i < resultNames.size(); ++i) {
        if (resultNames[i] == name) {
            return static_cast<TRecordResult>(i);
        }
    }
    return std::nullopt;
}
