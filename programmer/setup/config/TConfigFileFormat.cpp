#include "programmer/setup/config/TConfigFileFormat.h"

#include "programmer/setup/config/TPasswordHash.h"

#include <charconv>
#include <optional>

namespace {

constexpr char lineFeed = '\n';

// Reads the file front to back; a line counts only when its line feed is there, so a file
// cut short never yields half a number or half a hash.
class Cursor {
public:
    explicit Cursor(std::string_view bytes) : bytes_(bytes) {}

    std::optional<std::string_view> line() {
        const std::size_t end = bytes_.find(lineFeed, pos_);
        if (end == std::string_view::npos) {
            pos_ = bytes_.size();
            return std::nullopt;
        }
        const std::string_view text = bytes_.substr(pos_, end - pos_);
        pos_ = end + 1;
        return text;
    }

    std::size_t remaining() const { return bytes_.size() - pos_; }
    unsigned char peek() const { return static_cast<unsigned char>(bytes_[pos_]); }
    std::string_view take(std::size_t count) {
        const std::string_view part = bytes_.substr(pos_, count);
        pos_ += part.size();
        return part;
    }

private:
    std::string_view bytes_;
    std::size_t pos_ = 0;
};

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// The stream reads of the file skip white space around numbers and the mask word; so do we.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::optional<long> unsignedNumber(std::optional<std::string_view> line) {
    if (!line) {
        return std::nullopt;
    }
    const std::string_view text = trimmed(*line);
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || text.front() == '-' || error != std::errc() ||
        end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

void readNumber(std::optional<std::string_view> line, bool (*isValid)(long), int& field) {
    const std::optional<long> value = unsignedNumber(line);
    if (value && isValid(*value)) {
        field = static_cast<int>(*value);
    }
}

void readPalettes(Cursor& in, TPaletteSet& palettes) {
    for (int kind = 0; kind < TPaletteSet::kindCount; ++kind) {
        if (in.remaining() < 1 + TPaletteSet::entryCount || in.peek() != TPaletteSet::entryCount) {
            return; // a wrong count or a cut-off table: where the next one starts is unknown
        }
        in.take(1);
        const std::string_view entries = in.take(TPaletteSet::entryCount);
        auto& palette = palettes.palette(kind);
        for (std::size_t i = 0; i < palette.size(); ++i) {
            palette[i] = static_cast<std::uint8_t>(entries[i]);
        }
        if (in.remaining() == 0) {
            return; // only the final line feed is missing
        }
        if (in.peek() != static_cast<unsigned char>(lineFeed)) {
            return; // out of step: keep this table, trust nothing after it
        }
        in.take(1);
    }
}

} // namespace

std::string TConfigFileFormat::format(const TConfigRecord& record) {
    std::string out;
    out += std::to_string(record.port) + lineFeed;
    out += std::to_string(record.printer) + lineFeed;
    out += std::to_string(record.sound) + lineFeed;
    out += record.mask + lineFeed;
    out += record.passwordHash + lineFeed;
    for (int kind = 0; kind < TPaletteSet::kindCount; ++kind) {
        const auto& palette = record.palettes.palette(kind);
        out += static_cast<char>(palette.size());
        out.append(palette.begin(), palette.end());
        out += lineFeed;
    }
    return out;
}

TConfigRecord TConfigFileFormat::parse(std::string_view bytes) {
    TConfigRecord record;
    Cursor in(bytes);
    readNumber(in.line(), TConfigRecord::isValidPort, record.port);
    readNumber(in.line(), TConfigRecord::isValidPrinter, record.printer);
    readNumber(in.line(), TConfigRecord::isValidSound, record.sound);
    if (const auto mask = in.line(); mask && TConfigRecord::isValidMask(trimmed(*mask))) {
        record.mask = trimmed(*mask);
    }
    if (const auto hash = in.line(); hash && TPasswordHash::isUsable(trimmed(*hash))) {
        record.passwordHash = trimmed(*hash);
    }
    readPalettes(in, record.palettes);
    return record;
}
