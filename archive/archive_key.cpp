// Key derivation and unscrambling. The scrambler's constants live here and nowhere else: an
// archive can be read only with the values it was written with.
#include "archive/archive_key.h"

#include <cstring>

namespace {

// Constants of the scrambler.
constexpr uint8_t kNoKeyFill = 0x5A;          // every byte of the key when there is no string
constexpr uint8_t kFallbackKeyByte = 0xC5;    // every byte of the fallback key
constexpr uint8_t kMask2 = 0x3C;
constexpr uint8_t kMask5 = 0xA7;
constexpr uint8_t kMask9 = 0x61;
constexpr uint8_t kMask10 = 0x9E;
constexpr uint8_t kMask11 = 0xD2;
constexpr int kRotate1 = 3;  // all rotations turn towards the high bit
constexpr int kRotate3 = 2;
constexpr int kRotate7 = 6;
constexpr int kRotate8 = 5;
constexpr int kRotate10 = 1;

constexpr size_t kKeyLength = 12;

uint8_t RotateLeft(uint8_t byte, int count) {
    return static_cast<uint8_t>((byte << count) | (byte >> (8 - count)));
}

void XorBytes(uint8_t* bytes, size_t count, uint64_t fileOffset, const ArchiveKey& key) {
    size_t keyIndex = static_cast<size_t>(fileOffset % kKeyLength);
    for (size_t i = 0; i < count; ++i) {
        bytes[i] ^= key[keyIndex];
        keyIndex = keyIndex + 1 == kKeyLength ? 0 : keyIndex + 1;
    }
}

}  // namespace

ArchiveKey DeriveArchiveKey(const char* keyString) {
    ArchiveKey key;
    const size_t length = keyString == nullptr ? 0 : strnlen(keyString, kKeyLength);
    for (size_t i = 0; i < kKeyLength; ++i) {
        key[i] = length == 0 ? kNoKeyFill : static_cast<uint8_t>(keyString[i % length]);
    }
    key[0] = static_cast<uint8_t>(~key[0]);
    key[1] = RotateLeft(key[1], kRotate1);
    key[2] ^= kMask2;
    key[3] = static_cast<uint8_t>(~RotateLeft(key[3], kRotate3));
    key[4] = static_cast<uint8_t>(~key[4]);
    key[5] ^= kMask5;
    key[6] = static_cast<uint8_t>(~key[6]);
    key[7] = static_cast<uint8_t>(~RotateLeft(key[7], kRotate7));
    key[8] = RotateLeft(key[8], kRotate8);
    key[9] ^= kMask9;
    key[10] = RotateLeft(key[10], kRotate10) ^ kMask10;
    key[11] ^= kMask11;
    return key;
}

ArchiveKey FallbackArchiveKey() {
    ArchiveKey key;
    key.fill(kFallbackKeyByte);
    return key;
}

void UnscrambleBytes(uint8_t* bytes, size_t count, uint64_t fileOffset, const ArchiveKey& key) {
    if (count < kKeyLength) {
        XorBytes(bytes, count, fileOffset, key);
        return;
    }
    // Byte by byte up to the first offset that is a multiple of 12, then whole groups of 12 as
    // three 32-bit XORs with the key read as three words, then the rest byte by byte.
    const size_t head = static_cast<size_t>((kKeyLength - fileOffset % kKeyLength) % kKeyLength);
    XorBytes(bytes, head, fileOffset, key);
    uint32_t words[3];
    std::memcpy(words, key.data(), sizeof words);
    size_t done = head;
#if defined(__GNUC__)
    // Four groups at a time in 16-byte registers: the three words, rotated to line up with
    // each 16-byte quarter of 48 bytes.
    using Lanes = uint32_t __attribute__((vector_size(16)));
    const Lanes keys[3] = {{words[0], words[1], words[2], words[0]},
                           {words[1], words[2], words[0], words[1]},
                           {words[2], words[0], words[1], words[2]}};
    for (; done + 4 * kKeyLength <= count; done += 4 * kKeyLength) {
        Lanes a, b, c;
        std::memcpy(&a, bytes + done, 16);
        std::memcpy(&b, bytes + done + 16, 16);
        std::memcpy(&c, bytes + done + 32, 16);
        a ^= keys[0];
        b ^= keys[1];
        c ^= keys[2];
        std::memcpy(bytes + done, &a, 16);
        std::memcpy(bytes + done + 16, &b, 16);
        std::memcpy(bytes + done + 32, &c, 16);
    }
#endif
    for (; done + kKeyLength <= count; done += kKeyLength) {
        uint32_t group[3];
        std::memcpy(group, bytes + done, sizeof group);
        group[0] ^= words[0];
        group[1] ^= words[1];
        group[2] ^= words[2];
        std::memcpy(bytes + done, group, sizeof group);
    }
    XorBytes(bytes + done, count - done, 0, key);
}
