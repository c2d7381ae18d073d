/*
 * Gives a test a disposable working directory and puts things back afterwards. The constructor
 * remembers the current directory, fills the new one and enters it last; the destructor goes back
 * and deletes the tree. The current directory is process-wide, so instances that overlap must end
 * in reverse order.
 */
#include "tests/programmer/shell/TRunDirectory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#ifndef VP_RUN_DIR
#error "VP_RUN_DIR names the build's run directory"
#endif

namespace fs = std::filesystem;

TRunDirectory::TRunDirectory(bool withHelpFile) : saved_(fs::current_path()) {
    char pattern[] = "/tmp/vpshell.XXXXXX";
    // mkdtemp replaces the X's in place, hence a writable array. On failure path_ stays empty,
    // which tells the destructor to delete nothing.
    if (::mkdtemp(pattern) == nullptr) {
        ADD_FAILURE() << "no temporary directory";
        return;
    }
    // Resolves symbolic links, so path_ matches what current_path() reports after the change.
    path_ = fs::canonical(pattern);
    std::vector<const char*> names = {"Vorpager.ini", "vorpager.sys"};
    if (withHelpFile) {
        names.push_back("Vorpager.hlp");
    }
    for (const char* name : names) {
        std::error_code error;
        fs::copy_file(fs::path(VP_RUN_DIR) / name, path_ / name, error);
        EXPECT_FALSE(error) << name << ": " << error.message();
    }
    fs::current_path(path_);
}

TRunDirectory::~TRunDirectory() {
    std::error_code error;
    // Leaves the tree before deleting it; the error_code overload keeps the destructor from
    // throwing.
    fs::current_path(saved_, error);
    if (!path_.empty()) {
        // The configuration is left read-only; root removes it anyway, others need the bit.
        for (const auto& entry : fs::recursive_directory_iterator(path_, error)) {
            ::chmod(entry.path().c_str(), 0700);
        }
        fs::remove_all(path_, error);
    }
}

void TRunDirectory::write(std::string_view name, std::string_view bytes) const {
    std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    EXPECT_TRUE(out.good()) << name;
}

std::string TRunDirectory::read(std::string_view name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void TRunDirectory::remove(std::string_view name) const {
    std::error_code error;
    // A file already absent is no error.
    fs::remove(path_ / name, error);
}

fs::path TRunDirectory::makeDirectory(std::string_view name) const {
    const fs::path dir = path_ / name;
    fs::create_directory(dir);
    return dir;
}
