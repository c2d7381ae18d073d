#pragma once

#include <string>
#include <string_view>

// The programmer password is kept as a salted one-way hash made by crypt(3): yescrypt
// ("$y$") where the library offers it, SHA-512 ("$6$") otherwise. A typed password is
// checked by hashing it with the stored setting and comparing the results.
class TPasswordHash {
public:
    // A new hash of `clear` with a fresh random salt; empty when no method could make one
    // (or `clear` holds a zero byte, which crypt(3) could not see).
    static std::string make(std::string_view clear);

    // True when hashing `clear` with the setting of `hash` gives `hash` again. The final
    // comparison takes the same time wherever the two differ.
    static bool matches(std::string_view clear, std::string_view hash);

    // True for a hash of one of the two methods that the library can recompute: a damaged
    // or truncated line is refused here rather than locking the user out later.
    static bool isUsable(std::string_view hash);

private:
    static std::string compute(std::string_view clear, const std::string& setting);
};
