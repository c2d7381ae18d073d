// man vorpager names every environment variable the programmer's code reads: each getenv
// call of programmer/ and platform/ is found in the sources, its variable worked out, and
// looked for in the page's ENVIRONMENT section, so that a variable added to the code cannot
// be left out of the page.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path sourceDir = VORPAGER_SOURCE_DIR;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// getenv calls whose variable is made at run time: the file, the argument as written, and the
// variables it stands for as the page names them. `wrapper` names a function of the file whose
// first argument the call passes on: its calls with a literal name count too.
struct TComputedName {
    const char* file;
    const char* argument;
    std::vector<std::string> names;
    const char* wrapper;
};

const TComputedName computedNames[] = {
    {"platform/pc/ComPortNames.cpp",
     "(\"VORPAGER_COM\" + number).c_str()",
     {"VORPAGER_COM1 to VORPAGER_COM4"},
     nullptr},
    {"programmer/archive/printer/TPrinterDestination.cpp",
     "variable.c_str()",
     {"VORPAGER_LPT1", "VORPAGER_LPT2"},
     nullptr},
    {"platform/pc/SerialPortList.cpp",
     "(\"VORPAGER_\" + com).c_str()",
     {"VORPAGER_COM1 to VORPAGER_COM4"},
     nullptr},
    {"platform/pc/DeviceRoots.cpp", "variable", {}, "rootFrom"},
    {"programmer/shell/data/TRunPlaces.cpp", "name", {}, "absoluteVariable"},
};

struct TCall {
    fs::path file; // relative to the source folder
    std::string argument;
};

// Every getenv( ... ) of the sources under the folders, with its argument's text.
std::vector<TCall> getenvCalls(const std::vector<std::string>& folders) {
    std::vector<TCall> calls;
    for (const std::string& folder : folders) {
        for (const auto& entry : fs::recursive_directory_iterator(sourceDir / folder)) {
            const std::string extension = entry.path().extension().string();
            if (extension != ".cpp" && extension != ".h") {
                continue;
            }
            const std::string text = readFile(entry.path());
            for (std::size_t at = text.find("getenv("); at != std::string::npos;
                 at = text.find("getenv(", at + 1)) {
                std::size_t end = at + 7;
                for (int depth = 1; end < text.size() && depth > 0; ++end) {
                    depth += text[end] == '(' ? 1 : text[end] == ')' ? -1 : 0;
                }
                calls.push_back(
                    {fs::relative(entry.path(), sourceDir), text.substr(at + 7, end - at - 8)});
            }
        }
    }
    return calls;
}

bool isNameCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t\n");
    const std::size_t last = text.find_last_not_of(" \t\n");
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// "NAME" as a C++ string literal of a variable's name: NAME; else empty.
std::string literalName(const std::string& text) {
    const std::string t = trimmed(text);
    if (t.size() < 3 || t.front() != '"' || t.back() != '"') {
        return {};
    }
    const std::string inside = t.substr(1, t.size() - 2);
    return std::all_of(inside.begin(), inside.end(), isNameCharacter) ? inside : std::string();
}

// The literal first arguments of every call of `function` in the text.
std::vector<std::string> literalArguments(const std::string& text, const std::string& function) {
    std::vector<std::string> found;
    const std::string call = function + "(\"";
    for (std::size_t at = text.find(call); at != std::string::npos; at = text.find(call, at + 1)) {
        const std::size_t from = at + call.size() - 1;
        const std::size_t to = text.find('"', from + 1);
        if (to != std::string::npos) {
            if (const std::string name = literalName(text.substr(from, to - from + 1));
                !name.empty()) {
                found.push_back(name);
            }
        }
    }
    return found;
}

// A constant of the call's folder: `constexpr ... NAME = "VALUE"`, as TRegistrySettings and
// TDriveTable keep their variables' names.
std::string constantValue(const fs::path& folder, const std::string& qualified) {
    const std::string name = qualified.substr(qualified.rfind(':') + 1);
    for (const auto& entry : fs::directory_iterator(sourceDir / folder)) {
        if (!entry.is_regular_file()) {
            continue;
        }
        std::istringstream lines(readFile(entry.path()));
        for (std::string line; std::getline(lines, line);) {
            const std::size_t at = line.find(" " + name + " = \"");
            if (line.find("constexpr") != std::string::npos && at != std::string::npos) {
                const std::size_t from = at + name.size() + 4;
                return literalName(line.substr(from, line.find('"', from + 1) - from + 1));
            }
        }
    }
    return {};
}

