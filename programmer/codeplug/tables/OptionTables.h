#pragma once

// The built-in tables of the option windows. Each is an array of NUL-terminated lines of
// comma-separated fields, ended by an empty line; TOptionGroups parses them at start-up.
extern const char* const optionDialogLines[];
extern const char* const optionDefaultLines[];
extern const char* const optionRuleLines[];
