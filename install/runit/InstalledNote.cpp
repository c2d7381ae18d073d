/*
 * Composes the closing note, with a start command that can be pasted into a POSIX shell.
 */
#include "install/runit/InstalledNote.h"

namespace {

// Left bare when it holds only what no shell reads specially; else in single quotes.
std::string shellWord(const std::string& text) {
    // Empty text is not plain, since a bare empty word would vanish from the command; it becomes
    // ''.
    const bool plain =
        !text.empty() && text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                                "abcdefghijklmnopqrstuvwxyz"
                                                "0123456789/._-+,@%:") == std::string::npos;
    if (plain) {
        return text;
    }
    std::string quoted = "'";
    for (const char c : text) {
        // A single quote cannot stand inside single quotes, so they are closed, an escaped one is
        // added and they are opened again: a'b gives 'a'\''b'.
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

} // namespace

std::string installedNote(const std::filesystem::path& directory, std::string_view program) {
    return "VORPAGER is installed in " + directory.string() + ".\nTo start it: cd " +
           shellWord(directory.string()) + " && ./" + shellWord(std::string(program)) + "\n";
}
