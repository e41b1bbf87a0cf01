// The 12-byte scrambling key of an archive and the XOR that scrambles and unscrambles its bytes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

using ArchiveKey = std::array<uint8_t, 12>;

// The key of a key string (its bytes repeated to fill 12, then transformed per position), or of
// no key string. An empty key string counts as none.
ArchiveKey DeriveArchiveKey(const char* keyString);
// The key every archive reader tries second: twelve copies of one fixed byte.
ArchiveKey FallbackArchiveKey();
// XORs each byte with key[(its absolute file offset) mod 12]; its own inverse.
void UnscrambleBytes(uint8_t* bytes, size_t count, uint64_t fileOffset, const ArchiveKey& key);