// The variables a call reads; empty when the test cannot tell.
std::vector<std::string> variablesOf(const TCall& call) {
    if (const std::string name = literalName(call.argument); !name.empty()) {
        return {name};
    }
    for (const TComputedName& computed : computedNames) {
        if (call.file == computed.file && call.argument == computed.argument) {
            std::vector<std::string> names = computed.names;
            if (computed.wrapper != nullptr) {
                for (const std::string& name :
                     literalArguments(readFile(sourceDir / call.file), computed.wrapper)) {
                    names.push_back(name);
                }
            }
            return names;
        }
    }
    const std::string argument = trimmed(call.argument);
    if (!argument.empty() && std::all_of(argument.begin(), argument.end(),
                                         [](char c) { return isNameCharacter(c) || c == ':'; })) {
        if (const std::string value = constantValue(call.file.parent_path(), argument);
            !value.empty()) {
            return {value};
        }
    }
    return {};
}

// Every `from` in the text replaced by `to`.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// The page's ENVIRONMENT section as a reader sees its words: no requests, font changes,
// quotes or escaped hyphens.
std::string environmentSection(const fs::path& page) {
    const std::string text = readFile(page);
    const std::size_t start = text.find(".SH ENVIRONMENT");
    if (start == std::string::npos) {
        return {};
    }
    std::istringstream lines(text.substr(start, text.find("\n.SH ", start + 1) - start));
    std::string words;
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with(".")) {
            const std::size_t blank = line.find(' ');
            line = blank == std::string::npos ? std::string() : line.substr(blank + 1);
        }
        for (const char* font : {"\\fB", "\\fI", "\\fR", "\\fP", "\""}) {
            line = replaced(line, font, "");
        }
        line = replaced(line, "\\-", "-");
        std::istringstream split(line);
        for (std::string word; split >> word;) {
            words += (words.empty() ? "" : " ") + word;
        }
    }
    return words;
}

} // namespace

TEST(ManPageEnvironmentTest, EveryVariableTheProgrammerReadsIsInItsManualPage) {
    const std::string section = environmentSection(sourceDir / "docs/man/vorpager.1");
    ASSERT_FALSE(section.empty()) << "no ENVIRONMENT section";
    const std::vector<TCall> calls = getenvCalls({"programmer", "platform"});
    ASSERT_GE(calls.size(), 8u) << "the sources were not found";
    std::set<std::string> checked;
    for (const TCall& call : calls) {
        const std::vector<std::string> names = variablesOf(call);
        EXPECT_FALSE(names.empty())
            << call.file << ": getenv(" << call.argument
            << ") reads a variable this test cannot work out; add it to computedNames";
        for (const std::string& name : names) {
            checked.insert(name);
            EXPECT_NE(section.find(name), std::string::npos)
                << name << " (" << call.file << ") is not in docs/man/vorpager.1's ENVIRONMENT";
        }
    }
    // The ways of naming a variable that the test works out, each met at least once.
    for (const char* name : {"VORPAGER_TRACE", "VORPAGER_REGISTRY", "VORPAGER_STATION",
                             "VORPAGER_LPT2", "XDG_STATE_HOME", "VORPAGER_SYSFS_ROOT"}) {
        EXPECT_TRUE(checked.contains(name)) << name;
    }
}

TEST(ManPageEnvironmentTest, TheSectionReadsAsItsReaderSeesIt) {
    const fs::path page = fs::temp_directory_path() / "vp-environment-test.1";
    std::ofstream(page)
        << ".TH X 1\n.SH ENVIRONMENT\n.TP\n.BR VORPAGER_COM1 \" to \" "
           "VORPAGER_COM4\nThe \\fBdevices\\fR of \\-\\-x.\n.SH FILES\nVORPAGER_X\n";
    // Only the section counts: VORPAGER_X is in FILES.
    EXPECT_EQ(environmentSection(page),
              "ENVIRONMENT VORPAGER_COM1 to VORPAGER_COM4 The devices of --x.");
    fs::remove(page);
}
