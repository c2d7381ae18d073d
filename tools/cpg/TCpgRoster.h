#pragma once

#include "programmer/registry/TPagerNumbers.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class TCpgCodeplug;
class TRegistry;

// A customer's order as a CSV file (TCsvTable): one pager per row, the template archive giving
// every option a row does not. The header names each column's option by the label show
// prints ("Inventory", "Code A", "Frame", any option's label), without regard to case or
// blanks, or by its field id; a label that names several options (Frame, Battery Cycle)
// names them in show's order, one column each. An empty cell keeps the template's value.
//
// Each row's codeplug is made from the template by set's own edits (TOptionEditor): a value
// the control refuses, or one that its field would correct (unless corrections are allowed),
// refuses the roster. Then no inventory number or individual address may come twice in the
// file, nor be held in the registry by any pager but a suspect one (that pager may come back
// to the nest for its row; any other pager meets the claim's refusal there).
//
//     TCpgRoster roster;
//     int exit = 0;
//     if (!roster.read("ORDER.csv", templ, false, exit) || !roster.checkDuplicates(exit) ||
//         !roster.checkRegistry(*registry, false, exit)) { return exit; }
//     for (const TCpgRoster::TRow& row : roster.rows()) { ... row.image ... }
//     roster.remaining(3);   // the rows not done yet, as a roster of the same header
//
// Rows are counted as a spreadsheet numbers them: the header is row 1, blank lines are no rows.
// Every fault of a check is said on standard error, headed by the file and the row.
class TCpgRoster {
public:
    struct TColumn {
        std::string heading; // as the file has it
        uint16_t field = 0;  // the option's field id
    };
    struct TRow {
        int number = 0; // 2 for the first row under the header
        std::vector<std::string> cells;
        std::vector<uint8_t> image; // the template with the row's values
        TPagerNumbers numbers;
    };

    // Reads the file and makes every row's codeplug from the template (whose image and field
    // list it leaves as they were). False with exit set: exFile for a file that cannot be
    // read or is no roster (its CSV, a heading, a value refused), exCorrected for a value that
    // was corrected.
    bool read(const std::filesystem::path& path, TCpgCodeplug& templ, bool allowCorrections,
              int& exit);
    // No inventory number or individual address twice in the file; exInUse otherwise.
    bool checkDuplicates(int& exit) const;
    // No number of a row held by a pager in the registry, but for suspect pagers (said, and
    // passed), or with allowReuse (said, and given to the row's pager when it comes);
    // exInUse, or exRegistry when the registry cannot be asked.
    bool checkRegistry(TRegistry& registry, bool allowReuse, int& exit) const;

    const std::vector<TRow>& rows() const { return rows_; }
    const std::string& name() const { return name_; }
    // The header and the rows from index `first` on, as RFC 4180 CSV (CRLF line ends).
    std::string remaining(std::size_t first) const;

private:
    bool readHeader(const std::vector<std::string>& header, const TCpgCodeplug& templ);
    bool makeRow(TRow& row, TCpgCodeplug& work, bool allowCorrections, int& exit) const;
    std::string columnOf(uint16_t field, const TCpgCodeplug& work) const;
    void say(const TRow& row, const std::string& text) const;

    std::string name_;
    std::vector<TColumn> columns_;
    std::vector<TRow> rows_;
};
