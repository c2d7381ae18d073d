#pragma once

#include "tests/programmer/shell/TShellFixture.h"

#include <string>
#include <sys/stat.h>

// The programmer on the headless terminal, with what the setup dialogs' tests look at: the
// lines of Vorpager.cfg and the identity of the file (a write replaces it).
class SetupFixture : public TShellFixture {
protected:
    std::string config() const { return dir.read("Vorpager.cfg"); }
    // Line n (from 1) of the configuration, without its line feed.
    std::string configLine(int n) const {
        const std::string bytes = config();
        std::size_t at = 0;
        for (int i = 1; i < n && at != std::string::npos; ++i) {
            at = bytes.find('\n', at);
            at = at == std::string::npos ? at : at + 1;
        }
        if (at == std::string::npos) {
            return {};
        }
        return bytes.substr(at, bytes.find('\n', at) - at);
    }
    // Inode and modification time: both change when the file is written again.
    struct Stamp {
        ino_t inode = 0;
        timespec modified{};
        bool operator==(const Stamp& o) const {
            return inode == o.inode && modified.tv_sec == o.modified.tv_sec &&
                   modified.tv_nsec == o.modified.tv_nsec;
        }
    };
    Stamp stamp() const {
        struct stat st {};
        ::stat(dir.file("Vorpager.cfg").c_str(), &st);
        return Stamp{st.st_ino, st.st_mtim};
    }
};
