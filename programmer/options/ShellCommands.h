#pragma once

// The programmer's command numbers and help contexts. programmer/shell/Commands.h also
// names hcDragging, which the view framework already defines (with the same value, 1), so
// it is read here with that one name set aside.
#include "platform/views/ViewFlags.h"

#define hcDragging shellHcDragging
#include "programmer/shell/Commands.h"
#undef hcDragging
