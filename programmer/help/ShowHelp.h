#pragma once

#include "platform/views/ViewTypes.h"

#include <string>
#include <string_view>

namespace help {

// The help file, beside the program (looked up in the current directory, whatever its case).
inline constexpr std::string_view helpFileName = "Vorpager.hlp";

// The help window for the help context, run modally in the application until it is closed:
// the general topic for context 0 (window help context 1001), the context's own topic
// otherwise (1000). A window that cannot be made shows message 0 instead.
void showHelp(ushort helpCtx);
// The same from another help file.
void showHelp(ushort helpCtx, const std::string& fileName);

} // namespace help
