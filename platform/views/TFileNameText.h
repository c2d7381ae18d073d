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

    // Shown text in at most `width` columns: whole when it fits; otherwise its start and its
    // end with '~' between them (cutMark), so that names that differ only near their end (a
    // number, the extension, "/" after a directory) still look different. Below 3 columns the
    // text is cut at the width.
    static constexpr char cutMark = '~';
    static std::string fitted(std::string_view shown, int width);
    // How many characters of the text's start `fitted` keeps.
    static int fittedHead(std::string_view shown, int width);
};
