// Decoding of packed blocks with explicit input and output bounds: a check before every read
// and every copy, so corrupt or hostile blocks fail instead of overrunning.
#include "archive/packed_block.h"

#include <cstring>

#include "archive/little_endian.h"

namespace {

// A copy whose source lies at least eight bytes back, done eight bytes at a time; it may store
// up to seven bytes past its end, so it needs that much room before the end of the output.
void CopyWords(uint8_t* out, uint32_t distance, uint32_t length) {
    for (uint32_t i = 0; i < length; i += 8) std::memcpy(out + i, out + i - distance, 8);
}

// Repeats the last `distance` bytes before out over `length` bytes. The source region grows
// with every chunk, so chunks of distance, 2 × distance, ... never overlap their source; the
// result equals a byte-by-byte copy.
void CopyOverlapping(uint8_t* out, uint32_t distance, uint32_t length) {
    const uint8_t* source = out - distance;
    size_t chunk = distance;
    size_t rest = length;
    while (rest > chunk) {
        std::memcpy(out, source, chunk);
        out += chunk;
        rest -= chunk;
        chunk *= 2;
    }
    std::memcpy(out, source, rest);
}

struct CopyToken {
    uint32_t length;
    uint32_t distance;
};

// Reads the copy token after an escape whose code byte is at in[0]; returns the bytes it
// consumed, or a PackedError.
int64_t ReadCopyToken(const uint8_t* in, const uint8_t* end, uint8_t escape, CopyToken& token) {
    const uint8_t code = in[0] > escape ? in[0] - 1 : in[0];
    const uint32_t width = (code & 3u) + 1;
    if (width == 4) return PackedErrorWidthCode;
    const bool extended = (code & 4u) != 0;
    const size_t consumed = 1 + (extended ? 1 : 0) + width;
    if (static_cast<size_t>(end - in) < consumed) return PackedErrorTruncated;
    const uint32_t extension = extended ? in[1] : 0;
    token.length = ((code >> 3) | (extension << 5)) + kMinCopyLength;
    const uint8_t* field = in + 1 + (extended ? 1 : 0);
    uint32_t distance = 0;
    for (uint32_t i = 0; i < width; ++i) distance |= uint32_t{field[i]} << (8 * i);
    token.distance = distance + 1;
    return static_cast<int64_t>(consumed);
}

}  // namespace

uint32_t PackedRawSize(const uint8_t* block) { return LoadLe32(block); }
uint32_t PackedBlockSize(const uint8_t* block) { return LoadLe32(block + 4); }

int64_t DecodePackedBlock(const uint8_t* block, size_t blockLength, uint8_t* output,
                          size_t outputCapacity) {
    if (block == nullptr || blockLength < kPackedHeadSize) return PackedErrorShortHead;
    const uint32_t rawSize = PackedRawSize(block);
    const uint32_t blockSize = PackedBlockSize(block);
    if (blockSize < kPackedHeadSize || blockSize > blockLength) return PackedErrorBlockSize;
    if (output == nullptr) return rawSize;
    if (rawSize > outputCapacity) return PackedErrorOutputSpace;

    const uint8_t escape = block[8];
    const uint8_t* in = block + kPackedHeadSize;
    const uint8_t* const inEnd = block + blockSize;
    uint8_t* out = output;
    uint8_t* const outEnd = output + rawSize;

    while (in < inEnd) {
        if (*in != escape) {
            // A run of literals up to the next escape is copied in one move.
            const void* found = std::memchr(in, escape, static_cast<size_t>(inEnd - in));
            const uint8_t* runEnd = found ? static_cast<const uint8_t*>(found) : inEnd;
            const size_t run = static_cast<size_t>(runEnd - in);
            if (run > static_cast<size_t>(outEnd - out)) return PackedErrorOverrun;
            std::memcpy(out, in, run);
            out += run;
            in = runEnd;
            continue;
        }
        ++in;
        if (in == inEnd) return PackedErrorTruncated;
        if (*in == escape) {
            if (out == outEnd) return PackedErrorOverrun;
            *out++ = escape;
            ++in;
            continue;
        }
        CopyToken token;
        const int64_t consumed = ReadCopyToken(in, inEnd, escape, token);
        if (consumed < 0) return consumed;
        in += consumed;
        if (token.distance > static_cast<size_t>(out - output)) return PackedErrorDistance;
        if (token.length > static_cast<size_t>(outEnd - out)) return PackedErrorOverrun;
        if (token.distance >= 8 && static_cast<size_t>(outEnd - out) >= size_t{token.length} + 7) {
            CopyWords(out, token.distance, token.length);
        } else if (token.distance >= token.length) {
            std::memcpy(out, out - token.distance, token.length);
        } else {
            CopyOverlapping(out, token.distance, token.length);
        }
        out += token.length;
    }
    if (out != outEnd) return PackedErrorShortOutput;
    return rawSize;
}
