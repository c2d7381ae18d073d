#pragma once

// The built-in tables of the codeplug model. Each is an array of NUL-terminated lines of
// comma-separated fields, ended by an empty line.
extern const char* const codeplugFieldMap[];
extern const char* const codeplugLinkLines[];
