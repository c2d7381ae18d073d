#pragma once

#include <string_view>

// The installer's status line hints, by help context: the drag hints 1 to 3, its dialog's
// buttons and the message box buttons 1005 to 1012, its three fields 2011 to 2013. Every
// other context has the empty hint. Zero-terminated literals.
std::string_view installHintText(unsigned helpCtx);
