/*
 * Converts between byte strings and code points with iconv, using UTF-32LE bytes as the step
 * between. Naming the byte order keeps a byte order mark out of the data. Text iconv rejects ends
 * in a runtime_error.
 */
#include "tests/platform/terminal/TUnicodeText.h"

#include <iconv.h>

#include <cerrno>
#include <stdexcept>
#include <vector>

namespace unicodetext {

namespace {

std::string convert(const char* to, const char* from, const std::string& in) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        throw std::runtime_error(std::string("iconv_open ") + from + " to " + to);
    }
    // One input byte gives at most four output bytes in the conversions used here, so a single
    // iconv call has room enough.
    std::vector<char> out(in.size() * 4 + 16);
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char* dst = out.data();
    size_t dstLeft = out.size();
    const size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    iconv_close(cd);
    // Tested after the close, so the descriptor is freed on failure too.
    if (rc == static_cast<size_t>(-1)) {
        throw std::runtime_error(std::string("iconv ") + from + " to " + to);
    }
    return std::string(out.data(), out.size() - dstLeft);
}

std::u32string asCodePoints(const std::string& utf32le) {
    std::u32string result;
    for (size_t i = 0; i + 3 < utf32le.size(); i += 4) {
        // Going through uint8_t keeps bytes from 80 up from being sign-extended into the higher
        // bits.
        const auto b = [&](size_t k) { return static_cast<char32_t>(uint8_t(utf32le[i + k])); };
        result.push_back(b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24);
    }
    return result;
}

} // namespace

std::u32string fromUtf8(const std::string& text) {
    return asCodePoints(convert("UTF-32LE", "UTF-8", text));
}

std::u32string fromCp437(const std::string& bytes) {
    return asCodePoints(convert("UTF-32LE", "IBM437", bytes));
}

std::string toUtf8(const std::u32string& text) {
    std::string utf32le;
    for (char32_t c : text) {
        // Lowest byte first, as UTF-32LE demands: U+2500 becomes 00 25 00 00.
        for (int k = 0; k < 4; ++k) {
            utf32le.push_back(static_cast<char>((c >> (8 * k)) & 0xFF));
        }
    }
    return convert("UTF-8", "UTF-32LE", utf32le);
}

} // namespace unicodetext
