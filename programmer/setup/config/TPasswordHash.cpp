/*
 * Makes, checks and vets password hashes through the reentrant crypt functions. All three
 * operations share one routine that hashes a phrase under a setting and turns any failure into an
 * empty string, so callers test for empty rather than for an error code. Nothing is kept between
 * calls.
 */
#include "programmer/setup/config/TPasswordHash.h"

#include <array>
#include <crypt.h>
#include <memory>
#include <string.h>

namespace {

// In order of preference: make() stops at the first one that yields a hash.
constexpr std::array<std::string_view, 2> methods = {"$y$", "$6$"};

bool isAcceptedMethod(std::string_view hash) {
    for (std::string_view method : methods) {
        if (hash.substr(0, method.size()) == method) {
            return true;
        }
    }
    return false;
}

// The characters crypt(3) writes: its base-64 alphabet, the field separator and the '=' of
// a "rounds=" parameter.
bool isHashText(std::string_view hash) {
    for (char c : hash) {
        const bool alnum =
            (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (!alnum && c != '.' && c != '/' && c != '$' && c != '=') {
            return false;
        }
    }
    return true;
}

bool equalInConstantTime(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    // Volatile keeps the compiler from leaving the loop at the first difference; a bit once set
    // stays set to the end.
    volatile unsigned char difference = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        difference = difference | static_cast<unsigned char>(a[i] ^ b[i]);
    }
    return difference == 0;
}

// crypt_data keeps a copy of the phrase; it is wiped before it is released.
struct WipedCryptData {
    WipedCryptData() : data(std::make_unique<crypt_data>()) {}
    ~WipedCryptData() { ::explicit_bzero(data.get(), sizeof(crypt_data)); }
    std::unique_ptr<crypt_data> data;
};

} // namespace

std::string TPasswordHash::compute(std::string_view clear, const std::string& setting) {
    // As a C string the phrase would end at the zero, so "ab", a zero and "c" would hash like "ab"
    // alone.
    if (clear.find('\0') != std::string_view::npos) {
        return {};
    }
    std::string phrase(clear);
    WipedCryptData work;
    const char* result =
        ::crypt_rn(phrase.c_str(), setting.c_str(), work.data.get(), sizeof(crypt_data));
    // The library reports failure by null or by a text starting with '*'. The result lies inside
    // `work`, so it is copied before the destructor wipes that.
    std::string hash =
        (result != nullptr && result[0] != '*') ? std::string(result) : std::string();
    ::explicit_bzero(phrase.data(), phrase.size());
    return hash;
}

std::string TPasswordHash::make(std::string_view clear) {
    for (std::string_view method : methods) {
        const std::string prefix(method);
        std::array<char, CRYPT_GENSALT_OUTPUT_SIZE> setting{};
        // A null random source lets the library draw the salt from the system's generator.
        if (::crypt_gensalt_rn(prefix.c_str(), 0, nullptr, 0, setting.data(),
                               static_cast<int>(setting.size())) == nullptr) {
            // A method the library cannot make a setting for gives way to the next one.
            continue;
        }
        std::string hash = compute(clear, setting.data());
        if (!hash.empty()) {
            return hash;
        }
    }
    return {};
}

bool TPasswordHash::matches(std::string_view clear, std::string_view hash) {
    if (!isAcceptedMethod(hash)) {
        return false;
    }
    // The stored hash serves as its own setting: crypt takes the method, parameters and salt from
    // its front.
    const std::string computed = compute(clear, std::string(hash));
    return !computed.empty() && equalInConstantTime(computed, hash);
}

bool TPasswordHash::isUsable(std::string_view hash) {
    if (!isAcceptedMethod(hash) || hash.size() >= CRYPT_OUTPUT_SIZE || !isHashText(hash)) {
        return false;
    }
    const std::string stored(hash);
    if (::crypt_checksalt(stored.c_str()) != CRYPT_SALT_OK) {
        return false;
    }
    // Whatever phrase is hashed, a whole hash comes back with the same setting and length.
    const std::string probe = compute("", stored);
    // In "$6$salt$digest" the last '$' stands before the digest, so "$6$salt" is compared and the
    // digest, which depends on the phrase, is not.
    const std::size_t settingEnd = stored.rfind('$');
    return !probe.empty() && probe.size() == stored.size() &&
           probe.compare(0, settingEnd, stored, 0, settingEnd) == 0;
}
