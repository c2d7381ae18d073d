/*
 * Turns a CSV order into one codeplug image per row and refuses the whole order if a row fails.
 * read() matches the header to field ids, then uses the template as a workbench: it is reset,
 * edited and copied for each row, and put back at the end. checkDuplicates() compares the rows'
 * numbers with one another and checkRegistry() with those already held, so both need the rows that
 * read() has made. A refused row does not end a check, so that one run can name the faults of
 * later rows too.
 */
#include "tools/cpg/TCpgRoster.h"

#include "programmer/codeplug/tables/TControlDef.h"
#include "programmer/registry/TRegistry.h"
#include "tools/cpg/CpgErrors.h"
#include "tools/cpg/CpgExit.h"
#include "tools/cpg/CpgText.h"
#include "tools/cpg/TCpgCodeplug.h"
#include "tools/cpg/TCpgListing.h"
#include "tools/cpg/TCsvTable.h"
#include "tools/cpg/TOptionEditor.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>

namespace {

// A heading or a label without its blanks, in lower case: "Code A", "code a" and "CODEA" are
// one key.
std::string keyOf(std::string_view text) {
    std::string key;
    for (const char c : text) {
        if (c != ' ' && c != '\t') {
            key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    return key;
}

bool allDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c));
    });
}

std::string numberText(TNumberField field, const TNumberKey& key) {
    return (field == TNumberField::inventory ? std::string("Inventory number")
                                             : std::string(fieldLabel(field))) +
           " " + key.value;
}

} // namespace

void TCpgRoster::say(const TRow& row, const std::string& text) const {
    complain(name_ + ": row " + std::to_string(row.number) + ": " + text);
}

bool TCpgRoster::readHeader(const std::vector<std::string>& header, const TCpgCodeplug& templ) {
    const auto options = templ.options();
    // Counting by key lets a repeated label take the options of that name in order: with two
    // options labelled Frame, the first Frame column gets index 0 and the second index 1, while a
    // third has index 2, which is past the end, and is refused.
    std::map<std::string, int> taken; // how many columns named each key so far
    bool ok = true;
    for (const std::string& heading : header) {
        const std::string shown = "column \"" + heading + "\"";
        std::vector<uint16_t> named;
        if (allDigits(trimmed(heading))) {
            for (const TCpgOption& o : options) {
                if (std::to_string(o.def->id()) == trimmed(heading)) {
                    named.push_back(o.def->id());
                }
            }
        } else {
            for (const TCpgOption& o : options) {
                // A blank heading has an empty key, which must not match an option whose label is
                // blank too.
                if (!keyOf(heading).empty() && keyOf(o.label) == keyOf(heading)) {
                    named.push_back(o.def->id());
                }
            }
        }
        const int nth =
            taken[allDigits(trimmed(heading)) ? std::string(trimmed(heading)) : keyOf(heading)]++;
        if (named.empty()) {
            complain(name_ + ": " + shown +
                     " names no option (a label as show prints it, or a "
                     "field id)");
            ok = false;
            continue;
        }
        if (nth >= static_cast<int>(named.size())) {
            complain(name_ + ": " + shown + ": there " +
                     (named.size() == 1 ? "is one option"
                                        : "are " + std::to_string(named.size()) + " options") +
                     " of that name, and an earlier column has " +
                     (named.size() == 1 ? "it" : "them all"));
            ok = false;
            continue;
        }
        const uint16_t field = named[static_cast<std::size_t>(nth)];
        // Label and id columns are counted under different keys, so a label and the id of the same
        // option both get this far; the field id shows that they meet.
        const auto same = std::find_if(columns_.begin(), columns_.end(),
                                       [&](const TColumn& c) { return c.field == field; });
        if (same != columns_.end()) {
            complain(name_ + ": " + shown + " names the option of column \"" + same->heading +
                     "\" again");
            ok = false;
            continue;
        }
        // When the header passes, there is one entry per heading in header order: makeRow() pairs
        // cells and columns by index.
        columns_.push_back({heading, field});
    }
    return ok;
}

std::string TCpgRoster::columnOf(uint16_t field, const TCpgCodeplug& work) const {
    for (const TColumn& c : columns_) {
        if (c.field == field) {
            return "column \"" + c.heading + "\"";
        }
    }
    // A value that a rule of the window set from another column's.
    for (const TCpgOption& o : work.options()) {
        if (o.def->id() == field) {
            return "option " + utf8Text(o.label) + " (" + std::to_string(field) + ")";
        }
    }
    return "field " + std::to_string(field);
}

// The cells go through one editor, so columns of the same window act on each other in header
// order. A refused cell does not stop the loop, so the row's other cells are tried as well. exit
// is replaced only while it is exOk, which keeps the first cause and needs a caller that starts
// with exOk.
bool TCpgRoster::makeRow(TRow& row, TCpgCodeplug& work, bool allowCorrections, int& exit) const {
    TOptionEditor editor(work);
    bool ok = true;
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        if (row.cells[i].empty()) {
            continue; // the template's value
        }
        if (!editor.apply(std::to_string(columns_[i].field) + "=" + row.cells[i])) {
            say(row, "column \"" + columns_[i].heading + "\": " + editor.error());
            exit = exit == exOk ? exFile : exit;
            ok = false;
        }
    }
    // Leaving here keeps the row's edits out of the field list, which they reach in editor.ok().
    if (!ok) {
        return false;
    }
    editor.ok();
    for (const Msg message : editor.corrections()) {
        // Messages of corrected fields lie 2000 below the field ids: message 1053 belongs to field
        // 3053.
        const auto field = static_cast<uint16_t>(static_cast<int>(message) + 2000);
        say(row, columnOf(field, work) + ": " + plainMessage(message) +
                     (allowCorrections ? " (taken as corrected)" : ""));
        if (!allowCorrections) {
            exit = exit == exOk ? exCorrected : exit;
            ok = false;
        }
    }
    // The order matters: the field list is written into the image first, then the image is copied
    // and the numbers are read from it, so the later checks see the numbers this row's image
    // holds.
    work.fields.storeAll(work.image);
    row.image.assign(work.image.data(), work.image.data() + work.image.size());
    TPagerNumbers::fromImage(work.image, row.numbers);
    return ok;
}

