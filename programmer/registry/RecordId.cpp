/*
 * Makes random record ids with libuuid.
 */
#include "programmer/registry/RecordId.h"

#include <uuid/uuid.h>

std::string newRecordId() {
    uuid_t id;
    uuid_generate_random(id);
    // 36 characters and the closing null.
    char text[37];
    uuid_unparse_lower(id, text);
    return text;
}
