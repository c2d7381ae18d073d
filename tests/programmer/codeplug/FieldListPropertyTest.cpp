#include "programmer/codeplug/model/CodeplugTables.h"
#include "programmer/codeplug/model/TByteBuffer.h"
#include "programmer/codeplug/model/TClockCode.h"
#include "programmer/codeplug/model/TFieldList.h"
#include "programmer/codeplug/model/TLevelField.h"
#include "programmer/codeplug/model/TNumberField.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <string>
#include <vector>

// Random images and random edits, seeded so that every failure can be replayed.
namespace {
// One row of the field map. The numbers after the width go to extra, which stays 0 where a row has
// fewer of them or has text there instead.
struct Line {
    int id, kind, byte, bit, width;
    long extra[4];
};

// The field map read with sscanf, so the bit positions do not come from the model.
std::vector<Line> tableLines() {
    std::vector<Line> lines;
    // An empty string ends the table, so the loop stops on its zero first character rather than on
    // a count.
    for (const char* const* p = codeplugFieldMap; **p; ++p) {
        Line l{};
        std::sscanf(*p, "%d,%d,%d,%d,%d,%ld,%ld,%ld,%ld", &l.id, &l.kind, &l.byte, &l.bit, &l.width,
                    &l.extra[0], &l.extra[1], &l.extra[2], &l.extra[3]);
        // These kinds own one bit whatever their width column says, and the bit counts further
        // down rely on that.
        if (l.kind == 1 || l.kind == 16) {
            l.width = 1;
        }
        // These kinds start on a byte boundary. Their start bit is ignored, so counting it would
        // shift the expected bits away from the real ones.
        if (l.kind == 4 || l.kind == 5 || l.kind == 10 || l.kind == 11) {
            l.bit = 0;
        }
        lines.push_back(l);
    }
    return lines;
}

// Bits are numbered through the whole image from the lowest bit of byte 0, so 75 is bit 3 of byte
// 9.
bool bitAt(const TByteBuffer& image, int absolute) {
    return (image[static_cast<uint16_t>(absolute / 8)] >> (absolute % 8)) & 1;
}

// Bits that no edit may change: the reserved lines, byte 9 bit 0 and bytes 106 to 255.
std::vector<int> frozenBits(const std::vector<Line>& lines) {
    std::vector<int> bits;
    for (const Line& l : lines) {
        if (l.id == 0) {
            for (int k = 0; k < l.width; ++k) {
                bits.push_back(8 * l.byte + l.bit + k);
            }
        }
    }
    // No table line covers this bit, so it has to be added by hand.
    bits.push_back(9 * 8);
    for (int a = 106 * 8; a < 256 * 8; ++a) {
        bits.push_back(a);
    }
    return bits;
}

// The conversion the validation rules describe, by other means: strtoll, saturated to the
// 32-bit long, then taken as unsigned.
uint32_t referenceNumber(const std::string& text) {
    // Text without leading digits gives 0 and reading stops at the first other character, so
    // "12x3" gives 12. Digits beyond 64 bits saturate here already, before the narrower clamp.
    const long long v = std::strtoll(text.c_str(), nullptr, 10);
    const long long saturated = std::clamp<long long>(v, INT32_MIN, INT32_MAX);
    // A negative number turns into a very large one: "-1" becomes 4294967295 and is later limited
    // to a field's maximum, not its minimum.
    return static_cast<uint32_t>(static_cast<int32_t>(saturated));
}

// Mixes four sources evenly: awkward texts, small numbers from 0 to 299, the full signed 32-bit
// range, and plain digit strings.
std::string randomNumberText(std::mt19937& random) {
    static const char* const odd[] = {"",
                                      "-",
                                      "+",
                                      "abc",
                                      "  ",
                                      "-0",
                                      "12x3",
                                      "  +42",
                                      "99999999999999999999",
                                      "-99999999999999999999"};
    switch (random() % 4) {
    case 0:
        return odd[random() % std::size(odd)];
    case 1:
        return std::to_string(random() % 300);
    case 2:
        return std::to_string(static_cast<int32_t>(random()));
    default: {
        // One to 22 digits, which brings in leading zeros as well as values too large for 64 bits.
        std::string digits(1 + random() % 22, '0');
        for (char& c : digits) {
            c = static_cast<char>('0' + random() % 10);
        }
        return digits;
    }
    }
}

// The length runs from 0 to maxLength inclusive. Callers pass more than the field holds, so that
// both filling and cutting get exercised.
std::string randomText(std::mt19937& random, const std::string& alphabet, std::size_t maxLength) {
    std::string text(random() % (maxLength + 1), ' ');
    for (char& c : text) {
        c = alphabet[random() % alphabet.size()];
    }
    return text;
}

// Gives the text a field should show after a set: with length 3 and a blank fill, "abcd" becomes
// "abc" and "ab" becomes "ab ".
std::string padded(std::string text, std::size_t length, char fill) {
    text.resize(std::min(text.size(), length));
    text.resize(length, fill);
    return text;
}

// The format must hold exactly one conversion for a long. The buffer has room for the longest
// 64-bit value with its sign and terminator.
std::string formatted(const char* format, long value) {
    char text[24];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// An address has two legal ranges with a gap between them. 0 rises to 1, anything from 2009088 to
// 2101248 falls back to 2009087, and values from 2101249 up are only capped at 999999999.
uint32_t limitAddress(uint32_t v) {
    if (v >= 2101249) {
        return std::min<uint32_t>(v, 999999999);
    }
    return std::clamp<uint32_t>(v, 1, 2009087);
}

// The mask has to be set before the transfer because a flag field touches only its own bit.
// Starting from 0 means any bit in the result was put there by the field.
uint16_t get(TFieldDescriptor& field, uint16_t mask) {
    field.setItemMask(mask);
    uint16_t w = 0;
    field.get(&w, sizeof w);
    return w;
}
} // namespace

class FieldListProperty : public ::testing::TestWithParam<unsigned> {};

TEST_P(FieldListProperty, EditsMoveOnlyTheirFieldsAndReadBackLimited) {
    const auto lines = tableLines();
    const auto frozen = frozenBits(lines);
    std::mt19937 random(GetParam());
    const std::string printable = [] {
        std::string s;
        for (char c = ' '; c <= '~'; ++c) {
            s += c;
        }
        return s;
    }();

    for (int round = 0; round < 40; ++round) {
        TByteBuffer original(256, 0);
        for (int i = 0; i < 256; ++i) {
            original[static_cast<uint16_t>(i)] = static_cast<uint8_t>(random());
        }
        TFieldList list;
        ASSERT_EQ(list.build(&original), TFieldList::stOk);

        // A load and a store with no edit leave the image as it was.
        TByteBuffer image(original);
        ASSERT_EQ(list.storeAll(image), TFieldList::stOk);
        ASSERT_EQ(0, std::memcmp(image.data(), original.data(), 256)) << "round " << round;
        TByteBuffer blank(256, 0);
        ASSERT_EQ(list.storeAll(blank), TFieldList::stOk);
        for (int a = 0; a < 106 * 8; ++a) {
            ASSERT_EQ(bitAt(blank, a), a == 72 ? false : bitAt(original, a)) << "bit " << a;
        }

        // Random edits, each checked right after its set.
        std::map<int, bool> edited;
        uint32_t codeA = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const Line& l = lines[i];
            TFieldDescriptor& field = list[i];
            if (l.id == 0 || l.id == 3066 || l.id == 3067 || l.id == 3068 || l.id == 3069 ||
                l.id == 3070 || random() % 3 == 0) {
                continue; // dependents are checked through the fields they follow
            }
            edited[l.id] = true;
            const std::string where =
                "round " + std::to_string(round) + " field " + std::to_string(l.id);
            switch (l.kind) {
            case 1:
            case 16: {
                const auto mask = static_cast<uint16_t>(1u << (random() % 16));
                const auto w = static_cast<uint16_t>(random());
                field.setItemMask(mask);
                field.setWord(w);
                ASSERT_EQ((get(field, mask) & mask) != 0, (w & mask) != 0) << where;
                break;
            }
            case 2:
            case 6:
            case 7:
            case 9:
            case 12: {
                // A legal index of the field: every stored form must give it back.
                const uint32_t items = l.kind == 7   ? 5
                                       : l.kind == 2 ? 1u << l.width
                                                     : (1u << l.width) - 1;
                const auto index = static_cast<uint16_t>(random() % items);
                field.setWord(index);
                ASSERT_EQ(get(field, 1), index) << where;
                break;
            }
            case 3:
            case 14: {
                const std::string text = randomNumberText(random);
                const uint32_t v = referenceNumber(text);
                const auto minimum = static_cast<uint32_t>(l.extra[0]);
                const auto maximum = static_cast<uint32_t>(l.extra[1]);
                const uint32_t limited = std::clamp(v, minimum, maximum);
                field.setText(text);
                ASSERT_EQ(field.text(), std::to_string(limited)) << where << " \"" << text << '"';
                ASSERT_EQ(field.outOfRange(), v != limited) << where << " \"" << text << '"';
                break;
            }
            case 13: {
                std::string text = randomNumberText(random);
                if (random() % 2) {
                    text = std::to_string(random() % 1100000000u);
                }
                const uint32_t v = referenceNumber(text);
                const uint32_t limited = limitAddress(v);
                field.setText(text);
                ASSERT_EQ(field.text(), formatted(limited >= 2101249 ? "%09ld" : "%07ld", limited))
                    << where << " \"" << text << '"';
                ASSERT_EQ(field.outOfRange(), v != limited) << where;
                if (l.id == 3053) {
                    codeA = limited;
                    ASSERT_EQ(get(*list.find(3067), 1), limited >= 2101249 ? 1 : 0) << where;
                } else {
                    ASSERT_EQ(get(*list.find(3068), 1), limited >= 2101249 ? 1 : 0) << where;
                    if (edited.count(3053)) {
                        const bool shared =
                            limited >= 2101249 && codeA >= 2101249 &&
                            (limited - 2068481) % 32768 == (codeA - 2068481) % 32768;
                        ASSERT_EQ(get(*list.find(3066), 1), shared ? 1 : 0) << where;
                    }
                }
                break;
            }
            case 4: {
                const std::string text = randomText(random, printable, l.width / 8 + 3);
                field.setText(text);
                const char fill = l.id == 3043 ? ' ' : '0';
                ASSERT_EQ(field.text(), padded(text, l.width / 8, fill)) << where;
                break;
            }
            case 10: {
                const std::string text =
                    randomText(random, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 abc!", 13);
                field.setText(text);
                ASSERT_EQ(field.text(), padded(text, 10, ' ')) << where;
                break;
            }
            case 11: {
                const std::string text = randomText(random, "0123456789 -", 15);
                field.setText(text);
                ASSERT_EQ(field.text(), padded(text, 12, ' ')) << where;
                break;
            }
            case 5: {
                std::string text = randomNumberText(random);
                if (random() % 2) {
                    text = std::to_string(928500000 + random() % 4000000);
                }
                const uint32_t v = referenceNumber(text);
                const bool inBand = v == 0 || (v >= 929000000 && v <= 932000000);
                const long accepted = inBand ? v / 10 * 10 : 0;
                const std::string timerBefore = list.find(3070)->text();
                field.setText(text);
                ASSERT_EQ(field.text(), formatted("%09ld", accepted)) << where << " \"" << text;
                ASSERT_EQ(field.outOfRange(), !inBand) << where;
                ASSERT_EQ(list.find(3069)->text(), std::to_string(TClockCode::select(accepted)))
                    << where;
                // The timer value keeps its meaning when the table can carry it over.
                const int before = std::stoi(timerBefore);
                if (before >= 6 && before <= 12) {
                    const int column = TLevelField::columnOf(TClockCode::select(accepted));
                    const uint8_t entry = TLevelField::table[before - 6][column];
                    int expected = 13;
                    for (int row = 6; row <= 12 && expected == 13; ++row) {
                        if (TLevelField::table[row - 6][column] == entry) {
                            expected = row;
                        }
                    }
                    ASSERT_EQ(list.find(3070)->text(), std::to_string(expected)) << where;
                }
                break;
            }
            default:
                FAIL() << "unexpected kind " << l.kind;
            }
        }

        ASSERT_EQ(list.storeAll(image), TFieldList::stOk);
        for (const int a : frozen) {
            ASSERT_EQ(bitAt(image, a), bitAt(original, a))
                << "round " << round << ": frozen bit " << a % 8 << " of byte " << a / 8;
        }
        // Fields that were not edited, and do not follow one that was, keep their bits.
        for (const Line& l : lines) {
            const bool follows =
                l.id == 3066 || l.id == 3067 || l.id == 3068 || l.id == 3069 || l.id == 3070;
            if (l.id == 0 || edited.count(l.id) || follows) {
                continue;
            }
            for (int k = 0; k < l.width; ++k) {
                const int a = 8 * l.byte + l.bit + k;
                ASSERT_EQ(bitAt(image, a), bitAt(original, a))
                    << "round " << round << ": unedited field " << l.id << " bit " << k;
            }
        }
        // What was stored loads back to the same texts and words.
        TFieldList again;
        ASSERT_EQ(again.build(&image), TFieldList::stOk);
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i].dataSize() == 2) {
                ASSERT_EQ(get(again[i], 1), get(list[i], 1)) << list[i].id();
            } else if (list[i].dataSize() > 2) {
                ASSERT_EQ(again[i].text(), list[i].text()) << list[i].id();
            }
        }
    }
}

// Names each case after its seed, such as Seed1234, so a single failing run can be picked out by
// name.
INSTANTIATE_TEST_SUITE_P(Seeds, FieldListProperty, ::testing::Values(1u, 2u, 3u, 1234u, 98765u),
                         [](const auto& info) { return "Seed" + std::to_string(info.param); });
