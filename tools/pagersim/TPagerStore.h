#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

// Where the simulated pager keeps its codeplug between runs: an archive of the programmer's
// S-record format (name "MERIDOTEX", 16-byte data records, CRLF lines), so that a test or a
// person can look at what was programmed, and the programmer itself can load it.
class TPagerStore {
public:
    using Codeplug = std::array<uint8_t, 256>;
    enum class LoadResult { loaded, missing, invalid };

    explicit TPagerStore(std::filesystem::path path) : path_(std::move(path)) {}

    const std::filesystem::path& path() const { return path_; }
    // `invalid` leaves a reason in `error`.
    LoadResult load(Codeplug& codeplug, std::string& error) const;
    // Through a temporary file, so the store is never seen half written.
    bool save(const Codeplug& codeplug) const;

    // A codeplug as a programmed pager has it: byte 0 ',', serial number factorySerial.
    static Codeplug defaultCodeplug();
    static constexpr std::string_view factorySerial = "0012345678";

private:
    std::filesystem::path path_;
};
