#pragma once

#include <string>

// A new record or run id: a random (version 4) UUID in its lower-case text form, unique
// across every station without asking any of them.
std::string newRecordId();
