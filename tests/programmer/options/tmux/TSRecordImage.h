#pragma once

#include <array>
#include <cstdint>
#include <string>

using TImage = std::array<uint8_t, 256>;

// The tests' own reader and writer of codeplug archives, written from the S-record format
// alone (header "MERIDOTEX", sixteen data records, end record "QUILLO"), so that a fault in
// the programmer's archive code cannot hide itself behind the same code in the test.
class TSRecordImage {
public:
    // The 256 bytes of the archive `text`; false, with the reason in `error`, when a line is
    // no record, a checksum is wrong, a byte is missing or given twice, or a record is out
    // of place.
    static bool read(const std::string& text, TImage& image, std::string& error);
    // The archive of `image` as the programmer lays it out: CR LF line ends, upper-case hex.
    static std::string write(const TImage& image);
};
