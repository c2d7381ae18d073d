/*
 * Turns file-name bytes into bytes the screen can show and typed screen text back into names, and
 * shortens shown text to a column. Both conversions hand printable ASCII straight back and
 * otherwise go through UTF-32, with iconv for the UTF-8 side and TCodePage437 for the screen side.
 * The cutting functions count one byte as one column, so they expect text that toScreen has
 * already converted.
 */
#include "platform/views/TFileNameText.h"

#include "platform/terminal/TCodePage437.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>

namespace {

// Control characters and 0x7F fail the test too, so toScreen cannot pass them through on its short
// way.
bool plainAscii(std::string_view s) {
    for (unsigned char c : s) {
        if (c < 0x20 || c >= 0x7F) {
            return false;
        }
    }
    return true;
}

// One conversion descriptor for the program's life; iconv keeps no state between the
// characters of UTF-8 and UTF-32.
class TConverter {
public:
    TConverter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~TConverter() {
        if (cd_ != reinterpret_cast<iconv_t>(-1)) {
            iconv_close(cd_);
        }
    }
    // A copy would close the same descriptor a second time.
    TConverter(const TConverter&) = delete;
    TConverter& operator=(const TConverter&) = delete;

    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    // Converts one step: returns false on bytes that cannot be converted.
    bool step(char*& in, std::size_t& inLeft, char*& out, std::size_t& outLeft) {
        // A full output buffer counts as success: toScreen offers room for one character only, so
        // E2BIG is the normal result while more input follows.
        return iconv(cd_, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1) ||
               errno == E2BIG;
    }

private:
    iconv_t cd_;
};

bool showable(char32_t cp) {
    return cp >= 0x20 && !(cp >= 0x7F && cp < 0xA0);
}

} // namespace

std::string TFileNameText::toScreen(std::string_view name) {
    if (plainAscii(name)) {
        return std::string(name);
    }
    // Naming the byte order keeps iconv from writing a byte order mark, which would fill the four
    // bytes meant for the character.
    static TConverter decoder("UTF-32LE", "UTF-8");
    std::string out;
    out.reserve(name.size());
    std::string in(name);
    char* inp = in.data();
    std::size_t inLeft = in.size();
    while (inLeft > 0) {
        char32_t cp = 0;
        char* outp = reinterpret_cast<char*>(&cp);
        std::size_t outLeft = sizeof cp;
        char* before = inp;
        bool converted = decoder.ok() && decoder.step(inp, inLeft, outp, outLeft);
        // Tested before `converted`, because a step can write a good character and still fail on
        // the byte after it. "a", 0xFF, "b" comes out as "a?b".
        if (outLeft == 0) {
            int b = showable(cp) ? TCodePage437::fromUnicode(cp) : -1;
            out += b >= 0 ? static_cast<char>(b) : '?';
        } else if (!converted || inp == before) {
            // Not UTF-8 (or cut short at the end): this byte alone is shown as '?'.
            auto c = static_cast<unsigned char>(*inp);
            // Printable ASCII arrives here when the decoder could not be opened, and is still
            // shown as itself.
            out += c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?';
            ++inp;
            --inLeft;
        }
    }
    return out;
}

std::string TFileNameText::fromScreen(std::string_view text) {
    if (plainAscii(text)) {
        return std::string(text);
    }
    std::u32string wide;
    wide.reserve(text.size());
    for (unsigned char c : text) {
        wide += c < 0x80 ? static_cast<char32_t>(c) : TCodePage437::toUnicode(c);
    }
    static TConverter encoder("UTF-8", "UTF-32LE");
    // UTF-8 needs at most four bytes for a character, so the output cannot run full; the unused
    // end is cut off below.
    std::string out(wide.size() * 4, '\0');
    char* inp = reinterpret_cast<char*>(wide.data());
    std::size_t inLeft = wide.size() * sizeof(char32_t);
    char* outp = out.data();
    std::size_t outLeft = out.size();
    if (!encoder.ok() || !encoder.step(inp, inLeft, outp, outLeft) || inLeft != 0) {
        return std::string(text); // cannot happen for code page characters; keep the bytes
    }
    out.resize(out.size() - outLeft);
    return out;
}

int TFileNameText::fittedHead(std::string_view shown, int width) {
    const int length = static_cast<int>(shown.size());
    if (length <= width || width < 3) {
        return std::clamp(std::min(length, width), 0, length);
    }
    return width / 2; // the rest of the width is the mark and the end
}

std::string TFileNameText::fitted(std::string_view shown, int width) {
    const int length = static_cast<int>(shown.size());
    if (length <= width) {
        return std::string(shown);
    }
    const int head = fittedHead(shown, width);
    if (width < 3) {
        return std::string(shown.substr(0, static_cast<std::size_t>(head)));
    }
    // One column goes to the mark. At width 14 the head is 7 and the tail 6, so "simulator-1.cpg"
    // becomes "simulat~-1.cpg".
    const int tail = width - 1 - head;
    return std::string(shown.substr(0, static_cast<std::size_t>(head))) + cutMark +
           std::string(shown.substr(static_cast<std::size_t>(length - tail)));
}
