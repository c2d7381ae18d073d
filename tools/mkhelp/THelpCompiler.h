#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// Compiles the help topic sources into the help file. One source per help context, named by
// the context in four digits (data/help/1007-load-codeplug-archive.txt is the topic of File,
// Load); its text is the topic as it is shown. A source is refused, with a problem naming it
// and its line, unless it is plain printable ASCII in lines of at most 74 characters, each
// ended by a line feed, no more than 350 lines and not blank throughout. Every one of the
// help file's topics needs its source.
//
//     THelpCompiler compiler;
//     compiler.addFolder("data/help");
//     std::string file = compiler.encode();
//     if (!compiler.problems().empty()) { ... }
class THelpCompiler {
public:
    static constexpr std::size_t maxLineLength = 74;
    static constexpr std::size_t maxLines = 350;

    // Every *.txt of the folder but CMakeLists.txt, by its name.
    void addFolder(const std::filesystem::path& folder);
    // One source; `name` is what a problem calls it.
    void add(std::uint16_t context, std::string_view name, std::string_view text);

    // The help file: the topic count, the offset of each topic, then each topic as its length
    // and its text (numbers 32-bit little-endian). Notes a problem for each missing topic.
    std::string encode();

    const std::vector<std::string>& problems() const { return problems_; }

    // The context a source file name gives: its leading four digits, followed by '-' or
    // '.'; -1 for any other name.
    static int contextOfName(std::string_view fileName);

private:
    void problem(std::string_view name, std::size_t line, std::string_view what);
    bool check(std::string_view name, std::string_view text);

    // By topic number.
    std::map<std::uint16_t, std::string> topics_;
    std::map<std::uint16_t, std::string> names_;
    std::vector<std::string> problems_;
};
