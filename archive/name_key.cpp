// Name keys: both bytes of a two-byte character are kept unchanged and counted in the checksum;
// other bytes are upper-cased if they are a-z.
#include "archive/name_key.h"

NameKey MakeNameKey(const char* text, CharsetRule rule, size_t* consumed) {
    NameKey key;
    size_t at = 0;
    while (text[at] != '\0' && !IsPathSeparator(text[at])) {
        const size_t length = CharacterLength(text + at, rule);
        if (length == 1) {
            key.bytes.push_back(AsciiUpper(text[at]));
        } else {
            key.bytes.append(text + at, length);
        }
        at += length;
    }
    for (const char c : key.bytes)
        key.checksum = static_cast<uint16_t>(key.checksum + static_cast<uint8_t>(c));
    // At least one zero byte, then up to the next multiple of 4.
    key.bytes.resize((key.bytes.size() / 4 + 1) * 4, '\0');
    key.units = static_cast<uint16_t>(key.bytes.size() / 4);
    if (consumed != nullptr) *consumed = at;
    return key;
}
