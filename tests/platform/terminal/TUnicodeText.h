#pragma once

#include <string>

// UTF-8 to code points and back through iconv(3), so that tests do not decode with the code
// they test.
namespace unicodetext {

std::u32string fromUtf8(const std::string& text);
std::u32string fromCp437(const std::string& bytes);
std::string toUtf8(const std::u32string& text);

} // namespace unicodetext
