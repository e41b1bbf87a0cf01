// Key derivation and unscrambling. The scrambler's constants live here and nowhere else: an
// archive can be read only with the values it was written with.
#include "archive/archive_key.h"

#include <algorithm>
#include <cstring>

#include "base/vector_dispatch.h"

namespace {

// Constants of the scrambler.
constexpr uint8_t kNoKeyFill = 0x5A;        // every byte of the key when there is no string
constexpr uint8_t kFallbackKeyByte = 0xC5;  // every byte of the fallback key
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

namespace {

using Lanes = uint8_t __attribute__((vector_size(32)));

// The key by reference: clang refuses a 32-byte vector passed by value where AVX may be off,
// as its calling convention would differ.
inline __attribute__((always_inline)) void XorLane(uint8_t* at, const Lanes& key) {
    Lanes v;
    std::memcpy(&v, at, sizeof v);
    v ^= key;
    std::memcpy(at, &v, sizeof v);
}

// The bytes in whole 32-byte lanes, the first byte taking key[keyIndex]. The 12-byte key
// repeats every 96 bytes, so three lanes of key bytes serve (two 16-byte registers each with
// SSE2, one with AVX2, the copy chosen once at load time); two periods a step, then lane by
// lane. Returns the bytes done, a multiple of 32.
BRUMBLOX_WIDEST_VECTORS
size_t XorLanes(uint8_t* bytes, size_t count, size_t keyIndex, const ArchiveKey& key) {
    constexpr size_t kPeriod = 96;
    uint8_t twice[2 * kKeyLength];
    std::memcpy(twice, key.data(), kKeyLength);
    std::memcpy(twice + kKeyLength, key.data(), kKeyLength);
    uint8_t pattern[kPeriod];
    for (size_t i = 0; i < kPeriod; i += kKeyLength)
        std::memcpy(pattern + i, twice + keyIndex, kKeyLength);
    Lanes k[3];
    std::memcpy(k, pattern, sizeof k);
    Lanes k0 = k[0], k1 = k[1], k2 = k[2];
    size_t done = 0;
    for (; done + 2 * kPeriod <= count; done += 2 * kPeriod) {
        uint8_t* at = bytes + done;
        XorLane(at, k0);
        XorLane(at + 32, k1);
        XorLane(at + 64, k2);
        XorLane(at + 96, k0);
        XorLane(at + 128, k1);
        XorLane(at + 160, k2);
    }
    for (; done + 32 <= count; done += 32) {
        XorLane(bytes + done, k0);
        const Lanes next = k0;
        k0 = k1;
        k1 = k2;
        k2 = next;
    }
    return done;
}

}  // namespace

// Byte by byte up to a 32-byte boundary of memory, then whole lanes, then the rest byte by
// byte.
void UnscrambleBytes(uint8_t* bytes, size_t count, uint64_t fileOffset, const ArchiveKey& key) {
    const size_t misalignment = reinterpret_cast<uintptr_t>(bytes) % 32;
    const size_t head = std::min(count, (32 - misalignment) % 32);
    XorBytes(bytes, head, fileOffset, key);
    const size_t done =
        head + XorLanes(bytes + head, count - head, (fileOffset + head) % kKeyLength, key);
    XorBytes(bytes + done, count - done, fileOffset + done, key);
}
