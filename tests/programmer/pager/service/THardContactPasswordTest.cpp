#include "programmer/pager/service/THardContact.h"

#include "platform/clock/TManualClock.h"
#include "programmer/codeplug/model/TPasswordScramble.h"
#include "programmer/port/TransferStatus.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace {

// Worked out here from the alphabet alone: pad to ten with blanks, move the character at
// position i by i + 1 places (wrapping), then reverse.
std::string expectedEncoding(std::string text) {
    const std::string_view alphabet = TPasswordScramble::alphabet;
    text = text.substr(0, 10);
    text.resize(10, ' ');
    std::string out;
    for (std::size_t i = 0; i < 10; ++i) {
        const std::size_t p = alphabet.find(text[i]);
        out += alphabet[(p + i + 1) % alphabet.size()];
    }
    return std::string(out.rbegin(), out.rend());
}

} // namespace

TEST(THardContactPassword, EncodesLikeThePagerExpects) {
    const std::string_view a = TPasswordScramble::alphabet;
    for (const std::string& text :
         {std::string(), std::string("SECRET"), std::string("0123456789"), std::string("A B"),
          std::string(1, a[36]) + std::string(1, a[30]),
          std::string("PASSWORD1234") /* only ten count */}) {
        EXPECT_EQ(THardContact::encodePassword(text), expectedEncoding(text)) << text;
    }
}

TEST(THardContactPassword, AnEmptyEntryIsTenEncodedBlanks) {
    const std::string_view a = TPasswordScramble::alphabet;
    const std::size_t blank = a.find(' ');
    const std::string encoded = THardContact::encodePassword("");
    ASSERT_EQ(encoded.size(), 10u);
    // Reversed: the last character came from position 0, shifted by one.
    EXPECT_EQ(encoded[9], a[(blank + 1) % 37]);
    EXPECT_EQ(encoded[0], a[(blank + 10) % 37]);
}

TEST(THardContactPassword, IsKeptForTheNextTransferOnly) {
    TManualClock clock;
    THardContact contact(TByteBuffer(256, 0), clock);
    EXPECT_FALSE(contact.hasPassword());
    contact.setPassword("SECRET");
    EXPECT_TRUE(contact.hasPassword());
    EXPECT_EQ(contact.lastReply(), 8);
    // A transfer on a port that is not open still ends it, and forgets the password.
    TByteBuffer codeplug(256, 0);
    EXPECT_EQ(contact.read(codeplug, 256), transferStatus::noEcho);
    EXPECT_FALSE(contact.hasPassword());
}
