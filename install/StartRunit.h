#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct TInstallParameters;

// RUNIT.EXE's argument vector for the installed programmer: "RUNIT.EXE", "VORPAGER.EXE",
// the destination drive letter and the destination path.
std::vector<std::string> runitArguments(const TInstallParameters& parameters);

// Starts RUNIT.EXE from the origin directory (whatever the case of its name) in the place of
// the installer, with an argument vector and no shell; the screen must have been given back
// first. Returns only when it could not be started.
void startRunit(const std::filesystem::path& originDirectory, const TInstallParameters& parameters);
