#pragma once

#include <cstdint>

// One row of the data sheet: a heading (field id 0, with its text) or an option of a group.
struct TReportRow {
    uint16_t group;
    uint16_t fieldId;
    const char* heading;
};

// The built-in report: 32 rows under five headings, ended by a row of group 0. The Pager
// Password is not on the sheet.
extern const TReportRow sheetReportTable[];
