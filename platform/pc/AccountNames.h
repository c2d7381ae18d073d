#pragma once

#include <string>
#include <sys/types.h>

// The names of users and groups as the system's databases (NSS) tell them, or their numbers
// when there is no entry.
namespace pc::AccountNames {

std::string groupName(gid_t gid);
std::string userName(uid_t uid);
// Whether the user of this process is listed as a member of the group (the group database,
// and the primary group), whether or not this process has the group yet: a user added to a
// group keeps the groups of the login until a new login.
bool listedInGroup(gid_t gid);
// Whether this process has the group (its real or effective group, or a supplementary one).
bool processHasGroup(gid_t gid);

} // namespace pc::AccountNames
