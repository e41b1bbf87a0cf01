// Fuzz target: arbitrary packed blocks. The first input byte picks the output buffer (exact
// rawSize, smaller, larger, none); the decoder is checked against a byte-by-byte reference.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "archive/packed_block.h"

namespace {

// Runs each block through DecodePackedBlock and through a slow reference with the same capacity,
// and aborts when results or output bytes differ. The first nine bytes of a block are its head,
// ending in the escape byte; literals and escaped back references follow. Error codes are compared
// too, so the order of the reference's checks matters. Size-only mode skips the reference.
constexpr size_t kMaxOutput = 1 << 22;

// The obviously correct decoder: one byte at a time, every bound checked.
int64_t ReferenceDecode(const uint8_t* block, size_t length, uint8_t* out, size_t capacity) {
    if (length < 9) return PackedErrorShortHead;
    const uint32_t rawSize = PackedRawSize(block);
    const uint32_t blockSize = PackedBlockSize(block);
    if (blockSize < 9 || blockSize > length) return PackedErrorBlockSize;
    if (rawSize > capacity) return PackedErrorOutputSpace;
    const uint8_t escape = block[8];
    size_t in = 9;
    size_t done = 0;
    while (in < blockSize) {
        const uint8_t b = block[in++];
        if (b != escape) {
            if (done == rawSize) return PackedErrorOverrun;
            out[done++] = b;
            continue;
        }
        if (in == blockSize) return PackedErrorTruncated;
        const uint8_t c = block[in++];
        if (c == escape) {
            if (done == rawSize) return PackedErrorOverrun;
            out[done++] = escape;
            continue;
        }
        // An escape after an escape is a literal, so codes above that value move down by one: with
        // escape 0x05, code 0x06 gives d = 5.
        const uint32_t d = c > escape ? c - 1u : c;
        if ((d & 3) == 3) return PackedErrorWidthCode;
        const size_t need = ((d & 4) ? 1 : 0) + (d & 3) + 1;
        if (blockSize - in < need) return PackedErrorTruncated;
        const uint32_t x = (d & 4) ? block[in++] : 0;
        uint32_t distance = 0;
        for (uint32_t i = 0; i <= (d & 3); ++i) distance |= uint32_t{block[in++]} << (8 * i);
        distance += 1;
        const uint32_t copyLength = ((d >> 3) | (x << 5)) + 4;
        if (distance > done) return PackedErrorDistance;
        if (copyLength > rawSize - done) return PackedErrorOverrun;
        // Runs forward byte by byte because source and target may overlap: after ABC, distance 3
        // and length 5 reread fresh output to complete ABCABCAB.
        for (uint32_t i = 0; i < copyLength; ++i, ++done) out[done] = out[done - distance];
    }
    return done == rawSize ? int64_t{rawSize} : PackedErrorShortOutput;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const uint8_t mode = data[0] & 3;
    const uint8_t* block = data + 1;
    const size_t length = size - 1;
    if (mode == 3) {  // size-only
        const int64_t result = DecodePackedBlock(block, length, nullptr, 0);
        if (result >= 0 && result != PackedRawSize(block)) std::abort();
        return 0;
    }
    const uint64_t rawSize = length >= 9 ? PackedRawSize(block) : 0;
    if (rawSize > kMaxOutput) return 0;
    size_t capacity = static_cast<size_t>(rawSize);
    // Takes off 1 to capacity bytes, so the buffer ends up below rawSize: capacity 10 with a byte
    // of 23 loses 1 + 3 and leaves 6.
    if (mode == 1 && capacity > 0) capacity -= 1 + data[size / 2] % capacity;
    if (mode == 2) capacity += 64;
    // The extra byte keeps data() non-null at capacity 0, since a null output is what the
    // size-only call passes.
    std::vector<uint8_t> fast(capacity + 1), reference(capacity + 1);
    const int64_t got = DecodePackedBlock(block, length, fast.data(), capacity);
    const int64_t want = ReferenceDecode(block, length, reference.data(), capacity);
    // Both agree on success and on the error; a success gives the same bytes.
    if (got != want) std::abort();
    if (got >= 0 && std::memcmp(fast.data(), reference.data(), static_cast<size_t>(got)) != 0)
        std::abort();
    return 0;
}
