#pragma once

#include <string>

// The commands of vorpager-cpg for a station of a registry server and its lease (docs/cpg.md):
//   registry sync                   sends what this station kept for the server while it could
//                                   not be reached (its outbox, in the station's own file)
//   registry release --station NAME gives back every slot leased to that station; the numbers
//                                   pagers hold (claimed, programmed, suspect) stay
// The exit status (CpgExit): exRegistry when the registry cannot be reached or written, the
// cause on standard error.
int syncCommand();
int releaseStationCommand(const std::string& station);
