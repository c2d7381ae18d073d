#pragma once

#include <string>
#include <string_view>

// File names and screen text. The file system holds names as bytes, normally UTF-8; the
// screen holds bytes of the PC code page. A name is shown with each character the code page
// has as its byte, and every other character, each control character and each byte that is
// no part of valid UTF-8 as '?', so that no name can upset the screen. Text typed on the
// screen becomes a name in UTF-8.
class TFileNameText {
public:
    static std::string toScreen(std::string_view name);
    static std::string fromScreen(std::string_view text);
};
