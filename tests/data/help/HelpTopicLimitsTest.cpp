// The help topics of the option fields held to the tables the program works with, wherever a
// topic quotes them with a number: where a field lives in the codeplug and how its choices
// are stored, its range, how many characters can be typed, what replaces a value out of range,
// what a new codeplug holds, what a hidden field holds, the messages, and the worked examples
// of Program Pager Sequential. A topic that states a limit the program does not have fails.
//
// The topics are read from their sources (data/help) with white space joined, and searched
// for the phrases the topics use:
//
//   storage      "Codeplug: byte N[, bit B | , bits B and C]", "bytes N to M", "bytes N and
//                M", further "byte N[, bit B]" in the same part; "(0 = Chirp, 1 =
//                Vibrate)", "(1 = marked)", "0 for 2 seconds", "Beep Tone 1", "(this one:
//                N)": the field map line (TFieldList) and the bits stored for each choice
//   ranges       "N to M": the field map's minimum and maximum (both ranges of an address,
//                the gap between them, the wraps of Program Pager Sequential), a choice's
//                item count, the clock-scaled timer's conversion table
//   lengths      "Up to N digits|letters|characters", "one digit": the dialog line's
//                length; "N characters": the field's bytes
//   replacements "[above|below|more than] N [to M] [is replaced] by R": that value, typed
//                into the field, comes back as R, and can be typed at all; the N of
//                "above N" is the bound itself, which stays
//   frequency    "Legal values: F, or F1 to F2", "F1 and F2 are out of range": the bands
//   new codeplug "In a new codeplug: ...", "A new codeplug holds N": the default codeplug
//                of the build through the field list and the controls' items
//   hidden       "hold Code B N, Frame N, Battery Cycle N and Type T", "holds X, which Ok
//                stores": the default lines of the option tables
//   messages     a quoted "*** Title *** text": the message of the field (id - 2000)
//   sequential   "Code A N with Phase P and Frame F gives Code A N' with Phase P' and Frame
//                F'", "Code A N is on Frame F and Phase P", "Code A N's own are Phase P and
//                Frame F": TSequentialNumbers and TCapcode
//
// Each test names the topics it must find its phrases in, so that a topic reworded past the
// patterns fails instead of passing unread. Not held here: the texts that are no numbers
// (Inventory, Display Entry and Pager Password in a new codeplug), the display code and
// scramble tables, the clock codes of the frequency (docs/help.md, "Tests").
#include "programmer/codeplug/model/TAddressField.h"
#include "programmer/codeplug/model/TCapcode.h"
#include "programmer/codeplug/model/TFieldKind.h"
#include "programmer/codeplug/model/TFrequencyField.h"
#include "programmer/codeplug/model/TLevelField.h"
#include "programmer/codeplug/model/TSequentialNumbers.h"
#include "programmer/codeplug/tables/TControlTransfer.h"
#include "programmer/codeplug/tables/TDefaultDef.h"
#include "programmer/shell/data/MessageTable.h"
#include "tests/programmer/archive/sheet/TSheetCodeplug.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Every run of white space made one blank, so that a phrase may break across lines.
std::string joined(const std::string& text) {
    std::string out;
    bool blank = false;
    for (const char c : text) {
        if (std::isspace(static_cast<unsigned char>(c)) != 0) {
            blank = !out.empty();
            continue;
        }
        if (blank) {
            out += ' ';
            blank = false;
        }
        out += c;
    }
    return out;
}

// The topic sources by help context, joined.
const std::map<int, std::string>& topics() {
    static const std::map<int, std::string> found = [] {
        std::map<int, std::string> t;
        for (const auto& entry : fs::directory_iterator(VORPAGER_HELP_SOURCES)) {
            const std::string name = entry.path().filename().string();
            if (name.size() > 5 && name.ends_with(".txt") &&
                name.find_first_not_of("0123456789") == 4) {
                std::ifstream in(entry.path());
                t[std::stoi(name.substr(0, 4))] =
                    joined(std::string(std::istreambuf_iterator<char>(in), {}));
            }
        }
        return t;
    }();
    return found;
}

unsigned long long number(const std::string& digits) {
    return std::stoull(digits);
}

bool sameWords(std::string a, std::string b) {
    auto lower = [](std::string& s) {
        for (char& c : s) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    };
    lower(a);
    lower(b);
    return a == b;
}

