#pragma once

#include <string>
#include <sys/types.h>

// What /proc tells about other processes. Only what this user may look at is seen (root
// sees every process); what cannot be read counts as absent.
namespace pc::ProcessTable {

// A process other than this one that has the character device `device` (st_rdev) open on
// any descriptor; 0 when there is none.
pid_t otherHolderOf(dev_t device);
// Whether process pid exists (a process of another user counts).
bool isAlive(pid_t pid);
// The program name of process pid (its comm), or "" when /proc does not tell.
std::string programName(pid_t pid);
// A process other than this one that runs the program named so (its comm: at most 15
// characters); 0 when none does.
pid_t findProgram(const std::string& name);

} // namespace pc::ProcessTable
