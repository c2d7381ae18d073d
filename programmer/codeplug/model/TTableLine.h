#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// One line of a built-in table, split at commas. Consecutive commas make no empty field: the
// splitter skips them. The line is viewed, not copied, so it must outlive this object.
class TTableLine {
public:
    // Table lines are at most 255 characters, so they never have more fields than this.
    static constexpr std::size_t maxFields = 128;

    explicit TTableLine(std::string_view line);

    std::size_t count() const { return count_; }
    // Field i (from 0); empty beyond the last field.
    std::string_view field(std::size_t i) const;
    // Field i through decimalLong; 0 beyond the last field.
    int32_t number(std::size_t i) const;
    // Everything from the start of field i to the end of the line, commas included: the form
    // in which some dialog lines hand their tail to a control. Empty beyond the last field.
    std::string_view rest(std::size_t i) const;

private:
    std::string_view line_;
    std::array<std::string_view, maxFields> fields_{};
    std::size_t count_ = 0;
};
