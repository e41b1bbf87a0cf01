// The packed-block decoder: a 9-byte head (rawSize, blockSize, escape) and LZ-style tokens.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr size_t kPackedHeadSize = 9;
constexpr uint32_t kMinCopyLength = 4;
constexpr uint32_t kMaxCopyLength = 8195;        // 13 length bits + 4
constexpr uint32_t kMaxCopyDistance = 1u << 24;  // three distance bytes + 1

// Negative results of DecodePackedBlock: the block is corrupt and the output is not to be used.
enum PackedError : int64_t {
    PackedErrorShortHead = -1,    // fewer bytes than the 9-byte head
    PackedErrorBlockSize = -2,    // blockSize below 9 or beyond the bytes given
    PackedErrorOutputSpace = -3,  // rawSize larger than the output buffer
    PackedErrorTruncated = -4,    // a token runs past the end of the tokens
    PackedErrorWidthCode = -5,    // distance width code 3, which is never written
    PackedErrorDistance = -6,     // a copy reaching before the start of the output
    PackedErrorOverrun = -7,      // more output than rawSize
    PackedErrorShortOutput = -8,  // the tokens ended before rawSize bytes were produced
};

// Decodes the block into output and returns rawSize, or a PackedError. Never reads beyond
// blockLength bytes of block nor writes beyond outputCapacity bytes of output. With no output
// buffer it checks the head only and returns rawSize.
int64_t DecodePackedBlock(const uint8_t* block, size_t blockLength, uint8_t* output,
                          size_t outputCapacity);

// The most output a block of this many bytes can decode to (a 4-byte copy token yields at most
// 8195 bytes); a larger rawSize is corrupt and needs no buffer.
inline uint64_t PackedOutputBound(uint64_t blockLength) {
    return blockLength <= kPackedHeadSize ? 0 : (blockLength - kPackedHeadSize) * 2049;
}

// The head fields, little-endian.
uint32_t PackedRawSize(const uint8_t* block);
uint32_t PackedBlockSize(const uint8_t* block);
