// Greedy LZ packing: at each position the longest earlier match found along a bounded hash chain
// becomes a copy token when it is shorter than the literals it replaces.
#include "tools/dfs/packed_encoder.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "archive/little_endian.h"
#include "archive/packed_block.h"

namespace {

constexpr int kHashBits = 16;
constexpr int kMaxChainSteps = 48;  // how far back along one chain the matcher looks
constexpr int32_t kNoPosition = -1;
// A copy must save this many bytes over its literals: shorter gains cost more time to decode
// than they save in size.
constexpr size_t kMinSaving = 4;

uint32_t HashOf(const uint8_t* at) {
    uint32_t word;
    std::memcpy(&word, at, 4);
    return (word * 2654435761u) >> (32 - kHashBits);
}

uint8_t LeastFrequentByte(const uint8_t* data, size_t size) {
    std::array<size_t, 256> counts{};
    for (size_t i = 0; i < size; ++i) ++counts[data[i]];
    size_t best = 0;
    for (size_t value = 1; value < 256; ++value) {
        if (counts[value] < counts[best]) best = value;
    }
    return static_cast<uint8_t>(best);
}

size_t DistanceWidth(uint32_t distance) {
    const uint32_t field = distance - 1;
    return field < 0x100 ? 1 : field < 0x10000 ? 2 : 3;
}

size_t TokenSize(uint32_t length, uint32_t distance) {
    return 2 + (length - kMinCopyLength >= 32 ? 1 : 0) + DistanceWidth(distance);
}

class Packer {
public:
    Packer(const uint8_t* data, size_t size)
        : data_(data),
          size_(size),
          head_(size_t{1} << kHashBits, kNoPosition),
          chain_(size, kNoPosition) {}

    std::vector<uint8_t> Run() {
        escape_ = LeastFrequentByte(data_, size_);
        out_.assign(kPackedHeadSize, 0);
        size_t at = 0;
        while (at < size_) {
            uint32_t distance = 0;
            const uint32_t length = LongestMatch(at, distance);
            if (length >= kMinCopyLength &&
                TokenSize(length, distance) + kMinSaving <= LiteralCost(at, length)) {
                EmitCopy(length, distance);
                for (size_t i = 0; i < length; ++i) Insert(at + i);
                at += length;
            } else {
                EmitLiteral(data_[at]);
                Insert(at);
                ++at;
            }
        }
        StoreLe32(out_.data(), static_cast<uint32_t>(size_));
        StoreLe32(out_.data() + 4, static_cast<uint32_t>(out_.size()));
        out_[8] = escape_;
        return std::move(out_);
    }

private:
    void Insert(size_t at) {
        if (at + 4 > size_) return;
        const uint32_t hash = HashOf(data_ + at);
        chain_[at] = head_[hash];
        head_[hash] = static_cast<int32_t>(at);
    }

    uint32_t LongestMatch(size_t at, uint32_t& bestDistance) const {
        if (at + kMinCopyLength > size_) return 0;
        const size_t limit = std::min<size_t>(kMaxCopyLength, size_ - at);
        uint32_t best = 0;
        int32_t candidate = head_[HashOf(data_ + at)];
        for (int step = 0; step < kMaxChainSteps && candidate != kNoPosition; ++step) {
            const size_t distance = at - static_cast<size_t>(candidate);
            if (distance > kMaxCopyDistance) break;
            size_t length = 0;
            // Matches may run into the bytes they copy: the decoder repeats them.
            while (length < limit && data_[candidate + length] == data_[at + length]) ++length;
            if (length > best) {
                best = static_cast<uint32_t>(length);
                bestDistance = static_cast<uint32_t>(distance);
                if (length == limit) break;
            }
            candidate = chain_[static_cast<size_t>(candidate)];
        }
        return best;
    }

    size_t LiteralCost(size_t at, size_t length) const {
        size_t cost = length;
        for (size_t i = 0; i < length; ++i) cost += data_[at + i] == escape_ ? 1 : 0;
        return cost;
    }

    void EmitLiteral(uint8_t byte) {
        out_.push_back(byte);
        if (byte == escape_) out_.push_back(escape_);  // the pair stands for the escape byte
    }

    // The code byte: length bits 0-4 in bits 3-7, bit 2 for an extension byte with length bits 5-12,
    // bits 0-1 the distance width less one. The escape value is skipped as a code byte.
    void EmitCopy(uint32_t length, uint32_t distance) {
        const uint32_t lengthField = length - kMinCopyLength;
        const size_t width = DistanceWidth(distance);
        const bool extended = lengthField >= 32;
        const uint32_t code =
            ((lengthField & 31u) << 3) | (extended ? 4u : 0u) | static_cast<uint32_t>(width - 1);
        out_.push_back(escape_);
        out_.push_back(static_cast<uint8_t>(code >= escape_ ? code + 1 : code));
        if (extended) out_.push_back(static_cast<uint8_t>(lengthField >> 5));
        for (size_t i = 0; i < width; ++i)
            out_.push_back(static_cast<uint8_t>((distance - 1) >> (8 * i)));
    }

    const uint8_t* data_;
    size_t size_;
    uint8_t escape_ = 0;
    std::vector<int32_t> head_;
    std::vector<int32_t> chain_;
    std::vector<uint8_t> out_;
};

}  // namespace

std::vector<uint8_t> PackBlock(const uint8_t* data, size_t size) {
    return Packer(data, size).Run();
}
