/*
 * Turns a 256-byte image into S-record text and back. Reading has two stages: the lines are first
 * parsed one by one, each checked for its digits, length and checksum, and then the list of
 * records is checked for its order and for how it covers the image. Writing goes through a
 * formatter that shares nothing with the parser. Bytes go into the caller's image as the records
 * are walked, so a read that fails late can leave it partly changed.
 */
#include "tests/programmer/options/tmux/TSRecordImage.h"

#include <cstdio>
#include <sstream>
#include <vector>

namespace {

// Reads two digits, high nibble first: "3A" gives 3 << 4 | 10 = 58. Lower-case digits are refused,
// and `value` is set only on success.
bool hexByte(const std::string& line, size_t at, uint8_t& value) {
    if (at + 2 > line.size()) {
        return false;
    }
    unsigned v = 0;
    for (size_t i = at; i < at + 2; ++i) {
        const char c = line[i];
        v <<= 4;
        if (c >= '0' && c <= '9') {
            v |= static_cast<unsigned>(c - '0');
        } else if (c >= 'A' && c <= 'F') {
            v |= static_cast<unsigned>(c - 'A' + 10);
        } else {
            return false;
        }
    }
    value = static_cast<uint8_t>(v);
    return true;
}

struct Record {
    int type = -1;
    unsigned address = 0;
    std::vector<uint8_t> data;
};

// One line: S, type digit, count, two address bytes, data, checksum (one's complement of
// the sum of count, address and data).
bool parse(const std::string& line, Record& r, std::string& error) {
    // Ten characters is the shortest record: S, type, two digits of count, four of address and two
    // of checksum.
    if (line.size() < 10 || line[0] != 'S' || line[1] < '0' || line[1] > '9') {
        error = "not a record: " + line;
        return false;
    }
    r.type = line[1] - '0';
    uint8_t count = 0, hi = 0, lo = 0;
    // The count includes the two address bytes and the checksum, so less than 3 is impossible and
    // would make the data length below negative.
    if (!hexByte(line, 2, count) || !hexByte(line, 4, hi) || !hexByte(line, 6, lo) || count < 3) {
        error = "bad count or address: " + line;
        return false;
    }
    // Four characters come before the counted bytes, so sixteen data bytes give count 19 and a
    // line of 42. The exact match also makes the last two characters the checksum.
    if (line.size() != 4 + 2u * count) {
        error = "length does not match the count: " + line;
        return false;
    }
    r.address = static_cast<unsigned>(hi) << 8 | lo;
    unsigned sum = count + hi + lo;
    for (int i = 0; i < count - 3; ++i) {
        uint8_t b = 0;
        if (!hexByte(line, 8 + 2 * static_cast<size_t>(i), b)) {
            error = "bad data digit: " + line;
            return false;
        }
        r.data.push_back(b);
        sum += b;
    }
    uint8_t check = 0;
    // Only the low byte of the sum counts: "S9030000FC" sums to 3, and FF - 03 is FC.
    if (!hexByte(line, line.size() - 2, check) ||
        check != static_cast<uint8_t>(0xFF - (sum & 0xFF))) {
        error = "wrong checksum: " + line;
        return false;
    }
    return true;
}

std::string record(int type, unsigned address, const uint8_t* data, size_t n) {
    char buf[16];
    const unsigned count = static_cast<unsigned>(n) + 3;
    unsigned sum = count + (address >> 8) + (address & 0xFF);
    std::snprintf(buf, sizeof buf, "S%d%02X%04X", type, count, address);
    std::string line = buf;
    for (size_t i = 0; i < n; ++i) {
        std::snprintf(buf, sizeof buf, "%02X", data[i]);
        line += buf;
        sum += data[i];
    }
    std::snprintf(buf, sizeof buf, "%02X", 0xFF - (sum & 0xFF));
    return line + buf + "\r\n";
}

} // namespace

bool TSRecordImage::read(const std::string& text, TImage& image, std::string& error) {
    std::vector<Record> records;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // getline takes off only the LF, so lines ending in LF alone are read as well. An empty
        // line is still refused by parse.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        Record r;
        if (!parse(line, r, error)) {
            return false;
        }
        records.push_back(r);
    }
    // One header, sixteen data records and one end record. This also makes front() and back()
    // below valid.
    if (records.size() != 18) {
        error = "expected 18 records, found " + std::to_string(records.size());
        return false;
    }
    if (records.front().type != 0 ||
        std::string(records.front().data.begin(), records.front().data.end()) != "MERIDOTEX") {
        error = "no MERIDOTEX header";
        return false;
    }
    if (records.back().type != 9 || records.back().address != 0x100 ||
        std::string(records.back().data.begin(), records.back().data.end()) != "QUILLO") {
        error = "no QUILLO end record at 0100";
        return false;
    }
    // Data records may come in any order and length; what counts is that every byte is given
    // exactly once.
    std::array<bool, 256> seen{};
    for (size_t i = 1; i + 1 < records.size(); ++i) {
        const Record& r = records[i];
        if (r.type != 1) {
            error = "record " + std::to_string(i) + " is not a data record";
            return false;
        }
        for (size_t k = 0; k < r.data.size(); ++k) {
            const size_t at = r.address + k;
            // The range is tested first, so `seen` is not indexed past its end: a record of 16
            // bytes at 00F8 stops at its ninth.
            if (at >= 256 || seen[at]) {
                error = "byte " + std::to_string(at) + " out of range or given twice";
                return false;
            }
            seen[at] = true;
            image[at] = r.data[k];
        }
    }
    for (size_t at = 0; at < 256; ++at) {
        if (!seen[at]) {
            error = "byte " + std::to_string(at) + " missing";
            return false;
        }
    }
    return true;
}

std::string TSRecordImage::write(const TImage& image) {
    const std::string name = "MERIDOTEX";
    std::string text = record(0, 0, reinterpret_cast<const uint8_t*>(name.data()), name.size());
    for (unsigned at = 0; at < 256; at += 16) {
        text += record(1, at, image.data() + at, 16);
    }
    const std::string end = "QUILLO";
    return text + record(9, 0x100, reinterpret_cast<const uint8_t*>(end.data()), end.size());
}
