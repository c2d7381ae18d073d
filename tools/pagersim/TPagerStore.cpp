#include "tools/pagersim/TPagerStore.h"

#include "platform/dos/DosFiles.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

constexpr std::string_view archiveName = "MERIDOTEX";
constexpr std::string_view trailerText = "QUILLO";
constexpr std::size_t recordLength = 16;

void appendHex(std::string& out, unsigned value, int digits) {
    static constexpr char hex[] = "0123456789ABCDEF";
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) {
        out += hex[(value >> shift) & 0x0F];
    }
}

void appendRecord(std::string& out, int type, unsigned address, const uint8_t* data,
                  std::size_t n) {
    const unsigned count = static_cast<unsigned>(n) + 3;
    unsigned sum = count + (address >> 8) + (address & 0xFF);
    out += 'S';
    out += static_cast<char>('0' + type);
    appendHex(out, count, 2);
    appendHex(out, address, 4);
    for (std::size_t i = 0; i < n; ++i) {
        appendHex(out, data[i], 2);
        sum += data[i];
    }
    appendHex(out, 0xFF - (sum & 0xFF), 2);
    out += "\r\n";
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

bool hexByte(std::string_view line, std::size_t at, unsigned& out) {
    if (at + 2 > line.size()) {
        return false;
    }
    const int high = hexValue(line[at]);
    const int low = hexValue(line[at + 1]);
    if (high < 0 || low < 0) {
        return false;
    }
    out = static_cast<unsigned>(high * 16 + low);
    return true;
}

} // namespace

std::string TPagerStore::format(const uint8_t* data, std::size_t size) {
    std::string out;
    appendRecord(out, 0, 0, reinterpret_cast<const uint8_t*>(archiveName.data()),
                 archiveName.size());
    unsigned address = 0;
    for (std::size_t offset = 0; offset < size; offset += recordLength) {
        const std::size_t n = std::min(recordLength, size - offset);
        appendRecord(out, 1, address, data + offset, n);
        address += static_cast<unsigned>(n);
    }
    appendRecord(out, 9, address, reinterpret_cast<const uint8_t*>(trailerText.data()),
                 trailerText.size());
    return out;
}

bool TPagerStore::parse(std::string_view text, Codeplug& codeplug, std::string& error) {
    std::vector<uint8_t> bytes;
    bool header = false;
    int lineNumber = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        if (end == std::string_view::npos) {
            break; // a last line without its line end is incomplete
        }
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end + 1);
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        const std::string where = "line " + std::to_string(lineNumber) + ": ";
        if (line.size() < 10 || line[0] != 'S' ||
            (line[1] != '0' && line[1] != '1' && line[1] != '9')) {
            error = where + "not an S0, S1 or S9 record";
            return false;
        }
        unsigned count = 0, high = 0, low = 0;
        if (!hexByte(line, 2, count) || !hexByte(line, 4, high) || !hexByte(line, 6, low) ||
            count < 3 || line.size() != 8 + 2 * (count - 3) + 2) {
            error = where + "bad record length";
            return false;
        }
        unsigned sum = count + high + low;
        std::vector<uint8_t> data;
        for (unsigned i = 0; i < count - 3; ++i) {
            unsigned byte = 0;
            if (!hexByte(line, 8 + 2 * i, byte)) {
                error = where + "bad hexadecimal digit";
                return false;
            }
            data.push_back(static_cast<uint8_t>(byte));
            sum += byte;
        }
        unsigned checksum = 0;
        if (!hexByte(line, 8 + 2 * (count - 3), checksum) || checksum != 0xFF - (sum & 0xFF)) {
            error = where + "checksum mismatch";
            return false;
        }
        if (!header) {
            const std::string_view name(reinterpret_cast<const char*>(data.data()), data.size());
            if (line[1] != '0' || !name.starts_with(archiveName)) {
                error = "not a MERIDOTEX archive";
                return false;
            }
            header = true;
            continue;
        }
        if (line[1] == '9') {
            codeplug.fill(0);
            std::copy_n(bytes.begin(), std::min(bytes.size(), codeplug.size()), codeplug.begin());
            return true;
        }
        if (line[1] == '1') {
            bytes.insert(bytes.end(), data.begin(), data.end());
        }
    }
    error = header ? "no end record" : "empty file";
    return false;
}

TPagerStore::LoadResult TPagerStore::load(Codeplug& codeplug, std::string& error) const {
    std::ifstream in(path_, std::ios::binary);
    if (!in) {
        std::error_code ec;
        if (!std::filesystem::exists(path_, ec)) {
            return LoadResult::missing;
        }
        error = "cannot be read";
        return LoadResult::invalid;
    }
    std::ostringstream text;
    text << in.rdbuf();
    Codeplug loaded{};
    if (!parse(text.str(), loaded, error)) {
        return LoadResult::invalid;
    }
    codeplug = loaded;
    return LoadResult::loaded;
}

bool TPagerStore::save(const Codeplug& codeplug) const {
    dos::TAtomicFile file(path_);
    return file.isOpen() && file.write(format(codeplug.data(), codeplug.size())) && file.commit();
}

TPagerStore::Codeplug TPagerStore::defaultCodeplug() {
    Codeplug codeplug{};
    codeplug.fill(0x00);
    codeplug[0] = ',';
    // Time enabled in 24-hour format with time stamping, an alert tone, and the unused
    // tail of the memory erased.
    codeplug[1] = 0x19;
    codeplug[6] = 0x01;
    constexpr std::string_view serial = "0012345678";
    std::copy(serial.begin(), serial.end(), codeplug.begin() + 92);
    std::fill(codeplug.begin() + 106, codeplug.end(), 0xFF);
    return codeplug;
}
