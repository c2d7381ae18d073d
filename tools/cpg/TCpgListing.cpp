/*
 * Renders rows of cells as JSON lines or CSV, with columns_ fixing the order and number of fields.
 * Cells beyond the last column are left out, and missing ones become null in JSON and empty in
 * CSV.
 */
#include "tools/cpg/TCpgListing.h"

#include <cstdio>

std::string TCpgListing::jsonText(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20 || u == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04X", u);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string TCpgListing::csvField(const std::string& text) {
    // Text without a comma, quote or line break needs no quoting. Otherwise quotes inside are
    // doubled: a"b becomes "a""b".
    if (text.find_first_of(",\"\r\n") == std::string::npos) {
        return text;
    }
    std::string out = "\"";
    for (const char c : text) {
        out += c;
        if (c == '"') {
            out += '"';
        }
    }
    return out + "\"";
}

std::string TCpgListing::jsonLines() const {
    std::string out;
    for (const auto& row : rows_) {
        out += "{";
        for (std::size_t i = 0; i < columns_.size(); ++i) {
            const TCpgCell cell = i < row.size() ? row[i] : TCpgCell{};
            out += (i == 0 ? "" : ",") + jsonText(columns_[i]) + ":";
            switch (cell.kind) {
            case TCpgCell::Kind::none:
                out += "null";
                break;
            case TCpgCell::Kind::text:
                out += jsonText(cell.value);
                break;
            case TCpgCell::Kind::number:
                // A number goes out unquoted as it stands, so its text must be valid JSON.
                out += cell.value;
                break;
            }
        }
        out += "}\n";
    }
    return out;
}

std::string TCpgListing::csv() const {
    std::string out;
    // The header is written even without rows, where jsonLines gives an empty string.
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        out += (i == 0 ? "" : ",") + csvField(columns_[i]);
    }
    out += "\r\n";
    for (const auto& row : rows_) {
        for (std::size_t i = 0; i < columns_.size(); ++i) {
            out += (i == 0 ? "" : ",") + (i < row.size() ? csvField(row[i].value) : std::string());
        }
        out += "\r\n";
    }
    return out;
}
