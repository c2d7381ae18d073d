/*
 * Gives a test a file of chosen bytes in a new directory under /tmp and deletes that directory
 * with everything in it in the destructor; copying is barred, since two objects would then remove
 * the same directory.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

// A file in a temporary directory of its own, removed with it.
class TTempFile {
public:
    explicit TTempFile(std::string_view bytes = "", std::string_view name = "Vorpager.hlp") {
        // mkdtemp puts the name it chose in place of the X's, so this has to be a writable array.
        char pattern[] = "/tmp/vphelp.XXXXXX";
        if (::mkdtemp(pattern) != nullptr) {
            dir_ = pattern;
        }
        path_ = dir_ / name;
        write(bytes);
    }
    ~TTempFile() {
        std::error_code error;
        std::filesystem::remove_all(dir_, error);
    }
    TTempFile(const TTempFile&) = delete;
    TTempFile& operator=(const TTempFile&) = delete;

    void write(std::string_view bytes) const {
        std::ofstream(path_, std::ios::binary | std::ios::trunc)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    void remove() const {
        std::error_code error;
        std::filesystem::remove(path_, error);
    }
    const std::filesystem::path& dir() const { return dir_; }
    std::string path() const { return path_.string(); }

private:
    std::filesystem::path dir_;
    std::filesystem::path path_;
};
