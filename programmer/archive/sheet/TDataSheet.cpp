/*
 * Composes the data sheet's body into a caller's buffer and sends it to the printer port.
 * buildSheet walks the rows up to the one of group 0, finds each option's control definition and
 * writes label and value through one TSheetWriter, whose position gives both the current column
 * and the final length. printReport later sends that text, and needs the port to be open.
 */
#include "programmer/archive/sheet/TDataSheet.h"

#include "programmer/archive/printer/PrinterStatus.h"
#include "programmer/archive/sheet/SheetBreakPoint.h"
#include "programmer/archive/sheet/TControlText.h"
#include "programmer/codeplug/tables/TControlDef.h"
#include "programmer/codeplug/tables/TOptionGroups.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

constexpr std::string_view indent = "       ";
constexpr std::string_view separator = " :  ";
constexpr std::string_view lineEnd = "\r\n";
constexpr std::string_view continuation = "\r\n                  ";
constexpr std::ptrdiff_t pageWidth = 80;

// Appends to the caller's buffer and never past it: its last byte stays zero.
class TSheetWriter {
public:
    explicit TSheetWriter(std::span<char> text) : text_(text) {}

    void put(std::string_view s) {
        if (text_.empty()) {
            return;
        }
        // position_ never exceeds size - 1, so this cannot wrap below zero. Text that does not fit
        // is cut off silently, and later calls then copy nothing.
        const std::size_t room = text_.size() - 1 - position_;
        const std::size_t n = std::min(room, s.size());
        std::memcpy(text_.data() + position_, s.data(), n);
        position_ += n;
        text_[position_] = '\0';
    }
    void putWithoutTildes(std::string_view s) {
        for (std::size_t at = 0; at < s.size();) {
            // Without a further tilde, npos is reduced to the text's size, so the rest goes out
            // and the loop ends. "~T~ime" is put as "", "T" and "ime".
            const std::size_t tilde = std::min(s.find('~', at), s.size());
            put(s.substr(at, tilde - at));
            at = tilde + 1;
        }
    }
    // Characters since the last line feed.
    std::ptrdiff_t column() const {
        const std::string_view written(text_.data(), position_);
        const std::size_t feed = written.rfind('\n');
        return static_cast<std::ptrdiff_t>(feed == std::string_view::npos ? position_
                                                                          : position_ - feed - 1);
    }
    std::size_t position() const { return position_; }

private:
    std::span<char> text_;
    std::size_t position_ = 0;
};

// The first definition in the group's chain that covers the field, which may be a cluster holding
// several field ids; nullptr when there is none.
const TControlDef* controlOf(const TOptionGroups& groups, uint16_t group, uint16_t field) {
    for (const TControlDef* def = groups.group(group); def != nullptr; def = def->next()) {
        if (def->covers(field)) {
            return def;
        }
    }
    return nullptr;
}

void writeValue(TSheetWriter& out, const TControlDef& def, const TFieldList& fields) {
    const std::string value = TControlText::of(def, fields);
    // Measured after the label and separator are out, since they set the starting column. A
    // 13-character label gives 7 + 13 + 4 = 24, which leaves 56; a value of 56 characters or more
    // is then offered to sheetBreakPoint.
    const std::ptrdiff_t limit = pageWidth - out.column();
    const std::size_t at = static_cast<std::ptrdiff_t>(value.size()) >= limit
                               ? sheetBreakPoint(value, limit)
                               : std::string::npos;
    if (at == std::string::npos) {
        out.put(value);
        return;
    }
    const std::string_view v = value;
    out.put(v.substr(0, at));
    out.put(continuation);
    out.put(v.substr(at));
}

} // namespace

std::size_t TDataSheet::buildSheet(std::span<char> text, const TOptionGroups& groups,
                                   const TFieldList& fields) {
    return buildSheet(text, groups, fields, sheetReportTable);
}

std::size_t TDataSheet::buildSheet(std::span<char> text, const TOptionGroups& groups,
                                   const TFieldList& fields, const TReportRow* rows) {
    TSheetWriter out(text);
    for (const TReportRow* row = rows; row->group != 0; ++row) {
        if (row->fieldId == 0) {
            // The headings in sheetReportTable begin with two line ends, so there these blanks
            // stay on the line before and the heading is indented by its own three blanks.
            out.put(indent);
            out.putWithoutTildes(row->heading != nullptr ? row->heading : "");
            out.put(separator);
        } else if (const TControlDef* def = controlOf(groups, row->group, row->fieldId)) {
            out.put(indent);
            out.putWithoutTildes(def->labelText());
            out.put(separator);
            writeValue(out, *def, fields);
        }
        // Written even when no control covers the field, so such a row leaves an empty line.
        out.put(lineEnd);
    }
    return out.position();
}

uint16_t TDataSheet::printReport(std::string_view body) {
    write(title);
    if (status() == printerStatus::ok) {
        newLine(true);
    }
    if (status() == printerStatus::ok) {
        write(body);
        if (status() == printerStatus::ok) {
            formFeed();
        }
    }
    // A 0 here does not yet mean that everything was printed: bytes may still wait in the port's
    // block, and their failure shows only at close.
    return status();
}
