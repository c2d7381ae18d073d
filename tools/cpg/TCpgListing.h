#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A value of a listing: a text (UTF-8), a number, or nothing.
struct TCpgCell {
    enum class Kind : uint8_t { none, text, number };
    Kind kind = Kind::none;
    std::string value;

    static TCpgCell text(std::string value) { return {Kind::text, std::move(value)}; }
    // Nothing for an empty text.
    static TCpgCell textOrNone(std::string value) {
        return value.empty() ? TCpgCell{} : text(std::move(value));
    }
    static TCpgCell number(int64_t value) { return {Kind::number, std::to_string(value)}; }
};

// Rows of named columns as a program reads them: JSON lines (one object per row, every column,
// null for nothing) or CSV after RFC 4180 (a header row; a field with a comma, a quote, CR or
// LF in double quotes, a quote doubled; CRLF after each record), for a spreadsheet.
class TCpgListing {
public:
    explicit TCpgListing(std::vector<std::string> columns) : columns_(std::move(columns)) {}

    // As many cells as there are columns.
    void add(std::vector<TCpgCell> row) { rows_.push_back(std::move(row)); }

    std::string jsonLines() const;
    std::string csv() const;

    // A JSON string of UTF-8 text: quote, backslash and control characters escaped.
    static std::string jsonText(const std::string& text);
    static std::string csvField(const std::string& text);

private:
    std::vector<std::string> columns_;
    std::vector<std::vector<TCpgCell>> rows_;
};
