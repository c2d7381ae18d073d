/*
 * Sets up a private distribution and home under one temporary root, and builds the shell line that
 * runs the installer there. A failure in the constructor only leaves ok() false, so a test asks
 * that before using command().
 */
#include "tests/install/tmux/TDistCopy.h"

#include <unistd.h>

namespace fs = std::filesystem;

TDistCopy::TDistCopy() {
    char pattern[] = "/tmp/vpdist.XXXXXX";
    if (::mkdtemp(pattern) == nullptr) {
        return;
    }
    root_ = pattern;
    std::error_code error;
    fs::copy(VP_DIST_DIR, dist(), fs::copy_options::recursive, error);
    // create_directory must really make the home: one that came along already would give false.
    ok_ = !error && fs::create_directory(home(), error);
    for (const char* name :
         {"INSTALL.EXE", "RUNIT.EXE", "ZYRA1.DAT", "ZYRA2.DAT", "ZYRA3.DAT", "ZYRA4.DAT"}) {
        ok_ = ok_ && fs::exists(dist() / name, error);
    }
}

TDistCopy::~TDistCopy() {
    std::error_code error;
    if (!root_.empty()) {
        for (const auto& entry : fs::recursive_directory_iterator(root_, error)) {
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, error);
        }
        fs::remove_all(root_, error);
    }
}

std::string TDistCopy::command(const std::string& environment, const std::string& prefix,
                               const std::string& after) const {
    // exit=$? has to follow the installer directly, or it would show another command's status.
    return "cd '" + dist().string() + "' && env HOME='" + home().string() +
           "' TERM=tmux-256color LC_ALL=C.UTF-8 " + environment + " " + prefix +
           " ./INSTALL.EXE; echo exit=$?; " + (after.empty() ? "" : after + "; ") + "sleep 600";
}
