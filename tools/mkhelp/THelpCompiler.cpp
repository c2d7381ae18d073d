/*
 * Collects help topic texts, checks them, and packs them into one binary block with an offset
 * table. Files enter through a folder or one at a time, and a text is stored only when its context
 * has a topic, no earlier source holds it and the check finds nothing. Mistakes do not stop the
 * work: they gather in one problem list. Encoding comes last and returns a block even when topics
 * are missing, so the problem list has to be consulted before the block is used.
 */
#include "tools/mkhelp/THelpCompiler.h"

#include "programmer/help/HelpTopics.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

// Little-endian, lowest byte first, whatever the machine: 16 is written as 10 00 00 00 in hex.
void putWord(std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

} // namespace

// "0123-intro.txt" and "0123.txt" both give 123; a name without four leading digits followed by
// "-" or "." gives -1. The length test must come first, as the fifth character is read below. Four
// digits reach 9999 at most, so the result fits the 16-bit context.
int THelpCompiler::contextOfName(std::string_view fileName) {
    if (fileName.size() < 5 || !std::all_of(fileName.begin(), fileName.begin() + 4,
                                            [](char c) { return c >= '0' && c <= '9'; })) {
        return -1;
    }
    if (fileName[4] != '-' && fileName[4] != '.') {
        return -1;
    }
    return std::stoi(std::string(fileName.substr(0, 4)));
}

void THelpCompiler::addFolder(const fs::path& folder) {
    std::error_code error;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        // The folder's own build file is no topic.
        if (entry.path().extension() == ".txt" && entry.path().filename() != "CMakeLists.txt") {
            files.push_back(entry.path());
        }
    }
    if (error) {
        problem(folder.string(), 0, "cannot be read: " + error.message());
        return;
    }
    // Directory order is unspecified. Sorting fixes which of two sources for a context counts as
    // the first, and the order of the problems.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        const std::string name = file.filename().string();
        const int context = contextOfName(name);
        if (context < 0) {
            problem(name, 0, "is not named by a help context (NNNN-name.txt)");
            continue;
        }
        // Binary mode keeps carriage returns in the text, so the check sees them and reports them
        // as unprintable.
        std::ifstream in(file, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
        if (!in.good() && !in.eof()) {
            problem(name, 0, "cannot be read");
            continue;
        }
        add(static_cast<std::uint16_t>(context), file.string(), text);
    }
}

void THelpCompiler::add(std::uint16_t context, std::string_view name, std::string_view text) {
    const auto topic = help::topicOfContext(context);
    if (!topic) {
        problem(name, 0, "names help context " + std::to_string(context) + ", which has no topic");
        return;
    }
    if (topics_.count(*topic) != 0) {
        problem(name, 0,
                "is a second source of help context " + std::to_string(context) +
                    " (the first is " + names_[*topic] + ")");
        return;
    }
    // A rejected text leaves its topic empty, so a later source may still fill it; otherwise
    // encode also reports the topic as having no source.
    if (check(name, text)) {
        topics_[*topic] = std::string(text);
        names_[*topic] = std::string(name);
    }
}

bool THelpCompiler::check(std::string_view name, std::string_view text) {
    // The result is whether the problem count grew, so the tests below can go on after a mistake
    // and report everything in one run.
    const std::size_t before = problems_.size();
    // Returning here also guarantees that text.back() below has a character to read.
    if (text.find_first_not_of(" \n") == std::string_view::npos) {
        problem(name, 0, "is empty");
        return false;
    }
    if (text.back() != '\n') {
        problem(name, 0, "does not end with a line feed");
    }
    std::size_t lines = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        ++lines;
        const std::string_view line = text.substr(start, end - start);
        if (line.size() > maxLineLength) {
            problem(name, lines,
                    "has " + std::to_string(line.size()) + " characters, more than 74");
        }
        for (std::size_t i = 0; i < line.size(); ++i) {
            const auto c = static_cast<unsigned char>(line[i]);
            if (c < 0x20 || c > 0x7E) {
                problem(name, lines,
                        "column " + std::to_string(i + 1) + " holds byte " + std::to_string(c) +
                            ", not printable ASCII");
                break;
            }
        }
        // Steps over the line feed. One at the very end starts no further line, so "a\nb\n" counts
        // as two lines.
        start = end + 1;
    }
    if (lines > maxLines) {
        problem(name, 0, "has " + std::to_string(lines) + " lines, more than 350");
    }
    return problems_.size() == before;
}

std::string THelpCompiler::encode() {
    // Must run before the loops below, where topics_[t] adds an empty entry for a topic that is
    // missing.
    for (std::uint16_t t = 0; t < help::helpTopicCount; ++t) {
        if (topics_.count(t) == 0) {
            problem("help context " + std::to_string(*help::contextOfTopic(t)), 0, "has no source");
        }
    }
    std::string out;
    putWord(out, help::helpTopicCount);
    // Offsets count from the start of the block, past the count and the table. With 3 topics the
    // first record is at 16; if its text has 10 bytes, the second is at 16 + 4 + 10 = 30.
    std::uint32_t offset = 4 + 4 * help::helpTopicCount;
    for (std::uint16_t t = 0; t < help::helpTopicCount; ++t) {
        putWord(out, offset);
        offset += 4 + static_cast<std::uint32_t>(topics_[t].size());
    }
    // Each record is a length and then the text, in the same topic order as the table; the offsets
    // hold only while both loops agree on this layout.
    for (std::uint16_t t = 0; t < help::helpTopicCount; ++t) {
        putWord(out, static_cast<std::uint32_t>(topics_[t].size()));
        out += topics_[t];
    }
    return out;
}

void THelpCompiler::problem(std::string_view name, std::size_t line, std::string_view what) {
    std::string text(name);
    if (line > 0) {
        text += ":" + std::to_string(line);
    }
    text += ": ";
    text += what;
    problems_.push_back(std::move(text));
}