// A text matched as it is inside a pattern.
std::string escaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (std::string_view("\\^$.|?*+()[]{}").find(c) != std::string_view::npos) {
            out += '\\';
        }
        out += c;
    }
    return out;
}

// The part of a topic after "Codeplug: ", where it says how the field is stored.
std::string storagePart(const std::string& text) {
    const std::size_t at = text.find("Codeplug: ");
    return at == std::string::npos ? std::string() : text.substr(at + 10);
}

// A message box's text as a topic quotes it: without the centring bytes, white space joined.
std::string quoted(std::string_view message) {
    std::string text(message);
    text.erase(std::remove(text.begin(), text.end(), '\x03'), text.end());
    return joined(text);
}

template <typename Each>
void forEachMatch(const std::string& text, const std::regex& pattern, Each&& each) {
    for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it) {
        each(*it);
    }
}

class HelpTopicLimits : public testing::Test {
protected:
    // The option fields with a topic of their own: 3005 to 3072 where the field map has the
    // id or the cluster it is an item of (the unused contexts and the address code displays
    // have no field).
    std::vector<int> fieldTopics() {
        std::vector<int> ids;
        for (const auto& [context, text] : topics()) {
            if (context >= 3005 && context <= 3072 && fieldOf(context) != nullptr) {
                ids.push_back(context);
            }
        }
        return ids;
    }
    // The dialog line whose control covers the id, or nullptr (3069 and 3070 have none).
    const TControlDef* controlOf(int id) {
        for (uint16_t g = 1000; g <= 1004; ++g) {
            for (const TControlDef* d = codeplug.groups.group(g); d != nullptr; d = d->next()) {
                if (d->covers(static_cast<uint16_t>(id))) {
                    return d;
                }
            }
        }
        return nullptr;
    }
    // The descriptor a topic's id stands for: its own, or that of the cluster it is an item
    // of (the items of radio buttons share one field).
    TFieldDescriptor* fieldOf(int id) {
        if (TFieldDescriptor* own = codeplug.fields.find(static_cast<uint16_t>(id))) {
            return own;
        }
        const TControlDef* control = controlOf(id);
        return control != nullptr ? codeplug.fields.find(control->id()) : nullptr;
    }
    bool isRadio(const TControlDef* c) { return c != nullptr && c->kind() == 2; }
    bool isCheckBox(const TControlDef* c) { return c != nullptr && c->kind() == 1; }
    // The control's record word (radio: the chosen item; check boxes: a bit per item).
    uint16_t clusterWord(const TControlDef& c) {
        char record[16] = {};
        TControlTransfer::load(c, codeplug.fields, record, sizeof record);
        uint16_t word = 0;
        std::memcpy(&word, record, sizeof word);
        return word;
    }
    std::string controlText(const TControlDef& c) {
        char record[16] = {};
        TControlTransfer::load(c, codeplug.fields, record, sizeof record);
        return std::string(record);
    }
    // The bits the field stores (a field within one byte) after the control was given `word`.
    unsigned storedFor(const TControlDef& c, TFieldDescriptor& d, uint16_t word) {
        codeplug.setWord(c.id(), word);
        const unsigned bits = codeplug.image[d.byte()] >> d.startBit();
        return bits & ((1u << d.width()) - 1u);
    }
    // The item of a cluster a topic's words name ("2 Seconds", "2" for "2 minutes"); -1.
    int itemNamed(const TControlDef& c, const std::string& words) {
        for (std::size_t i = 0; i < c.items().size(); ++i) {
            const std::string& label = c.items()[i];
            if (sameWords(label, words) ||
                sameWords(label.substr(0, words.size() + 1), words + " ")) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    // The checks each topic was held to, by kind.
    void checked(int topic, const char* kind) { seen_[topic].insert(kind); }
    void expectChecked(const char* kind, const std::vector<int>& topicsWithIt) {
        for (const int topic : topicsWithIt) {
            EXPECT_EQ(seen_[topic].count(kind), 1u)
                << "topic " << topic << " states no " << kind << " this test can read";
        }
    }

    TSheetCodeplug codeplug;

private:
    std::map<int, std::set<std::string>> seen_;
};

TEST_F(HelpTopicLimits, WhereEachFieldLivesAndHowItsChoicesAreStored) {
    const std::regex first(
        R"(^[^.]*?bytes? (\d+)(?: (?:to|and) (\d+))?(?:, bits? (\d)(?: and (\d))?)?)");
    const std::regex further(R"(bytes? (\d+)(?:, bit (\d))?)");
    const std::regex valueIs(R"((\d+) = ([A-Za-z0-9-]+(?: [A-Za-z0-9-]+)*?)(?=[,;)]))");
    const std::regex valueFor(R"((\d+) for ([^,()]+?)(?=,| \(|\)|$))");
    const std::regex thisOne(R"(this one: (\d+))");
    for (const int id : fieldTopics()) {
        SCOPED_TRACE("topic " + std::to_string(id));
        const std::string part = storagePart(topics().at(id));
        TFieldDescriptor* d = fieldOf(id);
        const TControlDef* c = controlOf(id);
        std::smatch m;
        ASSERT_TRUE(std::regex_search(part, m, first)) << "no \"Codeplug: byte ...\"";
        checked(id, "storage");
        EXPECT_EQ(number(m[1]), d->byte());
        if (m[2].matched) {
            EXPECT_EQ(d->startBit(), 0);
            EXPECT_EQ((number(m[2]) - number(m[1]) + 1) * 8, d->width());
        } else if (m[3].matched) {
            EXPECT_EQ(number(m[3]), d->startBit());
            EXPECT_EQ(m[4].matched ? number(m[4]) - number(m[3]) + 1 : 1, d->width());
        } else {
            EXPECT_EQ(d->startBit(), 0);
            EXPECT_EQ(d->width(), 8);
        }
        // Other bytes named beside it belong to some option.
        const std::string rest = m.suffix();
        forEachMatch(rest, further, [&](const std::smatch& b) {
            const auto byte = number(b[1]);
            const bool found =
                std::any_of(codeplug.fields.begin(), codeplug.fields.end(), [&](const auto& f) {
                    if (f->id() == 0 || byte < f->byte() || byte >= f->byte() + f->imageSpan()) {
                        return false;
                    }
                    const auto bit = b[2].matched ? number(b[2]) : f->startBit();
                    return f->imageSpan() > 1 ||
                           (bit >= f->startBit() && bit < f->startBit() + f->width());
                });
            EXPECT_TRUE(found) << "no option lives at " << b.str();
        });
        if (c == nullptr || d->width() > 8) {
            continue;
        }
        const int item = id - c->id();
        // What each choice stores.
        forEachMatch(part, valueIs, [&](const std::smatch& v) {
            const std::string name = v[2];
            if (isCheckBox(c) && (name == "marked" || name == "not marked")) {
                const uint16_t word = name == "marked" ? uint16_t(1u << item) : 0;
                EXPECT_EQ(storedFor(*c, *d, word), number(v[1])) << v.str();
                checked(id, "stored values");
            } else if (isRadio(c)) {
                const int named = itemNamed(*c, name);
                ASSERT_GE(named, 0) << "no item " << name;
                EXPECT_EQ(storedFor(*c, *d, static_cast<uint16_t>(named)), number(v[1])) << v.str();
                checked(id, "stored values");
            }
        });
        if (isRadio(c)) {
            forEachMatch(part, valueFor, [&](const std::smatch& v) {
                const int named = itemNamed(*c, v[2]);
                ASSERT_GE(named, 0) << "no item " << v[2];
                EXPECT_EQ(storedFor(*c, *d, static_cast<uint16_t>(named)), number(v[1])) << v.str();
                checked(id, "stored values");
            });
            // "Beep Tone 1, Arpeggio 2": labels of a word or more, never a lone letter.
            for (std::size_t i = 0; i < c->items().size(); ++i) {
                if (c->items()[i].size() < 3) {
                    continue;
                }
                const std::regex labelled(escaped(c->items()[i]) + R"( (\d+)(?=[,;) ]))");
                forEachMatch(part, labelled, [&](const std::smatch& v) {
                    EXPECT_EQ(storedFor(*c, *d, static_cast<uint16_t>(i)), number(v[1])) << v.str();
                    checked(id, "stored values");
                });
            }
            if (std::regex_search(part, m, thisOne)) {
                EXPECT_EQ(storedFor(*c, *d, static_cast<uint16_t>(item)), number(m[1]));
                checked(id, "stored values");
            }
        }
    }
    expectChecked("storage", fieldTopics());
    expectChecked("stored values", {3005, 3008, 3018, 3023, 3024, 3025, 3033, 3034, 3035, 3036,
                                    3037, 3038, 3042, 3045, 3048, 3049, 3052, 3060, 3061});
}

// "N to M" the way the program has it, for the number fields and the choices.
TEST_F(HelpTopicLimits, RangesLengthsAndReplacementsAreThoseOfTheTables) {
    const std::regex range(R"((bytes? |from )?(\d+) to (\d+)( by)?)");
    const std::regex upTo(R"([Uu]p to (\d+) (?:digits|letters|characters))");
    const std::regex characters(R"((?:^|[^o] )(\d+) characters)");
    const std::regex replaced(
        R"((?:(above|below|more than) )?(\d+)(?: to (\d+))? (?:is replaced )?by (\d+))");
    // Flags that quote the range of the address they describe.
    const std::map<int, int> rangeOf = {{3066, 3058}, {3067, 3053}, {3068, 3058}};
    for (const int id : fieldTopics()) {
        SCOPED_TRACE("topic " + std::to_string(id));
        const std::string& text = topics().at(id);
        TFieldDescriptor* d = fieldOf(rangeOf.count(id) != 0 ? rangeOf.at(id) : id);
        const TControlDef* c = controlOf(id);
        ASSERT_NE(d, nullptr);
        std::set<std::pair<unsigned long long, unsigned long long>> allowed;
        const auto* n = dynamic_cast<const TNumberField*>(d);
        if (const auto* a = dynamic_cast<const TAddressField*>(d)) {
            allowed = {{a->minimum(), a->maximum()},
                       {a->longMinimum(), a->longMaximum()},
                       {a->maximum() + 1ull, a->longMinimum() - 1ull},
                       {a->maximum(), a->minimum()},
                       {a->longMaximum(), a->longMinimum()}};
        } else if (d->kind() == fkClockScaledLevel) {
            // The values the conversion table holds; it has no control to type into.
            allowed = {{6, 6 + TLevelField::table.size() - 1}};
        } else if (n != nullptr) {
            allowed = {{n->minimum(), n->maximum()}};
        } else if (d->kind() == fkIndex && c != nullptr) {
            allowed = {{0, c->itemCount() - 1u}};
        }
        if (!allowed.empty()) {
            // A choice's numbers are those it is stored as; elsewhere its topic may speak of
            // the hours a clock shows.
            const std::string searched = d->kind() == fkIndex ? storagePart(text) : text;
            forEachMatch(searched, range, [&](const std::smatch& r) {
                if (r[1].matched && r[1].str().starts_with("byte")) {
                    return; // where it is stored: the storage test's
                }
                if (r[4].matched) {
                    return; // a replacement, below
                }
                EXPECT_EQ(allowed.count({number(r[2]), number(r[3])}), 1u)
                    << "the program has no range " << r[2] << " to " << r[3];
                checked(id, "range");
            });
        }
        if (c != nullptr && c->kind() == 3) {
            forEachMatch(text, upTo, [&](const std::smatch& u) {
                EXPECT_EQ(number(u[1]), c->length()) << u.str();
                checked(id, "length");
            });
            if (text.find("one digit") != std::string::npos) {
                EXPECT_EQ(c->length(), 1) << "one digit";
                checked(id, "length");
            }
        }
        if (d->kind() == fkText || d->kind() == fkDisplayCodes || d->kind() == fkScrambledText) {
            forEachMatch(text, characters, [&](const std::smatch& u) {
                EXPECT_EQ(number(u[1]) * 8, d->width()) << u.str();
                checked(id, "length");
            });
        }
        if (n == nullptr || rangeOf.count(id) != 0 || c == nullptr) {
            continue;
        }
        // What the topic says replaces a value: typed into the field, it must come back so.
        const unsigned long long typeable = std::stoull(std::string(c->length(), '9'));
        forEachMatch(text, replaced, [&](const std::smatch& r) {
            std::vector<unsigned long long> values;
            const unsigned long long v = number(r[2]);
            if (r[1].matched) {
                // "above 127": 127 is the bound itself, which stays as it is.
                d->setText(std::to_string(v));
                EXPECT_FALSE(d->outOfRange()) << r.str() << ": " << v << " is no bound";
                EXPECT_EQ(number(d->text()), v) << r.str();
            }
            if (r[1] == "below") {
                values.push_back(v - 1);
            } else if (r[1].matched) {
                values.push_back(v + 1); // above, more than
            } else {
                values.push_back(v);
                if (r[3].matched) {
                    values.push_back(number(r[3]));
                }
            }
            for (const unsigned long long value : values) {
                EXPECT_LE(value, typeable) << r.str() << ": " << value << " cannot be typed into "
                                           << c->length() << " places";
                d->setText(std::to_string(value));
                EXPECT_TRUE(d->outOfRange()) << r.str() << ": " << value;
                EXPECT_EQ(number(d->text()), number(r[4])) << r.str() << ": " << value;
            }
            checked(id, "replacement");
        });
    }
    expectChecked("range", {3045, 3046, 3047, 3048, 3053, 3054, 3057, 3058, 3059, 3062, 3063, 3067,
                            3068, 3070});
    expectChecked("length", {3014, 3015, 3043, 3053, 3054, 3057, 3058, 3059, 3062, 3063, 3065});
    expectChecked("replacement", {3053, 3054, 3057, 3058, 3059, 3062, 3063});
}

TEST_F(HelpTopicLimits, TheFrequencyBandsAreTheFieldsOwn) {
    const std::string& text = topics().at(3044);
    // MHz with five decimals, in Hz.
    auto hertz = [](const std::string& mhz) {
        std::string digits = mhz;
        digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
        return std::stoull(digits) * 10;
    };
    auto inBand = [](unsigned long long f) {
        return std::any_of(TFrequencyField::bands.begin(), TFrequencyField::bands.end(),
                           [&](const auto& b) {
                               return f >= static_cast<unsigned long long>(b.low) &&
                                      f <= static_cast<unsigned long long>(b.high);
                           });
    };
    std::smatch m;
    ASSERT_TRUE(std::regex_search(
        text, m,
        std::regex(R"(Legal values: (\d{3}\.\d{5}), or (\d{3}\.\d{5}) to (\d{3}\.\d{5}))")));
    std::set<std::pair<unsigned long long, unsigned long long>> stated = {
        {hertz(m[1]), hertz(m[1])}, {hertz(m[2]), hertz(m[3])}};
    std::set<std::pair<unsigned long long, unsigned long long>> bands;
    for (const auto& b : TFrequencyField::bands) {
        bands.insert(
            {static_cast<unsigned long long>(b.low), static_cast<unsigned long long>(b.high)});
    }
    EXPECT_EQ(stated, bands);
    ASSERT_TRUE(std::regex_search(
        text, m, std::regex(R"((\d{3}\.\d{5}) and (\d{3}\.\d{5}) are out of range)")));
    for (const std::string& outside : {m[1].str(), m[2].str()}) {
        EXPECT_FALSE(inBand(hertz(outside))) << outside;
        TFieldDescriptor* d = codeplug.fields.find(3044);
        d->setText(std::to_string(hertz(outside)));
        EXPECT_TRUE(d->outOfRange()) << outside;
        EXPECT_EQ(d->text(), "000000000") << "replaced by 000.00000";
    }
}

TEST_F(HelpTopicLimits, WhatANewCodeplugHolds) {
    const std::regex newCodeplug(
        R"((?:In a new codeplug: |A new codeplug holds )(.+?)(?:\.(?: |$)|;|$))");
    const std::regex leadingNumber(R"(^(\d+)(?:\.(\d+))?)");
    const std::regex codeA(R"(Code A (\d+))");
    const std::regex clockCode(R"(clock code (\d+))");
    for (const int id : fieldTopics()) {
        SCOPED_TRACE("topic " + std::to_string(id));
        const std::string& text = topics().at(id);
        std::smatch m;
        if (!std::regex_search(text, m, newCodeplug)) {
            continue;
        }
        const std::string value = m[1];
        TFieldDescriptor* d = fieldOf(id);
        const TControlDef* c = controlOf(id);
        std::smatch v;
        if (isCheckBox(c) && (value == "marked" || value == "not marked")) {
            const bool marked = (clusterWord(*c) & (1u << (id - c->id()))) != 0;
            EXPECT_EQ(marked, value == "marked");
            checked(id, "new codeplug");
        } else if (isRadio(c)) {
            const std::string words = value.substr(0, value.find(','));
            const int named = itemNamed(*c, words);
            ASSERT_GE(named, 0) << "no item " << words;
            EXPECT_EQ(clusterWord(*c), named) << value;
            checked(id, "new codeplug");
        } else if (std::regex_search(value, v, leadingNumber)) {
            if (d->kind() == fkBcdFrequency) {
                // MHz with five decimals against the Hz of the field's text.
                EXPECT_EQ(number(v[1].str() + v[2].str()) * 10, number(d->text())) << value;
            } else {
                EXPECT_EQ(number(v[1]), number(d->text())) << value;
                if (value.size() > 1 && value[0] == '0') {
                    EXPECT_EQ(value.substr(0, v[1].length()), d->text()) << "as shown";
                }
            }
            checked(id, "new codeplug");
        }
        // What else the statement names.
        forEachMatch(value, codeA, [&](const std::smatch& a) {
            EXPECT_EQ(number(a[1]), number(codeplug.fields.find(3053)->text())) << a.str();
        });
        forEachMatch(value, clockCode, [&](const std::smatch& k) {
            EXPECT_EQ(number(k[1]), number(codeplug.fields.find(3069)->text())) << k.str();
        });
    }
    expectChecked("new codeplug", {3005, 3018, 3023, 3033, 3036, 3038, 3044, 3045, 3049, 3053,
                                   3054, 3057, 3058, 3059, 3060, 3062, 3063, 3064, 3065, 3070});
}

// The values the default lines give hidden controls, which Ok stores.
TEST_F(HelpTopicLimits, WhatHiddenFieldsHold) {
    const std::regex codeB(R"(hold Code B (\d+), Frame (\d+), Battery Cycle (\d+) and Type (\w+))");
    // "it is hidden and holds X", "the group is hidden and holds X", "Date Format is hidden
    // with its label and holds X".
    const std::regex holds(
        R"((it|the group|[A-Z][A-Za-z]*(?: [A-Z][A-Za-z]*)*) is hidden(?: with its label| together with its label)? and holds ([^,.]+), which Ok stores)");
    // The default line's value for a target control, as its text or its item.
    auto defaultFor = [&](uint16_t target) -> const TDefaultDef* {
        for (uint16_t g = 1000; g <= 1004; ++g) {
            const TControlDef* first = codeplug.groups.group(g);
            if (first == nullptr) {
                continue;
            }
            for (const TDefaultDef& def : first->defaults()) {
                if (def.target == target) {
                    return &def;
                }
            }
        }
        return nullptr;
    };
    // The value as a topic says it: a radio button's item, the check boxes marked ("nothing
    // marked", "Reminder Alert only"), or the text.
    auto itemOf = [&](const TDefaultDef& def) -> std::string {
        const TControlDef* c = controlOf(def.target);
        if (c == nullptr || def.text.empty() || def.text[0] != '#') {
            return def.text;
        }
        const auto word = std::stoul(def.text.substr(1));
        if (isRadio(c)) {
            return word < c->items().size() ? c->items()[word] : std::string("?");
        }
        std::vector<std::string> marked;
        for (std::size_t i = 0; i < c->items().size(); ++i) {
            if ((word & (1u << i)) != 0) {
                marked.push_back(c->items()[i]);
            }
        }
        return marked.empty()       ? "nothing marked"
               : marked.size() == 1 ? marked[0] + " only"
                                    : "several";
    };
    // The control a topic names by its label.
    auto controlLabelled = [&](const std::string& name) -> const TControlDef* {
        for (uint16_t g = 1000; g <= 1004; ++g) {
            for (const TControlDef* d = codeplug.groups.group(g); d != nullptr; d = d->next()) {
                std::string label = d->labelText();
                label.erase(std::remove(label.begin(), label.end(), '~'), label.end());
                if (label == name) {
                    return d;
                }
            }
        }
        return nullptr;
    };
    for (const int id : fieldTopics()) {
        SCOPED_TRACE("topic " + std::to_string(id));
        const std::string& text = topics().at(id);
        forEachMatch(text, codeB, [&](const std::smatch& m) {
            const std::pair<uint16_t, std::string> stated[] = {
                {3058, m[1]}, {3059, m[2]}, {3062, m[3]}, {3060, m[4]}};
            for (const auto& [target, value] : stated) {
                const TDefaultDef* def = defaultFor(target);
                ASSERT_NE(def, nullptr) << target;
                EXPECT_EQ(def->triggerItem, 3064) << target;
                EXPECT_EQ(itemOf(*def), value) << target;
            }
            checked(id, "hidden");
        });
        forEachMatch(text, holds, [&](const std::smatch& m) {
            const bool own = m[1] == "it" || m[1] == "the group";
            const TControlDef* c = own ? controlOf(id) : controlLabelled(m[1]);
            ASSERT_NE(c, nullptr) << "no control " << m[1];
            const TDefaultDef* def = defaultFor(c->id());
            ASSERT_NE(def, nullptr) << c->id();
            EXPECT_TRUE(sameWords(itemOf(*def), m[2])) << m.str() << ", not " << itemOf(*def);
            checked(id, "hidden");
        });
    }
    expectChecked("hidden", {3019, 3020, 3021, 3023, 3025, 3030, 3033, 3036, 3038, 3058, 3064});
}

TEST_F(HelpTopicLimits, TheMessagesAreQuotedAsTheProgramShowsThem) {
    const std::regex quote(R"re("(\*\*\*[^"]*)")re");
    for (const int id : fieldTopics()) {
        SCOPED_TRACE("topic " + std::to_string(id));
        const TControlDef* c = controlOf(id);
        forEachMatch(topics().at(id), quote, [&](const std::smatch& m) {
            ASSERT_NE(c, nullptr);
            std::string message = m[1];
            EXPECT_EQ(message, quoted(messageText(static_cast<Msg>(c->id() - 2000))));
            checked(id, "message");
        });
    }
    expectChecked("message", {3044, 3053, 3054, 3057, 3058, 3059, 3062, 3063});
}

// Every topic that tells how Program Pager Sequential moves Code A's phase and frame on shows
// it with a worked example, and the example is what the step does.
TEST_F(HelpTopicLimits, TheSequentialExamplesAreWhatTheStepDoes) {
    const std::regex example(
        R"(Code A (\d+) with Phase ([A-D]) and Frame (\d+) gives Code A (\d+) with Phase ([A-D]) and Frame (\d+))");
    const std::regex own(R"(Code A (\d+) is on Frame (\d+) and Phase ([A-D]))");
    const std::regex owns(R"(Code A (\d+)'s own are Phase ([A-D]) and Frame (\d+))");
    auto phase = [](const std::string& letter) { return static_cast<uint16_t>(letter[0] - 'A'); };
    TFieldList& fields = codeplug.fields;
    fields.find(3064)->setItemMask(1);
    fields.find(3064)->setWord(0); // Second Address off: Code A alone
    for (const auto& topic : topics()) {
        // Named copies: the lambdas below cannot capture a structured binding.
        const int id = topic.first;
        const std::string& text = topic.second;
        SCOPED_TRACE("topic " + std::to_string(id));
        forEachMatch(text, example, [&](const std::smatch& m) {
            fields.find(3053)->setText(m[1].str());
            fields.find(3054)->setText(m[3].str());
            fields.find(3045)->setItemMask(1);
            fields.find(3045)->setWord(phase(m[2]));
            TSequentialNumbers::advance(fields);
            EXPECT_EQ(number(fields.find(3053)->text()), number(m[4])) << m.str();
            EXPECT_EQ(fields.find(3045)->word(), phase(m[5])) << m.str();
            EXPECT_EQ(number(fields.find(3054)->text()), number(m[6])) << m.str();
            checked(id, "example");
        });
        forEachMatch(text, own, [&](const std::smatch& m) {
            EXPECT_EQ(TCapcode::defaultFrame(static_cast<uint32_t>(number(m[1]))), number(m[2]));
            EXPECT_EQ(TCapcode::defaultPhase(static_cast<uint32_t>(number(m[1]))), phase(m[3]));
        });
        forEachMatch(text, owns, [&](const std::smatch& m) {
            EXPECT_EQ(TCapcode::defaultPhase(static_cast<uint32_t>(number(m[1]))), phase(m[2]));
            EXPECT_EQ(TCapcode::defaultFrame(static_cast<uint32_t>(number(m[1]))), number(m[3]));
        });
    }
    expectChecked("example", {1027, 3045, 3046, 3047, 3048, 3053, 3054});
}

} // namespace
