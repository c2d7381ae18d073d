#include "programmer/setup/config/TPasswordHash.h"

#include "programmer/codeplug/model/TPasswordScramble.h"

#include <gtest/gtest.h>

TEST(TPasswordHashTest, MatchesTheRightPasswordOnly) {
    const std::string hash = TPasswordHash::make("OPEN 4");
    ASSERT_FALSE(hash.empty());
    EXPECT_EQ(hash.substr(0, 3), "$y$");
    EXPECT_EQ(hash.find("OPEN 4"), std::string::npos);
    EXPECT_EQ(hash.find(TPasswordScramble::scramble("OPEN 4")), std::string::npos);

    EXPECT_TRUE(TPasswordHash::matches("OPEN 4", hash));
    for (const char* wrong : {"", "OPEN", "OPEN 4 ", "OPEN 5", "open 4", " OPEN 4"}) {
        EXPECT_FALSE(TPasswordHash::matches(wrong, hash)) << wrong;
    }
    // crypt(3) sees C strings: a zero byte must not cut the typed text short.
    EXPECT_FALSE(TPasswordHash::matches(std::string_view("OPEN 4\0X", 8), hash));
}

TEST(TPasswordHashTest, EveryHashHasItsOwnSalt) {
    const std::string first = TPasswordHash::make("SAME");
    const std::string second = TPasswordHash::make("SAME");
    EXPECT_NE(first, second);
    EXPECT_TRUE(TPasswordHash::matches("SAME", first));
    EXPECT_TRUE(TPasswordHash::matches("SAME", second));
}

TEST(TPasswordHashTest, NoHashForATextCryptCannotSee) {
    EXPECT_EQ(TPasswordHash::make(std::string_view("A\0B", 3)), "");
}

TEST(TPasswordHashTest, OnlyHashesTheLibraryCanRecomputeAreUsable) {
    const std::string hash = TPasswordHash::make("ABC");
    // The fallback method is taken when stored, though this library makes yescrypt.
    const std::string sha512 =
        "$6$saltsaltsaltsalt$VNoQUy0ZiNE7ch7gmlftplZ1hLWe4venn9UFmGrskQz1YBvsuCALz1NuN8aFEkNj7ONqF"
        "Msso7uSYKJJkUrBd.";
    EXPECT_TRUE(TPasswordHash::isUsable(hash));
    EXPECT_TRUE(TPasswordHash::isUsable(sha512));
    EXPECT_TRUE(TPasswordHash::matches("ABC", hash));
    EXPECT_TRUE(TPasswordHash::matches("ABC", sha512));
    EXPECT_FALSE(TPasswordHash::matches("ABD", sha512));

    const std::string unusable[] = {
        "",
        "ABC",                                         // a clear or scrambled password
        hash.substr(0, hash.size() - 1),               // cut short
        hash + "A",                                    // one character too many
        hash.substr(0, 20),                            // only the setting survived
        "$1$saltsalt$Ll3ClW3zLfHb1j8IzeULo/",          // a method not accepted here
        "$2b$05$abcdefghijklmnopqrstuu5s2v8.iXieOjg/", // nor this one
        "$y$" + std::string(50, '\xB0'),               // bytes crypt never writes
        "$y$j9T$abc def$ghi",
        std::string(500, '$'),
    };
    for (const std::string& line : unusable) {
        EXPECT_FALSE(TPasswordHash::isUsable(line)) << line;
        EXPECT_FALSE(TPasswordHash::matches("ABC", line)) << line;
    }
}
