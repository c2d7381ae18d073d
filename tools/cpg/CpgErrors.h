#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// What vorpager-cpg says on standard error, always headed by its name.
inline constexpr std::string_view cpgProgram = "vorpager-cpg";

// "vorpager-cpg: WHY" and the hint to --help; exUsage.
int usage(std::string_view why);
// "vorpager-cpg: PATH: <the archive message>"; exFile.
int fileError(const std::string& path, uint16_t status);
// "vorpager-cpg: TEXT".
void complain(std::string_view text);
// Standard output that cannot take what was written (a full disk, a closed descriptor): said
// on standard error; exPrinter, as for the sheet on standard output.
int outputFailed();
