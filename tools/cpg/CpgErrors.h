#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// What vorpager-cpg says on standard error, always headed by its name.
inline constexpr std::string_view cpgProgram = "vorpager-cpg";

// "vorpager-cpg: WHY" and the hint to --help; exUsage.
int usage(std::string_view why);
// The archive message of a status on one line, and the system's cause after it when there is
// one: "*** File I/O Error *** File could not be opened! (No such file or directory)".
std::string archiveText(uint16_t status, const std::string& cause);
// "vorpager-cpg: PATH: <archiveText>"; exFile.
int fileError(const std::string& path, uint16_t status, const std::string& cause = {});
// "vorpager-cpg: TEXT".
void complain(std::string_view text);
