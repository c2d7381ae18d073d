#pragma once

#include "programmer/registry/TRegistryRecord.h"

class TSqliteConnection;
class TSqliteQuery;

// The columns of a history row, in the file's order: the history itself and the station's
// outbox (which keeps the rows the server has not taken yet) hold them alike.
#define VP_HISTORY_COLUMNS                                                                         \
    "id, time, station, user_name, port, device, serial, software, inventory, code_a, "            \
    "phase_a, frame_a, code_b, frame_b, code_b_type, frequency, archive, image, backup, "          \
    "result, status, reused, run_id, program, program_version"
constexpr int historyColumns = 25;

// Binds the record to parameters ?1 to ?25, in the order of VP_HISTORY_COLUMNS.
void bindRecordColumns(TSqliteQuery& query, const TRegistryRecord& record);
// The record of the row's first 25 columns; a row that cannot be read is `damaged`, naming
// the table.
TRegistryRecord recordOfColumns(TSqliteConnection& connection, const TSqliteQuery& query,
                                const char* table);
