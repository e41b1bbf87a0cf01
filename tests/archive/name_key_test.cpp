// Name keys and lead-byte rules: upper-casing, padding, checksum, and two-byte characters kept
// whole under the rule of the archive.
#include <gtest/gtest.h>

#include <string>

#include "archive/charset_rule.h"
#include "archive/name_key.h"

namespace {

// Checks how MakeNameKey turns a name into a key: it stops at a separator, upper-cases, pads with
// zeros to units of four bytes and sums the bytes. The charset rule decides which bytes form one
// character; a trail byte is neither folded nor taken for a separator. The table runs such names
// under each rule, and the last test ties code pages to the rules.
TEST(NameKeyTest, AbcGivesOneUnitAndChecksum198) {
    const NameKey key = MakeNameKey("abc", ShiftJisRule);
    EXPECT_EQ(key.units, 1);
    // 65 + 66 + 67, the sum of the upper-case bytes; the padding adds nothing.
    EXPECT_EQ(key.checksum, 198);
    // The length is given because a string built from the literal alone would stop at the zero.
    EXPECT_EQ(key.bytes, std::string("ABC\0", 4));
}

TEST(NameKeyTest, FourCharactersNeedASecondUnitForTheZero) {
    const NameKey key = MakeNameKey("abcd", ShiftJisRule);
    // At least one zero follows the name, so four characters overflow the first unit and the key
    // grows to eight bytes.
    EXPECT_EQ(key.units, 2);
    EXPECT_EQ(key.bytes, std::string("ABCD\0\0\0\0", 8));
}

TEST(NameKeyTest, StopsAtEitherSeparator) {
    size_t consumed = 0;
    EXPECT_EQ(MakeNameKey("ab\\cd", ShiftJisRule, &consumed).bytes, std::string("AB\0\0", 4));
    // Counts the bytes before the separator, which is itself not included.
    EXPECT_EQ(consumed, 2u);
    EXPECT_EQ(MakeNameKey("ab/cd", ShiftJisRule, &consumed).bytes, std::string("AB\0\0", 4));
}

struct TwoByteCase {
    const char* name;
    CharsetRule rule;
    const char* text;
    std::string expected;  // upper-case bytes without padding
};

// The literals are split because a hex escape takes every hex digit that follows: "\x82" joined to
// "a" would be read as the single escape \x82a.
const TwoByteCase kTwoByteCases[] = {
    // 0x95 0x5C is one Shift JIS character whose second byte is a backslash.
    {"ShiftJisTrailBackslashIsNoSeparator", ShiftJisRule,
     "\x95\x5C"
     "a",
     "\x95\x5C"
     "A"},
    {"ShiftJisTrailLetterIsNotFolded", ShiftJisRule,
     "\x82"
     "a"
     "b",
     "\x82"
     "a"
     "B"},
    {"ShiftJisHalfWidthKanaIsOneByte", ShiftJisRule,
     "\xB1"
     "a",
     "\xB1"
     "A"},
    {"HighBitTrailLetterIsNotFolded", HighBitRule,
     "\xB1"
     "a"
     "b",
     "\xB1"
     "a"
     "B"},
    {"HighBitTrailBackslashIsNoSeparator", HighBitRule,
     "\xC0\\"
     "a",
     "\xC0\\"
     "A"},
    {"LeadByteAtTheEndStandsAlone", HighBitRule, "a\xB1", "A\xB1"},
    {"Utf8CharacterIsKeptWhole", Utf8Rule,
     "\xC3\xA9"
     "a",
     "\xC3\xA9"
     "A"},
};

class TwoByteTest : public testing::TestWithParam<TwoByteCase> {};

TEST_P(TwoByteTest, KeepsTheCharacterWhole) {
    const TwoByteCase& c = GetParam();
    const NameKey key = MakeNameKey(c.text, c.rule);
    EXPECT_EQ(key.bytes.substr(0, c.expected.size()), c.expected);
    EXPECT_EQ(key.bytes.find_first_not_of('\0', c.expected.size()), std::string::npos);
    // The cast to uint8_t matters where char is signed: 0x95 must add 149, not -107. The first
    // case sums to 149 + 92 + 65 = 306.
    uint16_t checksum = 0;
    for (const char byte : c.expected)
        checksum = static_cast<uint16_t>(checksum + static_cast<uint8_t>(byte));
    EXPECT_EQ(key.checksum, checksum);
}

INSTANTIATE_TEST_SUITE_P(Rules, TwoByteTest, testing::ValuesIn(kTwoByteCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CharsetRuleTest, CodePagesSelectTheirRule) {
    EXPECT_EQ(CharsetRuleOfCodePage(932), ShiftJisRule);
    EXPECT_EQ(CharsetRuleOfCodePage(0), ShiftJisRule);
    EXPECT_EQ(CharsetRuleOfCodePage(936), HighBitRule);
    EXPECT_EQ(CharsetRuleOfCodePage(949), HighBitRule);
    EXPECT_EQ(CharsetRuleOfCodePage(950), HighBitRule);
    EXPECT_EQ(CharsetRuleOfCodePage(65001), Utf8Rule);
}

}  // namespace