bool TCpgRoster::read(const std::filesystem::path& path, TCpgCodeplug& templ, bool allowCorrections,
                      int& exit) {
    name_ = path.string();
    TCsvTable table;
    std::string error;
    if (!TCsvTable::read(path, table, error)) {
        complain(name_ + ": the roster cannot be read: " + error);
        exit = exFile;
        return false;
    }
    if (table.records.empty()) {
        complain(name_ + ": the roster has no header row");
        exit = exFile;
        return false;
    }
    if (!readHeader(table.records[0], templ)) {
        exit = exFile;
        return false;
    }
    const std::vector<uint8_t> original(templ.image.data(),
                                        templ.image.data() + templ.image.size());
    bool ok = true;
    for (std::size_t r = 1; r < table.records.size(); ++r) {
        TRow row;
        row.number = static_cast<int>(r) + 1;
        row.cells = table.records[r];
        // Each row starts from the template's own bytes and fields; without the reset, a cell left
        // empty would take the value of the row before.
        std::memcpy(templ.image.data(), original.data(), original.size());
        templ.fields.loadAll(templ.image);
        // makeRow() stands left of && so that it runs even after an earlier row has failed.
        ok = makeRow(row, templ, allowCorrections, exit) && ok;
        rows_.push_back(std::move(row));
    }
    std::memcpy(templ.image.data(), original.data(), original.size());
    templ.fields.loadAll(templ.image);
    if (!ok && exit == exCorrected) {
        complain(name_ + ": nothing was programmed (--allow-corrections programs the corrected "
                         "values)");
    }
    return ok;
}

bool TCpgRoster::checkDuplicates(int& exit) const {
    struct TFirst {
        int row;
        TNumberField field;
    };
    std::map<std::string, TFirst> first; // by TNumberKey::text(): its kind and value
    bool ok = true;
    for (const TRow& row : rows_) {
        for (const THeldNumber& number : row.numbers.held()) {
            // try_emplace() leaves an earlier entry alone, so a number found in rows 2, 4 and 7 is
            // reported for rows 4 and 7, both against row 2.
            const auto [at, isNew] =
                first.try_emplace(number.key.text(), TFirst{row.number, number.field});
            if (!isNew) {
                say(row, numberText(number.field, number.key) + " is row " +
                             std::to_string(at->second.row) + "'s " +
                             std::string(at->second.field == TNumberField::inventory
                                             ? "Inventory number"
                                             : fieldLabel(at->second.field)) +
                             " too");
                ok = false;
            }
        }
    }
    if (!ok) {
        complain(name_ + ": no number may go to two pagers: nothing was programmed");
        exit = exInUse;
    }
    return ok;
}

bool TCpgRoster::checkRegistry(TRegistry& registry, bool allowReuse, int& exit) const {
    bool ok = true;
    for (const TRow& row : rows_) {
        const std::vector<THeldNumber> wanted = row.numbers.held();
        std::vector<TNumberKey> keys;
        for (const THeldNumber& number : wanted) {
            keys.push_back(number.key);
        }
        std::vector<THolding> holders;
        // A failed query ends the check at once, since holders then cannot tell whether the row's
        // numbers are free.
        if (const TRegistryStatus status = registry.holdings(keys, holders); !status.ok()) {
            complain("registry: " + status.cause);
            exit = exRegistry;
            return false;
        }
        for (const THolding& holder : holders) {
            const auto number =
                std::find_if(wanted.begin(), wanted.end(),
                             [&](const THeldNumber& n) { return n.key == holder.key; });
            const TConflict conflict{number->field, holder};
            const std::string said = utf8Text(conflict.description());
            // A suspect pager's number passes without --allow-reuse too, and its case comes first
            // so that the reuse message is not given for it.
            if (holder.state == THoldState::suspect) {
                say(row, said + ": only that pager can take this row");
            } else if (allowReuse) {
                say(row, said + ": --allow-reuse gives it to this row's pager");
            } else {
                say(row, said + ".");
                ok = false;
            }
        }
    }
    if (!ok) {
        complain(name_ + ": nothing was programmed (--allow-reuse gives the numbers to the "
                         "roster's pagers all the same)");
        exit = exInUse;
    }
    return ok;
}

// first is an index into the rows, not a row number: 3 starts at row 5. Cells are written as the
// file had them, empty ones included, so the template fills those again when the text is read as a
// roster. A first past the end leaves the header alone.
std::string TCpgRoster::remaining(std::size_t first) const {
    std::vector<std::string> headings;
    for (const TColumn& c : columns_) {
        headings.push_back(c.heading);
    }
    TCpgListing listing(headings);
    for (std::size_t i = first; i < rows_.size(); ++i) {
        std::vector<TCpgCell> cells;
        for (const std::string& cell : rows_[i].cells) {
            cells.push_back(TCpgCell::text(cell));
        }
        listing.add(std::move(cells));
    }
    return listing.csv();
}
