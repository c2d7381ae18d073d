#include "programmer/codeplug/model/CodeplugTables.h"

// Which descriptors a field brings up to date when it is set: id, count, the dependents' ids.
const char* const codeplugLinkLines[] = {
    "3053,1,3067", "3058,3,3068,3053,3066", "3044,2,3069,3070", "3070,1,3069", "",
};
