// Lead-byte rules: how many bytes the character at a point of a name or path takes.
#include "archive/charset_rule.h"

namespace {

size_t LengthByLeadByte(uint8_t lead, CharsetRule rule) {
    switch (rule) {
        case ShiftJisRule:
            return (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC) ? 2 : 1;
        case HighBitRule: return lead >= 0x80 ? 2 : 1;
        case Utf8Rule:
            if (lead >= 0xC2 && lead <= 0xDF) return 2;
            if (lead >= 0xE0 && lead <= 0xEF) return 3;
            if (lead >= 0xF0 && lead <= 0xF4) return 4;
            return 1;
    }
    return 1;
}

}  // namespace

CharsetRule CharsetRuleOfCodePage(uint32_t codePage) {
    // Names written on a UTF-8 system are read by the UTF-8 rule, as paths are.
    if (codePage == kUtf8CodePage) return Utf8Rule;
    return codePage == 936 || codePage == 949 || codePage == 950 ? HighBitRule : ShiftJisRule;
}

size_t CharacterLength(const char* text, CharsetRule rule) {
    const size_t wanted = LengthByLeadByte(static_cast<uint8_t>(text[0]), rule);
    size_t length = 1;
    while (length < wanted && text[length] != '\0') {
        // A UTF-8 character ends where its continuation bytes do.
        if (rule == Utf8Rule && (static_cast<uint8_t>(text[length]) & 0xC0) != 0x80) break;
        ++length;
    }
    return length;
}
