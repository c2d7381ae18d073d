#pragma once

#include <functional>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>

// What /proc tells about other processes. Only what this user may look at is seen (root
// sees every process); what cannot be read counts as absent.
namespace pc::ProcessTable {

// A process other than this one that has the character device of `node` (stat of its path)
// open on any descriptor, leaving out those `passOver` answers true for; 0 when there is
// none. A device is its number (st_rdev), whatever path it was opened by; a pseudo-terminal
// also its devpts instance, as each instance (each container's) numbers its own from 0.
pid_t otherHolderOf(const struct stat& node, const std::function<bool(pid_t)>& passOver = {});
// The same for a device known by its number alone (st_rdev: a USB node), whatever its path.
pid_t otherHolderOf(dev_t device);
// The process that holds a flock on the file `node` (its st_dev and st_ino, as stat tells
// them of the path), as /proc/locks names it; 0 when nobody holds one.
pid_t flockHolderOf(dev_t fileSystem, ino_t inode);
// Whether process pid exists (a process of another user counts).
bool isAlive(pid_t pid);
// The program name of process pid (its comm), or "" when /proc does not tell.
std::string programName(pid_t pid);
// The last part of the path of the file process pid runs, or "" when /proc does not tell
// (another user's process, for anyone but root).
std::string executableName(pid_t pid);
// A process other than this one that runs the program named so (its comm: at most 15
// characters); 0 when none does.
pid_t findProgram(const std::string& name);

} // namespace pc::ProcessTable
