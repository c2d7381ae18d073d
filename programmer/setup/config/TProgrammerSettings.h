#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// The data record of the Setup General dialog, in the order of its controls: the port and
// printer radio buttons (16 bits each), the 11-byte password input line and the sound check
// box (16 bits). Packed, because the dialog moves it as 17 raw bytes.
struct [[gnu::packed]] TProgrammerSettings {
    static constexpr std::size_t passwordSize = 11; // up to 10 characters and a zero
    static constexpr std::size_t passwordLength = passwordSize - 1;

    std::uint16_t port = 0;    // 0 to 3 = COM1 to COM4
    std::uint16_t printer = 0; // 0, 1 = LPT1, LPT2
    char password[passwordSize] = {};
    std::uint16_t sound = 1; // 1 = beep before every message box

    // The clear text, up to the first zero and never past 10 characters, so a record
    // without a terminator is still read safely.
    std::string_view passwordText() const;
    // Keeps the first 10 characters and zero-fills the rest of the field.
    void setPassword(std::string_view text);
    // Overwrites the clear text before the record is dropped.
    void wipePassword();
};

static_assert(sizeof(TProgrammerSettings) == 17);
