#pragma once

#include <ctime>
#include <string>

// The clock of the menu bar: 'hh:mm:ssX', nine characters, in 12-hour form with X = 'A' or
// 'P'. Hour 0 shows as 12, hours 1 to 9 with a blank in place of the leading zero. A time
// whose fields are not a time of day gives nine blanks, the clock's text before its first
// update.
std::string clockText(const std::tm& time);
