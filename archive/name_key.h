// The comparison key of one name: upper-cased bytes padded with zeros to whole 4-byte units,
// with the unit count and a 16-bit checksum that reject most candidates cheaply.
#pragma once

#include <cstdint>
#include <string>

#include "archive/charset_rule.h"

struct NameKey {
    uint16_t units = 0;
    uint16_t checksum = 0;
    std::string bytes;  // units × 4 bytes
};

// The key of the component at the start of text, which ends at the end of the text, a backslash
// or a slash; *consumed receives the bytes read (the separator excluded).
NameKey MakeNameKey(const char* text, CharsetRule rule, size_t* consumed = nullptr);
