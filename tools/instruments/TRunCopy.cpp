/*
 * Builds a private run directory under /tmp, lets a test put files in and look at them by name,
 * and deletes it with the object. ok_ stays true only if each copy succeeded, so it is to be asked
 * before command() is used.
 */
#include "tools/instruments/TRunCopy.h"

#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

TRunCopy::TRunCopy() {
    // mkdtemp writes the final name over the X's, so this has to be a writable array.
    char pattern[] = "/tmp/vprun.XXXXXX";
    if (::mkdtemp(pattern) == nullptr) {
        return;
    }
    path_ = pattern;
    std::error_code error;
    fs::copy_file(VORPAGER_PATH, path_ / "vorpager", error);
    ok_ = !error;
    fs::copy_file(VORPAGER_CPG_PATH, path_ / "vorpager-cpg", error);
    ok_ = ok_ && !error;
    for (const char* name : {"Vorpager.ini", "vorpager.sys", "Vorpager.hlp"}) {
        fs::copy_file(fs::path(VP_RUN_DIR) / name, path_ / name, error);
        ok_ = ok_ && !error;
    }
}

TRunCopy::~TRunCopy() {
    std::error_code error;
    if (!path_.empty()) {
        // A run may have taken away the permissions of an entry; a directory that cannot be read
        // or written could not be emptied by remove_all.
        for (const auto& entry : fs::directory_iterator(path_, error)) {
            ::chmod(entry.path().c_str(), 0700);
        }
        fs::remove_all(path_, error);
    }
}

void TRunCopy::write(std::string_view name, std::string_view bytes) const {
    std::ofstream(path_ / name, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string TRunCopy::read(std::string_view name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool TRunCopy::exists(std::string_view name) const {
    std::error_code error;
    return fs::exists(path_ / name, error);
}

std::string TRunCopy::command(const std::string& arguments, const std::string& term,
                              const std::string& redirect, const std::string& environment) const {
    // The semicolon prints the status after a failed run too, and the redirection covers only the
    // program, so "exit=" still reaches the pane.
    return "cd '" + path_.string() + "' && env TERM=" + term + " LC_ALL=C.UTF-8 " + environment +
           " ./vorpager " + arguments + " " + redirect + "; echo exit=$?; sleep 600";
}
