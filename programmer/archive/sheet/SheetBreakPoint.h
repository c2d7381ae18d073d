#pragma once

#include <cstddef>
#include <string_view>

// Where the one continuation break goes into a value text that reaches the end of its line
// (it has at least `limit` characters, limit = 80 - the column the value starts in): right
// after the last '/' that lies within the first `limit` characters, the search starting at
// the text's second character; at the second character when no '/' lies within the limit.
//
// When every '/' of the text lies within the limit (a check box text that reaches the limit
// only with its final " / "), a break after the last '/' would leave a continuation line of
// a single blank and a first line of 80 characters or more. The break then goes after the
// last '/' but one, so that the last item moves to the continuation line; a text with fewer
// than two '/' is not broken (npos).
std::size_t sheetBreakPoint(std::string_view value, std::ptrdiff_t limit);
