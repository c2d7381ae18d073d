// man vorpager names every environment variable the programmer's code reads: each getenv
// call of programmer/ and platform/ is found in the sources, its variable worked out, and
// looked for in the page's ENVIRONMENT section, so that a variable added to the code cannot
// be left out of the page.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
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

// A constant of the call's folder: `constexpr ... NAME = "VALUE"`, as TRegistrySettings and
// TDriveTable keep their variables' names.
std::string constantValue(const fs::path& folder, const std::string& qualified) {
    const std::string name = qualified.substr(qualified.rfind(':') + 1);
    const std::regex constant("constexpr[^=;]*\\b" + name + "\\s*=\\s*\"([^\"]+)\"");
    for (const auto& entry : fs::directory_iterator(sourceDir / folder)) {
        if (!entry.is_regular_file()) {
            continue;
        }
        const std::string text = readFile(entry.path());
        std::smatch found;
        if (std::regex_search(text, found, constant)) {
            return found[1].str();
        }
    }
    return {};
}

// The variables a call reads; empty when the test cannot tell.
std::vector<std::string> variablesOf(const TCall& call) {
    static const std::regex literal(R"re(^\s*"([A-Za-z_][A-Za-z0-9_]*)"\s*$)re");
    static const std::regex identifier(R"(^\s*([A-Za-z_][A-Za-z0-9_:]*)\s*$)");
    std::smatch found;
    if (std::regex_match(call.argument, found, literal)) {
        return {found[1].str()};
    }
    for (const TComputedName& computed : computedNames) {
        if (call.file == computed.file && call.argument == computed.argument) {
            std::vector<std::string> names = computed.names;
            if (computed.wrapper != nullptr) {
                const std::string text = readFile(sourceDir / call.file);
                const std::regex passed(std::string(computed.wrapper) + R"re(\("([A-Z_]+)")re");
                for (auto it = std::sregex_iterator(text.begin(), text.end(), passed);
                     it != std::sregex_iterator(); ++it) {
                    names.push_back((*it)[1].str());
                }
            }
            return names;
        }
    }
    if (std::regex_match(call.argument, found, identifier)) {
        if (const std::string value = constantValue(call.file.parent_path(), found[1].str());
            !value.empty()) {
            return {value};
        }
    }
    return {};
}

// The page's ENVIRONMENT section as a reader sees its words: no font requests, quotes or
// escaped hyphens.
std::string environmentSection(const fs::path& page) {
    const std::string text = readFile(page);
    const std::size_t start = text.find(".SH ENVIRONMENT");
    if (start == std::string::npos) {
        return {};
    }
    std::string section = text.substr(start, text.find("\n.SH ", start + 1) - start);
    section = std::regex_replace(section, std::regex(R"(\\f[BIRP])"), "");
    section = std::regex_replace(section, std::regex(R"(\\-)"), "-");
    section = std::regex_replace(section, std::regex(R"((^|\n)\.[A-Z]+ ?)"), "$1");
    section = std::regex_replace(section, std::regex("\""), "");
    return std::regex_replace(section, std::regex(R"(\s+)"), " ");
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
