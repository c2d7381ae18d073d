// Builds the help file, Vorpager.hlp, from the topic sources of data/help.
//
//     mkhelp SOURCE_FOLDER OUTPUT
//
// Every problem of a source is reported (file:line: what) and nothing is written then; the
// output replaces an older file only once it is complete.

#include "tools/mkhelp/THelpCompiler.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: mkhelp SOURCE_FOLDER OUTPUT\n");
        return 2;
    }
    THelpCompiler compiler;
    compiler.addFolder(argv[1]);
    const std::string file = compiler.encode();
    if (!compiler.problems().empty()) {
        for (const std::string& p : compiler.problems()) {
            std::fprintf(stderr, "mkhelp: %s\n", p.c_str());
        }
        return 1;
    }
    const std::filesystem::path output = argv[2];
    const std::filesystem::path temporary = output.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(file.data(), static_cast<std::streamsize>(file.size()));
        if (!out.good()) {
            std::fprintf(stderr, "mkhelp: %s cannot be written\n", temporary.c_str());
            return 1;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, output, error);
    if (error) {
        std::fprintf(stderr, "mkhelp: %s: %s\n", output.c_str(), error.message().c_str());
        std::filesystem::remove(temporary, error);
        return 1;
    }
    return 0;
}
