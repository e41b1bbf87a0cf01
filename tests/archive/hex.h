// Hex fixtures: "41 42 E0 08" to bytes, and bytes back to text for failure messages.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// Builds the byte buffers the archive tests feed in: hex or plain text becomes a byte vector, and
// PackedBlockOf puts a nine-byte head in front of the tokens, so the result can go straight to the
// decoder.
inline std::vector<uint8_t> FromHex(const std::string& text) {
    std::vector<uint8_t> bytes;
    unsigned value = 0;
    int digits = 0;
    for (const char c : text) {
        const int digit = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                                 : -1;
        // Other characters leave value and digits alone, so "4 1" still gives 0x41; a single digit
        // left at the end is dropped.
        if (digit < 0) continue;
        value = value * 16 + static_cast<unsigned>(digit);
        if (++digits == 2) {
            bytes.push_back(static_cast<uint8_t>(value));
            value = 0;
            digits = 0;
        }
    }
    return bytes;
}

inline std::vector<uint8_t> FromText(const std::string& text) {
    return std::vector<uint8_t>(text.begin(), text.end());
}

// A packed block: head (rawSize, blockSize, escape) before the tokens.
inline std::vector<uint8_t> PackedBlockOf(uint32_t rawSize, uint8_t escape,
                                          const std::vector<uint8_t>& tokens) {
    std::vector<uint8_t> block(9);
    // The block size counts the head too: 4 token bytes give 13.
    const uint32_t blockSize = static_cast<uint32_t>(tokens.size() + 9);
    // Both sizes are stored lowest byte first: 300 becomes 2C 01 00 00.
    for (int i = 0; i < 4; ++i) {
        block[i] = static_cast<uint8_t>(rawSize >> (8 * i));
        block[4 + i] = static_cast<uint8_t>(blockSize >> (8 * i));
    }
    block[8] = escape;
    block.insert(block.end(), tokens.begin(), tokens.end());
    return block;
}
