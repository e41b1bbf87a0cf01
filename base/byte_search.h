// Copying bytes up to the first one of a given value, scanning and copying in one pass: for
// decoders whose literal runs end at a marker byte. On x86-64 the compare becomes a bit mask
// through SSE2's byte mask (always there); elsewhere the compare's 64-bit lanes are searched.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace byte_search {

using Block = uint8_t __attribute__((vector_size(16)));
constexpr size_t kBlock = sizeof(Block);
constexpr size_t kStep = 4 * kBlock;  // bytes scanned and copied in one step

// A mask with bit i set where byte i of the block is non-zero (the compare gives 0 or 0xFF).
inline __attribute__((always_inline)) uint32_t MaskOf(Block equal) {
#if defined(__x86_64__) && defined(__SSE2__) && !defined(__EMSCRIPTEN__)
    using Chars = char __attribute__((vector_size(16)));
    return static_cast<uint32_t>(__builtin_ia32_pmovmskb128(reinterpret_cast<Chars>(equal)));
#else
    uint32_t mask = 0;
    for (size_t i = 0; i < kBlock; ++i) mask |= (equal[i] != 0 ? 1u : 0u) << i;
    return mask;
#endif
}

}  // namespace byte_search

// Copies in to out up to the first byte equal to `marker`, in steps of 64 bytes while `room`
// (what both buffers still hold) allows a whole step, for at most `steps` steps; a step is
// stored whole, so up to 63 bytes after the marker are written and must be written again by the
// caller. Returns the number of bytes before the marker, or the bytes copied in whole steps
// when room or steps ran out first.
inline __attribute__((always_inline)) size_t CopyUntilByte(const uint8_t* in, uint8_t* out,
                                                          size_t room, uint8_t marker,
                                                          size_t steps) {
    using namespace byte_search;
    size_t done = 0;
    for (; room - done >= kStep && done < steps * kStep; done += kStep) {
        Block a, b, c, d;
        std::memcpy(&a, in + done, kBlock);
        std::memcpy(&b, in + done + kBlock, kBlock);
        std::memcpy(&c, in + done + 2 * kBlock, kBlock);
        std::memcpy(&d, in + done + 3 * kBlock, kBlock);
        std::memcpy(out + done, &a, kBlock);
        std::memcpy(out + done + kBlock, &b, kBlock);
        std::memcpy(out + done + 2 * kBlock, &c, kBlock);
        std::memcpy(out + done + 3 * kBlock, &d, kBlock);
        const Block ea = a == marker, eb = b == marker, ec = c == marker, ed = d == marker;
        if (MaskOf(ea | eb | ec | ed) == 0) continue;
        const uint64_t mask = uint64_t{MaskOf(ea)} | uint64_t{MaskOf(eb)} << 16 |
                              uint64_t{MaskOf(ec)} << 32 | uint64_t{MaskOf(ed)} << 48;
        return done + static_cast<size_t>(__builtin_ctzll(mask));
    }
    return done;
}
