// Rules for two-byte (or longer) characters in names and paths. Such a character is copied as a
// unit: never case-folded, and none of its later bytes is taken for a separator.
#pragma once

#include <cstddef>
#include <cstdint>

enum CharsetRule : int32_t {
    ShiftJisRule = 0,  // 0x81-0x9F and 0xE0-0xFC start a two-byte character
    HighBitRule = 1,   // every byte from 0x80 up starts a two-byte character
    Utf8Rule = 2,      // a lead byte C2-F4 and its continuation bytes form one character
};

constexpr uint32_t kUtf8CodePage = 65001;

// The rule a code page selects: 936, 949 and 950 the high-bit rule, 65001 (UTF-8) the UTF-8
// rule, every other one Shift JIS.
CharsetRule CharsetRuleOfCodePage(uint32_t codePage);

// Bytes of the character that starts at text[0]; 1 for a plain byte. Never reaches past a zero
// byte, so a lead byte right before the end of a text stands alone.
size_t CharacterLength(const char* text, CharsetRule rule);

inline bool IsPathSeparator(char c) { return c == '\\' || c == '/'; }
inline char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }
