// File-name masks in the DOS manner, and the extension a typed name gets from one.
#include "platform/views/TFileMask.h"

#include <gtest/gtest.h>

#include <string>

// A '?' stands for exactly one character, so "site?.cpg" takes site1 but not site12. A final ".*"
// matches either a dot with whatever follows or the end of the name, which lets "data.*" take
// "data" but not "database". An empty mask filters nothing.
TEST(FileMask, MatchesInTheDosMannerIgnoringCase) {
    struct Case {
        const char* mask;
        const char* name;
        bool matches;
    } cases[] = {
        {"*.CPG", "foo.cpg", true},
        {"*.CPG", "FOO.CPG", true},
        {"*.CPG", "foo.cpg.bak", false},
        {"*.CPG", "foo.cpgx", false},
        {"*.cpg", "Mixed.CpG", true},
        {"site?.cpg", "site1.cpg", true},
        {"site?.cpg", "site12.cpg", false},
        {"*.*", "readme", true}, // ".*" also takes names without an extension
        {"*.*", "a.b", true},
        {"data.*", "data", true},
        {"data.*", "database", false},
        {"*", "anything.at.all", true},
        {"", "anything", true},
        // Hidden names only for a mask that starts with a dot.
        {"*.cpg", ".hidden.cpg", false},
        {"*.*", ".profile", false},
        {"*", ".profile", false},
        {".*", ".profile", true},
        {".*.cpg", ".hidden.cpg", true},
        // Brackets and backslashes are no wildcards.
        {"a[1].cpg", "a[1].cpg", true},
        {"a[1].cpg", "a1.cpg", false},
        {"a\\b", "a\\b", true},
        {"*.cpg", "caf\xC3\xA9.cpg", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TFileMask(c.mask).matches(c.name), c.matches)
            << "mask '" << c.mask << "', name '" << c.name << "'";
    }
}

// An extension that itself holds a wildcard gives an empty string, since it could not be added to
// a typed name. The letters keep the case of the mask.
TEST(FileMask, DefaultExtensionIsThePlainExtensionOfTheMask) {
    struct Case {
        const char* mask;
        const char* extension;
    } cases[] = {
        {"*.CPG", ".CPG"}, {"*.s19", ".s19"}, {"*.*", ""},          {"*", ""},
        {"*.c?g", ""},     {".*", ""},        {"data.bin", ".bin"}, {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TFileMask(c.mask).defaultExtension(), c.extension) << c.mask;
    }
}

// The result includes the dot and starts at the last one, so "a.b.c" gives ".c" and "name." gives
// a lone ".", not an empty string. A dot before the last slash belongs to a directory. Only '*'
// and '?' make a text wild, in line with matches(), which takes brackets literally.
TEST(FileMask, ExtensionOfANameIgnoresALeadingDotAndTheDirectory) {
    EXPECT_EQ(TFileMask::extensionOf("foo.cpg"), ".cpg");
    EXPECT_EQ(TFileMask::extensionOf("a.b.c"), ".c");
    EXPECT_EQ(TFileMask::extensionOf(".profile"), "");
    EXPECT_EQ(TFileMask::extensionOf("dir.d/name"), "");
    EXPECT_EQ(TFileMask::extensionOf("name."), ".");
    EXPECT_TRUE(TFileMask::isWild("*.cpg"));
    EXPECT_TRUE(TFileMask::isWild("a?"));
    EXPECT_FALSE(TFileMask::isWild("a[1].cpg"));
}
